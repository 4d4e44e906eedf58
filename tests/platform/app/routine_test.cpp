#include "platform/app/routine.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fr
