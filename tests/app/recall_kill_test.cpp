// The hand history survives a process killed for real (SIGKILL) between hands: the next start on
// the same data folder finds every hand played before the kill, as the dead process last saw it.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "fivereels_binary.h"
#include "game_on_folder.h"
#include "machines/machine_catalog.h"
#include "platform/log.h"
#include "shell/app_services.h"

namespace fr {
namespace {

using test::GameOnFolder;

// Each kept record as one line: number, balance before and after, won lines, picks.
std::string Describe(const SlotMachine& m) {
  std::string out;
  for (const HandRecord* r : m.History().Newest()) {
    out += std::to_string(r->number) + " " + std::to_string(r->creditBefore) + ">" +
           std::to_string(r->creditAfter) + " lines " + std::to_string(r->winCount) + " picks " +
           std::to_string(r->pickCount) + " bonus " + std::to_string(r->bonusId) + "\n";
  }
  const MachineTotals& t = m.History().Totals();
  return out + "totals " + std::to_string(t.hands) + " " + std::to_string(t.bet) + " " +
         std::to_string(t.won) + "\n";
}

TEST(HandHistoryKill, AKillBetweenHandsKeepsEveryHandPlayedBeforeIt) {
  test::TempDir data;
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    GameOnFolder game(data.path(), "G02", 31);
    if (!game.machine) _exit(3);
    // Hands until one with a bonus is among the last ones, so its picks are in the history.
    int sinceBonus = 100;
    for (int hand = 0; hand < 5000 && (sinceBonus > 5 || hand < 12); ++hand) {
      if (AutoplayHand(*game.machine) != AutoHand::Saved) _exit(4);
      sinceBonus = game.machine->GetResult()->bonusId != 0 ? 0 : sinceBonus + 1;
    }
    const std::string seen = Describe(*game.machine);
    (void)!write(ready[1], seen.data(), seen.size());
    close(ready[1]);
    char c;
    (void)!read(hold[0], &c, 1);  // between hands until the kill
    _exit(0);
  }
  close(ready[1]);
  std::string seen;
  char buf[4096];
  for (ssize_t n; (n = read(ready[0], buf, sizeof buf)) > 0;) seen.append(buf, size_t(n));
  close(ready[0]);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_NE(seen.find(" picks "), std::string::npos);

  GameOnFolder next(data.path(), "G02", 5);
  ASSERT_NE(next.machine, nullptr) << next.error;
  EXPECT_EQ(Describe(*next.machine), seen);
  EXPECT_EQ(next.machine->History().Newest().size(), size_t{HandHistory::KEPT});
  bool picked = false;
  for (const HandRecord* r : next.machine->History().Newest()) picked |= r->pickCount > 0;
  EXPECT_TRUE(picked) << "a bonus with its picks among them:\n" << seen;
  EXPECT_EQ(next.machine->History().Newest().front()->creditAfter, next.wallet->credit);
}

}  // namespace
}  // namespace fr
