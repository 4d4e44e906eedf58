// The cost of saving one hand to the real save file (SQLite, WAL, synchronous=FULL) in a folder
// under the system's temporary directory: what every hand and bonus pick of the game pays.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/slot_credit.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sqlite_key_value_store.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "fr-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A save file of its own, opened as the game opens it, checkpointing the log every
// `checkpointEvery` commits, and a wallet on it.
struct SaveRig {
  TempFolder dir;
  NullLog log;
  FakeClock clock;
  OpenedStore opened;
  std::unique_ptr<SlotCredit> wallet;

  explicit SaveRig(int checkpointEvery)
      : opened(SqliteKeyValueStore::Open(dir.path() / "save.db", log, clock,
                                         Options(checkpointEvery))) {
    if (!opened.store) return;
    wallet = std::make_unique<SlotCredit>(*opened.store, clock, log);
    wallet->Init();
  }

 private:
  static SaveStoreOptions Options(int checkpointEvery) {
    SaveStoreOptions options;
    options.checkpointEvery = checkpointEvery;
    return options;
  }
};

// One save of the sena machine as a hand leaves it: the balance, a jackpot and the sena prize
// changed, with a bonus open whose board changes as a pick would change it. The time is the wall
// time: the syncs are most of it.
void BM_SaveHand(benchmark::State& state) {
  SaveRig rig(static_cast<int>(state.range(0)));
  if (!rig.wallet) {
    state.SkipWithError("the save could not be opened");
    return;
  }
  SlotCredit& wallet = *rig.wallet;
  Random random(7);
  SlotAmaz machine(random, *rig.opened.store, rig.log);
  machine.Init(wallet, "G02");
  SlotData& d = machine.GetData();
  machine.Play();  // a hand result to save with the bonus
  d.state = SlotState::BONUS1;
  for (int i = 0; i < 12; ++i) d.bonusValuesRand[static_cast<size_t>(i)] = 10 * (i + 1);
  machine.Save(true);
  int i = 0;
  for (auto _ : state) {
    wallet.credit += 1;
    d.jackpot[0] += 1;
    d.bonusValues[static_cast<size_t>(i % 12)] ^= 1;
    ++i;
    benchmark::DoNotOptimize(machine.Save(true));
  }
}
// The argument: commits between two checkpoints of the log (the game checkpoints after each).
BENCHMARK(BM_SaveHand)->Arg(1)->Arg(4)->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole hand of the classic machine as the game plays it: the draw, then its one save with the
// wallet, the jackpot, the hand's record for the history and the totals. The draw is a few
// microseconds; the rest is the save.
void BM_PlayAndSaveHand(benchmark::State& state) {
  SaveRig rig(static_cast<int>(state.range(0)));
  if (!rig.wallet) {
    state.SkipWithError("the save could not be opened");
    return;
  }
  SlotCredit& wallet = *rig.wallet;
  Random random(7);
  SlotGame01 machine(random, *rig.opened.store, rig.log);
  machine.Init(wallet, "G01");
  for (auto _ : state) {
    if (wallet.credit < 1000) machine.AddDebugCredit(100'000);
    benchmark::DoNotOptimize(machine.Play());
  }
  state.counters["records"] = double(machine.History().Newest().size());
}
BENCHMARK(BM_PlayAndSaveHand)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
