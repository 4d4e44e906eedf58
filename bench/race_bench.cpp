// What a frame of the horse race costs, with the real art: the screen's own per-frame work (the
// race, the dust, the marker), the picture the frame loop builds from the scene, and that
// picture drawn by the software renderer of the headless backend at 1920 x 1080. At 60 frames
// a second a frame has 16.7 ms in all.
#include <benchmark/benchmark.h>

#include <memory>

#include "bonus_screens/bonus_g04b08.h"
#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "machines/slot_turfe.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "scenes/bonus_layouts_race.h"
#include "shell/buttons_ctrl.h"
#include "shell/kit.h"
#include "shell/resources_ctrl.h"

namespace fr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A race in its middle: the field bunched before the line, the dust flying.
struct RaceInProgress {
  NullLog log;
  MemoryKeyValueStore store;
  FakeClock clock;
  Random random{9};
  SlotCredit wallet{store, clock, log};
  SlotTurfe machine{random, store, log};
  App app{log};
  ResourcesCtrl resources;
  BonusG04B08* race = nullptr;

  RaceInProgress() {
    wallet.Init();
    wallet.credit = 10'000'000;
    machine.Init(wallet, "G04");
    machine.BetMax();
    resources.Load();
    ButtonsCtrl& panel = kit::ButtonPanel(app.SceneRoot(), kit::GamePanel());
    panel.Init();
    race = &BuildHorseRaceScreen(app.SceneRoot().AddChild("bonus"));
    race->Init(&resources, &machine, &panel, {}, {});
    EnterRace();
    app.RunFor(9);
  }
  // Plays hands until one starts the race, and bets.
  void EnterRace() {
    while (machine.GetData().state != SlotState::BONUS8) {
      machine.Play();
      int position = 0;
      while (machine.GetData().state != SlotState::BET &&
             machine.GetData().state != SlotState::BONUS8)
        AutoPick(machine, position);
    }
    race->ShowScreen();
    app.RunFrame(kDt);
    race->OnClickPick(2);
  }
  // Keeps a race running: the next one when it is over.
  void Frame() {
    app.RunFrame(kDt);
    if (race->Racing()) return;
    if (race->IsShown())
      race->OnClickPick(1);
    else
      EnterRace();
  }
};

void BM_RaceFrameUpdate(benchmark::State& state) {
  RaceInProgress r;
  for (auto _ : state) r.Frame();
}
BENCHMARK(BM_RaceFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_RaceFramePicture(benchmark::State& state) {
  RaceInProgress r;
  for (auto _ : state) {
    r.Frame();
    benchmark::DoNotOptimize(r.app.Picture());
  }
}
BENCHMARK(BM_RaceFramePicture)->Unit(benchmark::kMicrosecond);

void BM_RaceFrameSoftwareRender(benchmark::State& state) {
  RaceInProgress r;
  HeadlessBackend backend(r.app);
  if (!backend.Ok()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  // Three seconds first, as in the window: by then the painter has made the copies of the
  // horses' frames at the size they run at, and draws them from those.
  for (int i = 0; i < 180; ++i) {
    r.Frame();
    backend.Render();
  }
  for (auto _ : state) {
    r.Frame();
    backend.Render();
  }
}
BENCHMARK(BM_RaceFrameSoftwareRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fr

BENCHMARK_MAIN();
