// Hands per second of each machine at maximum bet, bonuses resolved the way the simulator does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"

namespace fr {
namespace {

// One simulator step: a hand in BET (topping up a broke wallet), else the pick of the open bonus.
void Step(SlotMachine& m, int& position) {
  if (m.GetData().state == SlotState::BET) {
    position = 0;
    if (m.GetCredit() < 2000) m.AddDebugCredit(10000);
    m.Play();
  } else if (!AutoPick(m, position)) {
    m.GetData().state = SlotState::BET;  // no pick leaves these; a simulator would stop here
  }
}

template <typename Machine>
void BM_Hands(benchmark::State& state, const char* gameID) {
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog log;
  Random random(12345);
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Machine machine(random, store, log);
  machine.Init(wallet, gameID);
  machine.SetSimulator(true);
  machine.BetMax();
  int position = 0;
  int64_t startHands = machine.GetData().hands;
  for (auto _ : state) {
    // Count hands, not steps: bonus picks ride along with the hand that started them.
    const int64_t target = machine.GetData().hands + 1;
    while (machine.GetData().hands < target) Step(machine, position);
  }
  state.SetItemsProcessed(machine.GetData().hands - startHands);
  state.counters["hands/s"] = benchmark::Counter(
      static_cast<double>(machine.GetData().hands - startHands), benchmark::Counter::kIsRate);
}

void BM_G01(benchmark::State& state) {
  BM_Hands<SlotGame01>(state, "G01");
}
void BM_G02(benchmark::State& state) {
  BM_Hands<SlotAmaz>(state, "G02");
}
void BM_G03(benchmark::State& state) {
  BM_Hands<SlotHalloEX2>(state, "G03");
}
void BM_G04(benchmark::State& state) {
  BM_Hands<SlotTurfe>(state, "G04");
}
BENCHMARK(BM_G01);
BENCHMARK(BM_G02);
BENCHMARK(BM_G03);
BENCHMARK(BM_G04);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
