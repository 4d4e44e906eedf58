// Time to draw each game's bonus pictures (what a game screen pays when it first opens), from an
// empty sprite cache and with no drawn layers kept from before; and the board under the bonus
// screens, which the game's scene draws as it is built.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shell/art_figures.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"

namespace {

template <class Game>
void BM_LoadBonuses(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fr::Resources::ClearCache();
    fr::art::ForgetLayers();
    auto game = std::make_unique<Game>();
    state.ResumeTiming();
    game->LoadBonuses();
    benchmark::DoNotOptimize(game.get());
  }
}
BENCHMARK(BM_LoadBonuses<fr::ResourceGame2>)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadBonuses<fr::ResourceGame3>)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadBonuses<fr::ResourceGame4>)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The board every bonus screen of a game lies on, drawn when the game's scene is built.
void BM_BonusBoard(benchmark::State& state) {
  const std::string name = "bonusBoard" + std::to_string(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    fr::Resources::ClearCache();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fr::Resources::Load(name));
  }
}
BENCHMARK(BM_BonusBoard)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
