// Hands per second of the simulator run itself: the five screens' runs as `fivereels simulate`
// plays them (bet set-up, top-ups, bonus picks, report lines), one thread.
#include <benchmark/benchmark.h>

#include "engine/slot_data.h"
#include "simulator/simulator_session.h"

namespace fr {
namespace {

void BM_SimulatorRun(benchmark::State& state, const char* controller) {
  SimulatorSession session(*FindSimulatorProfile(controller), 12345);
  SimulatorRun& run = session.Run();
  run.SetTarget(int64_t{1} << 60);
  run.Start();
  run.SetUpBet();
  const SlotData& d = session.Machine().GetData();
  const int64_t startHands = d.hands;
  for (auto _ : state) {
    if (run.RunPasses(1024) == SimStep::ENDED) state.SkipWithError("run ended");
  }
  const auto hands = static_cast<double>(d.hands - startHands);
  state.SetItemsProcessed(d.hands - startHands);
  state.counters["hands/s"] = benchmark::Counter(hands, benchmark::Counter::kIsRate);
  state.counters["passes/hand"] = static_cast<double>(run.Passes()) / hands;
}

BENCHMARK_CAPTURE(BM_SimulatorRun, Game01Ctrl, "Game01Ctrl");
BENCHMARK_CAPTURE(BM_SimulatorRun, Game02Ctrl, "Game02Ctrl");
BENCHMARK_CAPTURE(BM_SimulatorRun, Game02Ctrl_n, "Game02Ctrl_n");
BENCHMARK_CAPTURE(BM_SimulatorRun, Game03Ctrl, "Game03Ctrl");
BENCHMARK_CAPTURE(BM_SimulatorRun, Game04Ctrl, "Game04Ctrl");

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
