// Time to synthesise the game's whole clip set (what the first sound player pays at start-up).
#include <benchmark/benchmark.h>

#include "shell/game_sounds.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  double seconds = 0;
  size_t clips = 0;
  for (auto _ : state) {
    const fr::GameSounds sounds;
    for (const fr::Clip& c : sounds.All()) seconds += c->Seconds();
    clips = sounds.All().size();
    benchmark::DoNotOptimize(clips);
  }
  state.counters["clips"] = double(clips);
  state.counters["audio_s"] = seconds / double(state.iterations());
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
