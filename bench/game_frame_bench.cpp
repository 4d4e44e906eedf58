// One frame of a game screen at 1920 x 1080 with the real art: its update (input, behaviours,
// routines) and its software-rendered draw (the headless backend), while the reels spin and
// while the winning lines blink after a hand.
//
//   build/release/bench/game_frame_bench [--benchmark_filter=Draw]
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/slot_machine.h"
#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/audio/recording_audio.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "reels/slot_ctrl.h"
#include "screens/game_ctrl.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/dont_destroy.h"

namespace fr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The grid of one hand, then the seeded generator for whatever else the hand draws.
class ScriptFirst final : public RandomSource {
 public:
  explicit ScriptFirst(ScriptedRandom& s) : script(s) {}
  int32_t Range(int32_t min, int32_t max) override {
    return script.Remaining() > 0 ? script.Range(min, max) : rest.Range(min, max);
  }
  ScriptedRandom& script;
  Random rest{3};
};

// A game scene in the headless backend, its art drawn once before the timing starts.
struct Screen {
  explicit Screen(const std::string& scene)
      : random(9), services(store, clock, random, log), scope(services), app(log), backend(app) {
    DontDestroy::ResetForTests();
    AudioBackend::Install(&sound);
    AdsCtrl::ResetForTests();
    AdsCtrl::SetService(std::make_unique<FakeAdsService>());
    app.LoadScene(scene);
    ctrl = app.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    app.RunFrame(kDt);
    ctrl->OnButtonClick(1);  // bet max: every line in play
    app.RunFor(2);
  }
  ~Screen() {
    AdsCtrl::ResetForTests();
    AudioBackend::Install(nullptr);
    DontDestroy::ResetForTests();
  }

  // A hand whose five equal symbols on the middle line win, played to its end: the lines go on
  // blinking until the next press.
  void WinningHand() {
    SlotMachine& m = *ctrl->slot;
    const SlotConfig& c = *m.GetConfig();
    const auto drawOf = [&c](int icon) {
      int32_t r = 0;
      for (int i = 0; i < icon; ++i) r += int32_t(c.iconFrequence[size_t(i)]);
      return r;
    };
    const int middle = int(c.iconFrequence.size()) - 2;
    ScriptedRandom script;
    ScriptFirst source(script);
    random.SetSource(&source);
    // Top row 0 1 2 3 4, bottom row 4 3 2 1 0, the middle row all one symbol.
    const bool middleLast = c.shuffleMode == SlotShuffle::NOT_REPEAT;
    for (int reel = 0; reel < 5; ++reel) {
      const int32_t top = drawOf(reel), mid = drawOf(middle), bottom = drawOf(4 - reel);
      if (middleLast)
        script.Push({top, bottom, mid});
      else
        script.Push({top, mid, bottom});
    }
    m.GetWallet()->credit = 100'000;
    ctrl->OnPlayClick();
    random.SetSource(nullptr);
    app.RunUntil([this] { return !ctrl->animating; }, 120);
  }

  MemoryKeyValueStore store;
  FakeClock clock;
  Random random;
  NullLog log;
  AppServices services;
  AppServicesScope scope;
  RecordingAudio sound;
  App app;
  HeadlessBackend backend;
  GameCtrl* ctrl = nullptr;
};

// Keeps the reels of the screen spinning: a new spin whenever the last one is over.
void KeepSpinning(Screen& s, benchmark::State& state) {
  if (s.ctrl->slotCtrl->IsSpinning()) return;
  state.PauseTiming();
  s.ctrl->slotCtrl->Spin(s.ctrl->slot->GetData().slot, nullptr);
  state.ResumeTiming();
}

void BM_SpinningUpdate(benchmark::State& state, const char* scene) {
  Screen s(scene);
  for (auto _ : state) {
    KeepSpinning(s, state);
    s.app.RunFrame(kDt);
  }
}

void BM_SpinningDraw(benchmark::State& state, const char* scene) {
  Screen s(scene);
  for (auto _ : state) {
    KeepSpinning(s, state);
    state.PauseTiming();
    s.app.RunFrame(kDt);
    state.ResumeTiming();
    s.backend.Render();
  }
}

void BM_BlinkingUpdate(benchmark::State& state, const char* scene) {
  Screen s(scene);
  s.WinningHand();
  for (auto _ : state) s.app.RunFrame(kDt);
}

void BM_BlinkingDraw(benchmark::State& state, const char* scene) {
  Screen s(scene);
  s.WinningHand();
  for (auto _ : state) {
    state.PauseTiming();
    s.app.RunFrame(kDt);
    state.ResumeTiming();
    s.backend.Render();
  }
}

BENCHMARK_CAPTURE(BM_SpinningUpdate, GameEX, "GameEX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpinningDraw, GameEX, "GameEX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpinningDraw, GameTurfe, "GameTurfe")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlinkingUpdate, GameEX, "GameEX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlinkingDraw, GameEX, "GameEX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlinkingDraw, GameTurfe, "GameTurfe")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
