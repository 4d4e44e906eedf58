// The save seen from the command line: one process per data folder, a bonus that a kill left open
// is finished by the next run, and pictures are written whole or not at all.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "fivereels_binary.h"
#include "game_on_folder.h"
#include "machines/machine_catalog.h"
#include "platform/data_dir_lock.h"
#include "platform/log.h"
#include "shell/app_services.h"

namespace fr {
namespace {

namespace fs = std::filesystem;
using test::Binary;
using test::GameOnFolder;
using test::Lines;
using test::Ran;
using test::ReadAll;
using test::RunFivereels;
using test::Started;
using test::TempDir;

class SaveFromTheCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "fivereels is not built at " << Binary();
  }
};

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadAll(entry.path());
  return files;
}

int64_t Balance(const std::string& line) {
  return std::stoll(line.substr(line.rfind(' ') + 1));
}

TEST_F(SaveFromTheCommandLine, TwoAutoplaysOnOneFolderAreOneAutoplayAndARefusal) {
  TempDir data;
  const std::string dir = data.path().string();
  const std::vector<std::string> first = {"--data-dir", dir,   "autoplay", "--machine", "G01",
                                          "--hands",    "600", "--seed",   "1"};
  Started a(first);
  ASSERT_FALSE(a.ReadLines(1).empty());  // the first run holds the folder now
  const std::string inUse =
      "the save in " + dir + " is in use by another fivereels; close it first";
  const Ran b = RunFivereels(
      {"autoplay", "--machine", "G01", "--hands", "50", "--seed", "2", "--data-dir", dir});
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.err, "fivereels autoplay: " + inUse + "\n");
  EXPECT_EQ(b.out, "");
  // The window is refused before it opens, on the same terms.
  const Ran window = RunFivereels({"play", "--data-dir", dir});
  EXPECT_EQ(window.status, 1);
  EXPECT_EQ(window.err, "fivereels: " + inUse + "\n");

  ASSERT_EQ(a.Finish(), 0);
  const std::vector<std::string> printed = Lines(a.Text());
  ASSERT_EQ(printed.size(), 600u);
  // The first run's credits are exactly those of the same run alone.
  TempDir alone;
  std::vector<std::string> again = first;
  again[1] = alone.path().string();
  const Ran solo = RunFivereels(again);
  ASSERT_EQ(solo.status, 0) << solo.err;
  EXPECT_EQ(Lines(solo.out).back(), printed.back());
  GameOnFolder saved(data.path(), "G01", 1);
  ASSERT_NE(saved.services, nullptr) << saved.error;
  EXPECT_EQ(saved.wallet->credit, Balance(printed.back()));
}

TEST_F(SaveFromTheCommandLine, AFolderInUseIsLeftAsItWas) {
  TempDir data;
  ASSERT_EQ(RunFivereels({"--data-dir", data.path().string(), "autoplay", "--machine", "G03",
                          "--hands", "20", "--seed", "3"})
                .status,
            0);
  const auto before = Snapshot(data.path());
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t holder = fork();  // another process that holds the folder
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    std::string error;
    const auto lock = DataDirLock::Take(data.path(), error);
    (void)!write(ready[1], lock ? "1" : "0", 1);
    char c;
    (void)!read(hold[0], &c, 1);
    _exit(0);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, '1');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"autoplay", "--machine", "G03", "--hands", "20", "--data-dir",
                                 data.path().string()},
        std::vector<std::string>{"--data-dir", data.path().string()}}) {
    const Ran r = RunFivereels(args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("is in use by another fivereels"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(data.path()), before);
  }
  (void)!write(hold[1], "x", 1);
  int status = 0;
  waitpid(holder, &status, 0);
}

// A process killed for real (SIGKILL) right after a pick inside a bonus; the next autoplay
// finishes that bonus, with the boxes it had, before it plays.
TEST_F(SaveFromTheCommandLine, ABonusThatAKillLeftOpenIsFinishedByTheNextRun) {
  TempDir open;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t killed = fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    GameOnFolder game(open.path(), "G03", 21);
    if (!game.machine) _exit(3);
    for (int hand = 0; hand < 100'000; ++hand) {
      if (game.wallet->credit < game.machine->GetPrice()) _exit(5);
      if (game.machine->Play() != 0) _exit(4);
      int position = 0;
      while (game.machine->GetData().state != SlotState::BET) {
        if (game.machine->GetData().state == SlotState::BONUS1 && position == 2) {
          // Two boxes open and saved: what a restart must find, then the kill.
          const SlotData& d = game.machine->GetData();
          std::string line = std::to_string(game.wallet->credit) + " " +
                             std::to_string(game.machine->GetResult()->bonusPrize);
          for (int i = 0; i < 12; ++i)
            line += " " + std::to_string(d.bonusValuesRand[static_cast<size_t>(i)]) + ":" +
                    std::to_string(d.bonusValues[static_cast<size_t>(i)]);
          line += "\n";
          (void)!write(ready[1], line.data(), line.size());
          std::raise(SIGKILL);
        }
        if (!AutoPick(*game.machine, position)) _exit(4);
      }
    }
    _exit(6);
  }
  close(ready[1]);
  int status = 0;
  std::string reported;
  char buf[1024];
  for (ssize_t n; (n = read(ready[0], buf, sizeof buf)) > 0;)
    reported.append(buf, static_cast<size_t>(n));
  close(ready[0]);
  waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "no bonus of twelve boxes";

  // What a restart finds: the same boxes, the same two open, the same balance.
  TempDir copy;
  for (const auto& entry : fs::directory_iterator(open.path()))
    fs::copy(entry.path(), copy.path() / entry.path().filename());
  std::string expectedFinish;
  std::string expectedHand;
  {
    GameOnFolder restarted(copy.path(), "G03", 5);
    ASSERT_NE(restarted.machine, nullptr) << restarted.error;
    const SlotData& d = restarted.machine->GetData();
    ASSERT_EQ(d.state, SlotState::BONUS1);
    std::string line = std::to_string(restarted.wallet->credit) + " " +
                       std::to_string(restarted.machine->GetResult()->bonusPrize);
    for (int i = 0; i < 12; ++i)
      line += " " + std::to_string(d.bonusValuesRand[static_cast<size_t>(i)]) + ":" +
              std::to_string(d.bonusValues[static_cast<size_t>(i)]);
    EXPECT_EQ(line + "\n", reported);
    // What the next autoplay with seed 5 must come to: the same steps in this process.
    ASSERT_EQ(AutoplayOpenBonus(*restarted.machine), AutoHand::Saved);
    expectedFinish = "credit " + std::to_string(restarted.wallet->credit);
    ASSERT_EQ(AutoplayHand(*restarted.machine), AutoHand::Saved);
    expectedHand = "hand 1 credit " + std::to_string(restarted.wallet->credit) + "\n";
  }
  const Ran next = RunFivereels({"--data-dir", open.path().string(), "autoplay", "--machine", "G03",
                                 "--hands", "1", "--seed", "5"});
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err, "fivereels autoplay: finished bonus 1 left open by an earlier run; " +
                          expectedFinish + "\n");
  EXPECT_EQ(next.out, expectedHand);
}

TEST_F(SaveFromTheCommandLine, APictureIsWrittenWholeOrTheRunFails) {
  TempDir out;
  const fs::path png = out.path() / "menu.png";
  const Ran good =
      RunFivereels({"screenshot", "--scene", "MainMenu", "--out", png.string(), "--frames", "0",
                    "--size", "64x36", "--data-dir", out.path().string()});
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(ReadAll(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Snapshot(out.path()).size(), 1u);  // no scratch file beside it

  // A device that takes no bytes: refused, and left a device.
  const Ran bad = RunFivereels({"screenshot", "--scene", "MainMenu", "--out", "/dev/full",
                                "--frames", "0", "--size", "64x36"});
  EXPECT_EQ(bad.status, 1) << bad.err;
  EXPECT_NE(bad.err.find("could not write /dev/full"), std::string::npos) << bad.err;
  struct stat device {};
  ASSERT_EQ(stat("/dev/full", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

}  // namespace
}  // namespace fr
