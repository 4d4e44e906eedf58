// One frame of a game screen with the real art: its update (input, behaviours, routines) and its
// software-rendered draw (the headless backend) at 1920 x 1080 and in the window's first size,
// 1280 x 720, while the reels spin and while the winning lines blink after a hand; and a whole
// winning hand drawn as the window draws it (only frames that changed), with the longest frame
// and the frames over the 60 fps budget as counters.
//
//   build/release/bench/game_frame_bench [--benchmark_filter=Draw]
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/slot_machine.h"
#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/frame_stats.h"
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
  explicit Screen(const std::string& scene, int width = 1920, int height = 1080)
      : random(9),
        services(store, clock, random, log),
        scope(services),
        app(log),
        backend(app, width, height) {
    DontDestroy::ResetForTests();
    AudioBackend::Install(&sound);
    AdsCtrl::ResetForTests();
    AdsCtrl::SetService(std::make_unique<FakeAdsService>());
    app.LoadScene(scene);
    ctrl = app.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    app.RunFrame(kDt);
    ctrl->OnButtonClick(1);  // bet max: every line in play
    app.RunFor(2);
    backend.Render();  // sprites and texts uploaded before the timing starts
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
  }
  void WinningHandPlayed() {
    WinningHand();
    app.RunUntil([this] { return !ctrl->animating; }, 120);
    backend.Render();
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

void BM_SpinningDraw(benchmark::State& state, const char* scene, int width, int height) {
  Screen s(scene, width, height);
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
  s.WinningHandPlayed();
  for (auto _ : state) s.app.RunFrame(kDt);
}

void BM_BlinkingDraw(benchmark::State& state, const char* scene, int width, int height) {
  Screen s(scene, width, height);
  s.WinningHandPlayed();
  for (auto _ : state) {
    state.PauseTiming();
    s.app.RunFrame(kDt);
    state.ResumeTiming();
    s.backend.Render();
  }
}

// A whole winning hand, frame by frame as the window runs it (the frame, then a draw when the
// picture changed), from the PLAY press to a second of blinking after the payment. The time is
// the hand's; the counters give the frames drawn, the longest frame and those over 16 and
// 20 ms.
void BM_HandDrawn(benchmark::State& state, const char* scene, int width, int height) {
  Screen s(scene, width, height);
  FrameStats frames;
  uint64_t drawn = 0;
  using Clock = std::chrono::steady_clock;
  auto frame = [&] {
    const auto t0 = Clock::now();
    s.app.RunFrame(kDt);
    drawn += s.backend.DrawIfChanged() ? 1 : 0;
    frames.Add(std::chrono::duration<double>(Clock::now() - t0).count());
  };
  for (auto _ : state) {
    s.WinningHand();
    for (int i = 0; i < 120 * 60 && s.ctrl->animating; ++i) frame();
    for (int i = 0; i < 60; ++i) frame();
  }
  state.counters["drawn"] = benchmark::Counter(double(drawn), benchmark::Counter::kAvgIterations);
  state.counters["max_ms"] = frames.MaxMs();
  state.counters["over16"] = double(frames.Over(16));
  state.counters["over20"] = double(frames.Over(20));
}

BENCHMARK_CAPTURE(BM_SpinningUpdate, GameEX, "GameEX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpinningDraw, GameEX, "GameEX", 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpinningDraw, GameEX_720, "GameEX", 1280, 720)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpinningDraw, GameTurfe, "GameTurfe", 1920, 1080)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlinkingUpdate, GameEX, "GameEX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlinkingDraw, GameEX, "GameEX", 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlinkingDraw, GameEX_720, "GameEX", 1280, 720)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlinkingDraw, GameTurfe, "GameTurfe", 1920, 1080)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HandDrawn, GameEX, "GameEX", 1920, 1080)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HandDrawn, GameClassic_720, "GameClassic", 1280, 720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
