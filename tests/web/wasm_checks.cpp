// Checks of the browser's code generation and standard library, built with the browser's options
// (preset "wasm") and run under node by ctest --preset wasm (scripts/test's web stage). Each case
// failed once in the browser alone.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/node.h"
#include "platform/app/recorder.h"
#include "platform/app/routine.h"
#include "platform/audio/recording_audio.h"
#include "platform/log.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
  }
}

// A struct passed by value from a constant, as the caller's last act: the shape of
// MagicBurst(cr, w, h, t, kSlime, settle), whose colour clang 14 lost with ordinary tail calls
// (the copy sat in the caller's stack frame, given back before the call).
struct Rgb {
  double r, g, b;
};
constexpr Rgb kGreen{0.25, 1.0, 0.5};

__attribute__((noinline)) Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb g_seen{};
Rgb g_light{};

__attribute__((noinline)) void Show(Rgb c) {
  const Rgb light = Mix(c, {1, 1, 1}, 0.5);  // the callee's own use of the stack
  g_seen = c;
  g_light = light;
}

__attribute__((noinline)) void PassConstant() {
  Show(kGreen);
}

void StructsKeepTheirValueThroughTailCalls() {
  PassConstant();
  Check(g_seen.r == 0.25 && g_seen.g == 1.0 && g_seen.b == 0.5,
        "a struct passed by value in tail position arrived as " + std::to_string(g_seen.r) + " " +
            std::to_string(g_seen.g) + " " + std::to_string(g_seen.b));
  Check(g_light.r == 0.625 && g_light.b == 0.75, "the callee's own values");
}

// Numbers written without floating-point to_chars, which this libc++ lacks.
void NumbersAreWrittenAsOnTheDesktop() {
  Check(fr::RecordingAudio::FormatVolume(0.35f) == "0.35", "volume 0.35");
  Check(fr::RecordingAudio::FormatVolume(1.0f / 3) == "0.33333334", "volume 1/3");
  Check(fr::Recorder::FormatTime(1.0 / 3) == "0.333", "time 1/3");
  Check(fr::Recorder::FormatTime(20.5) == "20.500", "time 20.5");
}

// A routine that awaits many routines that end at once: each hand-over is a tail call (the
// routines' symmetric transfer); were they ordinary calls, the stack would grow with each one.
constexpr int kChildren = 200000;
int g_ran = 0;

fr::Routine Child() {
  ++g_ran;
  co_return;
}

fr::Routine Parent() {
  for (int i = 0; i < kChildren; ++i) co_await Child();
}

class Runner final : public fr::Behaviour {
 public:
  void Start() override { StartRoutine("parent", Parent()); }
};

void AwaitedRoutinesDoNotGrowTheStack() {
  fr::NullLog log;
  fr::App app(log);
  app.SceneRoot().AddChild("runner").AddBehaviour<Runner>();
  app.RunFrame(0.016f);
  Check(g_ran == kChildren, "children run: " + std::to_string(g_ran));
}

}  // namespace

int main() {
  StructsKeepTheirValueThroughTailCalls();
  NumbersAreWrittenAsOnTheDesktop();
  AwaitedRoutinesDoNotGrowTheStack();
  std::printf("%s\n", failures ? "wasm checks FAILED" : "wasm checks passed");
  return failures ? 1 : 0;
}
