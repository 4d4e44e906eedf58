#include "platform/app/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/scene_registry.h"
#include "platform/log.h"

namespace fr {
namespace {

using Steps = std::vector<std::string>;

// Logs its per-frame calls as "u<frame>" next to the steps of its routines.
class Stepper : public Behaviour {
 public:
  explicit Stepper(Steps& steps) : steps_(steps) {}
  void Update(float) override {
    steps_.push_back("u" + std::to_string(GetApp()->FrameCount()));
    if (onUpdate) onUpdate();
  }

  Routine Sequence(std::vector<double> waits) {
    steps_.push_back("r0");
    for (size_t i = 0; i < waits.size(); ++i) {
      co_await Wait(waits[i]);
      steps_.push_back("r" + std::to_string(i + 1));
    }
  }
  Routine Inner(std::string tag, double wait) {
    steps_.push_back(tag + "-in");
    co_await Wait(wait);
    steps_.push_back(tag + "-out");
  }
  Routine Outer() {
    steps_.push_back("outer");
    co_await Inner("a", 0.1);
    co_await Inner("b", 0.1);
    steps_.push_back("outer-end");
  }
  Routine Throws() {
    co_await Wait(0);
    throw std::runtime_error("boom");
  }
  Routine DestroysItsNode() {
    GetApp()->Destroy(GetNode());
    steps_.push_back("destroy asked");
    co_await Wait(0);
    steps_.push_back("after destroy");  // must never run
  }

  std::function<void()> onUpdate;

 private:
  Steps& steps_;
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : app(log) {}
  Stepper& AddStepper(const std::string& name = "stepper") {
    return app.SceneRoot().AddChild(name).AddBehaviour<Stepper>(steps);
  }
  CapturingLog log;
  App app;
  Steps steps;
};

TEST_F(RoutineTest, WaitsInterleaveWithPerFrameCallsInOrder) {
  Stepper& s = AddStepper();
  app.RunFrame(0.05f);  // starts the behaviour
  s.StartRoutine("seq", s.Sequence({0.1, 0.05}));
  for (int i = 0; i < 4; ++i) app.RunFrame(0.05f);
  // Started at t=0.05 between frames 1 and 2: first wait ends at 0.15 (frame 3), the second at
  // 0.20 (frame 4), each after that frame's per-frame call.
  EXPECT_EQ(steps, (Steps{"u1", "r0", "u2", "u3", "r1", "u4", "r2", "u5"}));
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, WaitOfZeroResumesOnTheNextFrameNeverTheSame) {
  Stepper& s = AddStepper();
  s.onUpdate = [&] {
    if (app.FrameCount() == 1) s.StartRoutine("zero", s.Sequence({0, 0}));
  };
  app.RunFrame(0.016f);
  EXPECT_EQ(steps, (Steps{"u1", "r0"}));
  app.RunFrame(0.0f);  // even a frame of no duration is a new frame
  EXPECT_EQ(steps, (Steps{"u1", "r0", "u2", "r1"}));
  app.RunFrame(0.016f);
  EXPECT_EQ(steps, (Steps{"u1", "r0", "u2", "r1", "u3", "r2"}));
}

TEST_F(RoutineTest, LongFramePassingSeveralWaitsResumesOncePerFrame) {
  Stepper& s = AddStepper();
  app.RunFrame(0.01f);
  s.StartRoutine("long", s.Sequence({0.1, 0.1, 0.1}));
  app.RunFrame(1.0f);  // passes all three waits
  EXPECT_EQ(steps, (Steps{"u1", "r0", "u2", "r1"}));
  // The later waits were due long ago (they count from when the one before ended), so each of
  // the next frames takes exactly one step, after its per-frame call.
  app.RunFrame(0.001f);
  app.RunFrame(0.001f);
  EXPECT_EQ(steps, (Steps{"u1", "r0", "u2", "r1", "u3", "r2", "u4", "r3"}));
}

TEST_F(RoutineTest, SequenceLengthDoesNotDriftWithFramePacing) {
  // Twenty waits of 0.04 s at 60 frames a second end after 0.8 s, not after 20 x 3 frames.
  Stepper& s = AddStepper();
  app.RunFrame(0);
  s.StartRoutine("ticks", s.Sequence(std::vector<double>(20, 0.04)));
  const double start = app.Time();
  ASSERT_TRUE(app.RunUntil([&] { return app.Routines().LiveCount() == 0; }, 5.0));
  EXPECT_NEAR(app.Time() - start, 0.8, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
  Stepper& s = AddStepper();
  app.RunFrame(0.05f);
  s.StartRoutine("outer", s.Outer());
  EXPECT_EQ(app.Routines().Live(), (std::vector<std::string>{"outer (/stepper)"}));
  app.RunFor(0.3, 0.05f);
  EXPECT_EQ(steps, (Steps{"u1", "outer", "a-in", "u2", "u3", "a-out", "b-in", "u4", "u5", "b-out",
                          "outer-end", "u6", "u7"}));
  EXPECT_TRUE(app.Routines().Live().empty());
}

TEST_F(RoutineTest, StoppedWithItsBehaviour) {
  Node& node = app.SceneRoot().AddChild("owner");
  Stepper& s = node.AddBehaviour<Stepper>(steps);
  app.RunFrame(0.01f);
  s.StartRoutine("a", s.Sequence({0.5}));
  s.StartRoutine("b", s.Sequence({0.5}));
  ASSERT_EQ(app.Routines().LiveCount(), 2u);
  app.Destroy(node);
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
  app.RunFor(1.0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "r1"), 0);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnNodeNeverResumes) {
  Stepper& s = AddStepper();
  app.RunFrame(0.01f);
  s.onUpdate = [&] {
    if (app.FrameCount() == 2) s.StartRoutine("self", s.DestroysItsNode());
  };
  app.RunFrame(0.01f);  // the node dies at the end of this frame, not under the routine
  EXPECT_EQ(app.SceneRoot().ChildCount(), 0);
  app.RunFor(0.1);
  EXPECT_EQ(steps, (Steps{"u1", "u2", "destroy asked"}));
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StopOneRoutineKeepsTheOthers) {
  Stepper& s = AddStepper();
  app.RunFrame(0.01f);
  const RoutineId a = s.StartRoutine("a", s.Sequence({0.1}));
  s.StartRoutine("b", s.Inner("b", 0.1));
  s.StopRoutine(a);
  EXPECT_FALSE(app.Routines().IsRunning(a));
  app.RunFor(0.2);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "r1"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "b-out"), 1);
}

TEST_F(RoutineTest, ExceptionInARoutineReachesTheFrameLoopAndEndsIt) {
  Stepper& s = AddStepper();
  app.RunFrame(0.01f);
  s.StartRoutine("throws", s.Throws());
  EXPECT_THROW(app.RunFrame(0.01f), std::runtime_error);
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
  EXPECT_NO_THROW(app.RunFrame(0.01f));
}

TEST_F(RoutineTest, NotStartedOutsideAnApp) {
  Node detached("template");
  Stepper& s = detached.AddBehaviour<Stepper>(steps);
  EXPECT_EQ(s.StartRoutine("x", s.Sequence({0.1})), 0u);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RoutineTest, NoRoutineOfAnOldSceneSurvivesASceneLoad) {
  static Steps* sink = nullptr;
  sink = &steps;
  SceneRegistry::Add("TestRoutinesA", [](Node& root) {
    auto& s = root.AddChild("a").AddBehaviour<Stepper>(*sink);
    s.onUpdate = [&s] {
      if (s.GetApp()->FrameCount() == 1) s.StartRoutine("scene", s.Sequence({1.0}));
    };
  });
  SceneRegistry::Add("TestRoutinesB", [](Node&) {});
  app.LoadScene("TestRoutinesA");
  // A survivor's routine is not the scene's and keeps running.
  Node& keeper = app.SceneRoot().AddChild("keeper");
  Stepper& k = keeper.AddBehaviour<Stepper>(steps);
  app.DontDestroyOnLoad(keeper);
  app.RunFrame(0.01f);
  k.StartRoutine("kept", k.Inner("k", 0.5));
  ASSERT_EQ(app.Routines().LiveCount(), 2u);
  app.LoadScene("TestRoutinesB");
  EXPECT_EQ(app.Routines().Live(), (std::vector<std::string>{"kept (DontDestroyOnLoad/keeper)"}));
  app.RunFor(1.5);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "r1"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "k-out"), 1);
  SceneRegistry::Remove("TestRoutinesA");
  SceneRegistry::Remove("TestRoutinesB");
}

// ------------------------------------------------------------------------------------ helpers

using HelperTest = RoutineTest;

TEST_F(HelperTest, RepeatEndsAfterItsWaitsOrAtTheEndOfTheWaitInWhichTheFlagWasSet) {
  // Ten waits of 0.12 s at 50 frames a second; the flag is set at a given time (or never).
  struct Case {
    double setAt;  // < 0: never
    double endsAt;
    int waitsCounted;  // afterEach calls
  };
  const Case cases[] = {
      {-1, 1.20, 10},   // all ten waits
      {0.30, 0.36, 2},  // set during the third wait: that wait is finished, then it stops
      {0.24, 0.24, 1},  // set on the frame the second wait ends, before the routines run
      {0.0, 0.12, 0},   // set before the first wait: that wait is still made
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setAt);
    CapturingLog caseLog;
    App caseApp(caseLog);
    Steps s;
    Stepper& st = caseApp.SceneRoot().AddChild("s").AddBehaviour<Stepper>(s);
    bool flag = c.setAt == 0;
    int counted = 0;
    double endedAt = -1;
    st.onUpdate = [&] {
      if (c.setAt > 0 && caseApp.Time() + 1e-6 >= c.setAt) flag = true;
    };
    caseApp.RunFrame(0);
    auto seq = [](bool* f, int* n, double* ended, App* a) -> Routine {
      co_await Repeat(
          10, 0.12, [f] { return *f; }, [n](int done) { *n = done; });
      *ended = a->Time();
    };
    st.StartRoutine("repeat", seq(&flag, &counted, &endedAt, &caseApp));
    ASSERT_TRUE(caseApp.RunUntil([&] { return endedAt >= 0; }, 3.0, 0.02f));
    EXPECT_NEAR(endedAt, c.endsAt, 1e-4);
    EXPECT_EQ(counted, c.waitsCounted);
  }
}

TEST_F(HelperTest, RepeatCountsItsWaitsAndKeepsTheSequenceFreeOfDrift) {
  Stepper& s = AddStepper();
  app.RunFrame(0);
  std::vector<std::pair<int, uint64_t>> seen;  // (waits done, frame), then (-1, frame) at the end
  auto seq = [](std::vector<std::pair<int, uint64_t>>* out, App* a) -> Routine {
    co_await Repeat(0, 1.0);  // nothing to wait for: goes straight on
    out->push_back({0, a->FrameCount()});
    co_await Repeat(3, 0.04, {}, [out, a](int done) { out->push_back({done, a->FrameCount()}); });
    co_await Wait(0.04);
    out->push_back({-1, a->FrameCount()});
  };
  s.StartRoutine("repeat", seq(&seen, &app));
  app.RunFor(0.5);
  // Frame n runs at (n - 1) / 60 s: the waits end at 0.04, 0.08, 0.12 and 0.16 s, each on the
  // first frame at or after that time (not 3 frames per wait, which would end on frame 13).
  using P = std::pair<int, uint64_t>;
  EXPECT_EQ(seen, (std::vector<P>{{0, 1}, {1, 4}, {2, 6}, {3, 9}, {-1, 11}}));
}

TEST_F(HelperTest, AnimateGivesProgressFromTheFrameClockAndEndsAtExactlyOne) {
  Stepper& s = AddStepper();
  app.RunFrame(0);
  std::vector<float> seen;
  std::vector<double> times;
  auto seq = [](std::vector<float>* out, std::vector<double>* at, App* a) -> Routine {
    co_await Animate(0.4, [out](float t) { out->push_back(t); });
    at->push_back(a->Time());
    co_await Wait(0.2);  // counts from the animation's end, 0.4
    at->push_back(a->Time());
  };
  s.StartRoutine("anim", seq(&seen, &times, &app));
  EXPECT_EQ(seen, (std::vector<float>{0}));  // the first value is set before anything is drawn
  app.RunFor(1.0, 0.125f);
  EXPECT_EQ(seen, (std::vector<float>{0, 0.3125f, 0.625f, 0.9375f, 1}));
  EXPECT_EQ(times, (std::vector<double>{0.5, 0.625}));
}

TEST_F(HelperTest, AnimateCountsFromWhereThePreviousWaitEnded) {
  Stepper& s = AddStepper();
  app.RunFrame(0);
  std::vector<float> seen;
  auto seq = [](std::vector<float>* out) -> Routine {
    co_await Wait(0.05);  // ends at 0.05, resumed on the frame at 0.25
    co_await Animate(0.5, [out](float t) { out->push_back(t); });
  };
  s.StartRoutine("anim", seq(&seen));
  app.RunFor(1.0, 0.25f);
  // Issued at 0.25, 0.2 s into its wait: 0.4; then 0.9 at 0.5 and done at 0.75 (end 0.55).
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 0.4f);
  EXPECT_FLOAT_EQ(seen[1], 0.9f);
  EXPECT_EQ(seen[2], 1.0f);
}

TEST_F(HelperTest, AnimateOfNoLengthOrPassedByALongFrameGivesOneOnlyOnce) {
  for (const double length : {0.0, -1.0, 0.3}) {
    SCOPED_TRACE(length);
    CapturingLog caseLog;
    App caseApp(caseLog);
    Steps s;
    Stepper& st = caseApp.SceneRoot().AddChild("s").AddBehaviour<Stepper>(s);
    caseApp.RunFrame(0);
    std::vector<float> seen;
    bool after = false;
    auto seq = [](double len, std::vector<float>* out, bool* done) -> Routine {
      co_await Animate(len, [out](float t) { out->push_back(t); });
      *done = true;
    };
    st.StartRoutine("anim", seq(length, &seen, &after));
    EXPECT_FALSE(after);  // like Wait(0), never ends on the frame that issued it
    caseApp.RunFrame(1.0f);
    EXPECT_TRUE(after);
    EXPECT_EQ(seen, length > 0 ? (std::vector<float>{0, 1}) : (std::vector<float>{1}));
  }
}

TEST_F(HelperTest, AnimationOfADestroyedOwnerStopsCallingBack) {
  Node& node = app.SceneRoot().AddChild("owner");
  Stepper& s = node.AddBehaviour<Stepper>(steps);
  app.RunFrame(0);
  auto calls = std::make_shared<int>(0);
  auto seq = [](std::shared_ptr<int> n) -> Routine {
    auto count = [n](float) { ++*n; };  // named: it holds a shared pointer (see Animate)
    co_await Animate(1.0, count);
  };
  s.StartRoutine("anim", seq(calls));
  app.RunFor(0.2, 0.1f);
  EXPECT_EQ(*calls, 3);
  app.Destroy(node);
  app.RunFor(1.0, 0.1f);
  EXPECT_EQ(*calls, 3);
  EXPECT_EQ(calls.use_count(), 1);  // the callback went with the routine
}

TEST_F(HelperTest, ConditionThatThrowsEndsItsRoutineOnlyAndReachesTheFrameLoop) {
  Stepper& s = AddStepper();
  app.RunFrame(0);
  auto throwing = []() -> Routine {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
  };
  auto other = [](Steps* out) -> Routine {
    co_await Wait(0);
    out->push_back("other ran");
  };
  s.StartRoutine("throws", throwing());
  s.StartRoutine("other", other(&steps));
  EXPECT_THROW(app.RunFrame(0.01f), std::runtime_error);
  EXPECT_NE(std::find(steps.begin(), steps.end(), "other ran"), steps.end());
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
  EXPECT_NO_THROW(app.RunFrame(0.01f));
}

// The lambdas that GCC would destroy twice inside co_await are refused; the others pass.
static_assert(!kSafeInCoAwait<decltype([s = std::string("x")] { return s.empty(); })>);
static_assert(kSafeInCoAwait<decltype([s = std::string("x")] { return s.empty(); }) &>);
static_assert(kSafeInCoAwait<decltype([p = static_cast<int*>(nullptr)] { return p == nullptr; })>);
static_assert(kSafeInCoAwait<std::function<bool()>>);

TEST(TickTimer, TakesAtMostOneStepPerFrameWhenTheSumExceedsTheTick) {
  struct Case {
    float tick;
    std::vector<float> frames;
    std::string steps;  // '1' for a frame that takes a step
  };
  const Case cases[] = {
      {0.25f, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, "001001"},  // 0.25 is not > 0.25
      {0.25f, {1.0f, 1.0f, 0.125f}, "110"},  // a slow frame: one step, the rest dropped
      {0.0f, {0.0f, 0.125f}, "01"},          // a zero tick steps on every frame with time
  };
  for (const Case& c : cases) {
    TickTimer timer(c.tick);
    std::string got;
    for (float dt : c.frames) got += timer.Advance(dt) ? '1' : '0';
    EXPECT_EQ(got, c.steps) << "tick " << c.tick;
  }
}

TEST(Countdown, FiresOnceWhenItReachesZeroAndStartsAgainAtFullLength) {
  Countdown delay;
  EXPECT_FALSE(delay.Advance(1.0f));  // never started
  delay.Start(0.5f);
  EXPECT_TRUE(delay.Running());
  EXPECT_FALSE(delay.Advance(0.25f));
  delay.Start(0.5f);  // a second pick: the full length again
  EXPECT_FALSE(delay.Advance(0.25f));
  EXPECT_TRUE(delay.Advance(0.25f));  // exactly 0 counts as reached
  EXPECT_FALSE(delay.Running());
  EXPECT_FALSE(delay.Advance(0.25f));
  delay.Start(0.5f);
  delay.Cancel();
  EXPECT_FALSE(delay.Advance(1.0f));
}

}  // namespace
}  // namespace fr
