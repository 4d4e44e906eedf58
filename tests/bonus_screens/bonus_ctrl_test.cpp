// The frame every bonus screen shares: the panel hand-over, the callbacks into the game screen,
// the tick and the end delay.
#include "bonus_screens/bonus_ctrl.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bonus_rig.h"
#include "machines/slot_amaz.h"

namespace fr::test {
namespace {

// The smallest screen: counts what the frame asks of it and ends when told to.
class ProbeScreen : public BonusCtrl {
 public:
  int clears = 0;
  int objects = 0;
  int steps = 0;
  std::vector<int> presses;

  void OnClickPick(int pos) override { presses.push_back(100 + pos); }
  void Hide() { HideScreen(); }
  void Sound(int b, int s) { BonusSound(b, s); }
  void StartEnd(float seconds) { endDelay.Start(seconds); }
  void SetTick(float seconds) { tick.length = seconds; }
  void Animate(bool on) { spinning = on; }
  std::array<uint64_t, 4> Hand() const {
    return {CreditNoPrize(), LinePrize(), BonusPrize(), BonusUnit()};
  }

 protected:
  void Clear() override {
    ++clears;
    spinning = true;
  }
  void OnButtonClick(int id) override { presses.push_back(id); }
  void GetObjects() override { ++objects; }
  void Step() override { ++steps; }
};

struct FrameTest : ::testing::Test {
  BonusRig<SlotAmaz> rig{"G02", 1};
  ProbeScreen& screen = AddScreen();

  ProbeScreen& AddScreen() {
    Node& node = rig.holder->AddChild("probe");
    node.Hide();
    return node.AddBehaviour<ProbeScreen>();
  }
};

TEST_F(FrameTest, ShowTakesThePanelOnceAndHideGivesItBack) {
  rig.Init(screen);
  EXPECT_EQ(screen.objects, 1);
  EXPECT_EQ(screen.data, &rig.data());
  EXPECT_FALSE(screen.IsShown());

  screen.ShowScreen();
  EXPECT_TRUE(screen.IsShown());
  EXPECT_EQ(screen.clears, 1);
  EXPECT_FALSE(rig.ExitOn());
  EXPECT_FLOAT_EQ(rig.panel->lbExit->GetText()->color.a, 0.4f);
  rig.Press(2);
  rig.Press(ButtonsCtrl::EXIT_ID);  // off: the player cannot leave the machine in a bonus
  EXPECT_EQ(screen.presses, std::vector<int>{2});
  EXPECT_TRUE(rig.gamePresses.empty());

  // A second show changes nothing; in particular the game screen's callback is kept.
  screen.ShowScreen();
  EXPECT_EQ(screen.clears, 1);
  screen.Hide();
  EXPECT_FALSE(screen.IsShown());
  EXPECT_EQ(rig.ends, 1);
  EXPECT_TRUE(rig.ExitOn());
  EXPECT_FLOAT_EQ(rig.panel->lbExit->GetText()->color.a, 1.0f);
  rig.Press(3);
  EXPECT_EQ(rig.gamePresses, std::vector<int>{3});
  EXPECT_EQ(screen.presses, std::vector<int>{2});

  // Hiding a hidden screen tells the game screen nothing more.
  screen.Hide();
  EXPECT_EQ(rig.ends, 1);

  // Shown again: a fresh starting look.
  screen.ShowScreen();
  EXPECT_EQ(screen.clears, 2);
}

TEST_F(FrameTest, WithoutCallbacksTheScreenStillHidesAndGivesThePanelBack) {
  screen.Init(&rig.resources, &rig.machine, rig.panel, {}, {});
  screen.ShowScreen();
  screen.Sound(1, 0);  // no sound callback: nothing happens
  screen.Hide();
  EXPECT_FALSE(screen.IsShown());
  EXPECT_TRUE(rig.ExitOn());
  rig.Press(4);
  EXPECT_EQ(rig.gamePresses, std::vector<int>{4});
  EXPECT_EQ(rig.ends, 0);
}

TEST_F(FrameTest, SoundsGoToTheGameScreen) {
  rig.Init(screen);
  screen.Sound(4, 2);
  screen.Sound(1, 0);
  EXPECT_EQ(rig.sounds, (std::vector<std::pair<int, int>>{{4, 2}, {1, 0}}));
}

TEST_F(FrameTest, TheHandAsTheDisplaysShowIt) {
  rig.Init(screen);
  EXPECT_EQ(screen.Hand(), (std::array<uint64_t, 4>{}));  // no hand yet: nothing to read
  // A bonus 2 won with a line prize: U and the line win both depend on the bet.
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS2, [&] { return rig.result().slotPrize > 0; }));
  const SlotResult& r = rig.result();
  EXPECT_EQ(screen.Hand(),
            (std::array<uint64_t, 4>{rig.data().creditNoPrize, uint64_t(r.slotPrize) * 10, 0,
                                     10u * r.bonusMultiplier}));
  EXPECT_EQ(rig.data().bet, 10);  // the rig bets the most
}

TEST_F(FrameTest, StepsAndTheEndDelayRunOnlyWhileTheScreenAnimates) {
  rig.Init(screen);
  screen.SetTick(0.05f);
  screen.ShowScreen();
  rig.app.RunFor(1.2, 0.02f);
  EXPECT_EQ(screen.steps, 20);  // one step every third frame of 0.02 s

  screen.StartEnd(3.0f);
  const double started = rig.app.Time();
  rig.app.RunFor(1.0, 0.02f);
  screen.Animate(false);  // a paused screen neither steps nor counts down
  const int steps = screen.steps;
  const double paused = rig.app.Time();
  rig.app.RunFor(5.0, 0.02f);
  const double pause = rig.app.Time() - paused;
  EXPECT_EQ(screen.steps, steps);
  EXPECT_TRUE(screen.IsShown());

  screen.Animate(true);
  ASSERT_TRUE(rig.app.RunUntil([&] { return !screen.IsShown(); }, 3.0, 0.02f));
  // 3 s of animated time, before and after the pause.
  EXPECT_NEAR(rig.app.Time() - started - pause, 3.0, 0.021);
  EXPECT_EQ(rig.ends, 1);
}

TEST_F(FrameTest, TheEndDelayStartedAgainRunsItsFullLengthOnce) {
  rig.Init(screen);
  screen.ShowScreen();
  rig.app.RunFrame(kDt);
  screen.StartEnd(3.0f);
  rig.app.RunFor(2.0, 0.02f);
  screen.StartEnd(3.0f);
  const double restarted = rig.app.Time();
  ASSERT_TRUE(rig.app.RunUntil([&] { return !screen.IsShown(); }, 4.0, 0.02f));
  EXPECT_NEAR(rig.app.Time() - restarted, 3.0, 0.021);
  rig.app.RunFor(4.0, 0.02f);
  EXPECT_EQ(rig.ends, 1);
}

// A screen that moves on every frame by itself.
class OwnFrames : public ProbeScreen {
 public:
  void Update(float) override { ++frames; }
  int frames = 0;
};

// The window sleeps as long as the App says nothing is due: the frame says when its next tick or
// the end of its delay comes, and nothing while the screen waits for a pick.
TEST_F(FrameTest, TheWindowSleepsUntilTheNextTickAndThroughAWaitForAPick) {
  rig.Init(screen);
  screen.SetTick(0.05f);
  screen.ShowScreen();  // animates from the start
  rig.app.RunFrame(0.02f);
  EXPECT_NEAR(screen.NextUpdateIn(), 0.03, 1e-6);
  screen.StartEnd(0.01f);
  EXPECT_NEAR(screen.NextUpdateIn(), 0.01, 1e-6) << "the end comes first";
  screen.StartEnd(3.0f);
  screen.Animate(false);
  EXPECT_EQ(screen.NextUpdateIn(), Behaviour::kForever) << "waiting for the player";

  Node& node = rig.holder->AddChild("own");
  auto& own = node.AddBehaviour<OwnFrames>();
  rig.Init(own);
  own.ShowScreen();
  rig.app.RunFrame(0.02f);
  own.Animate(false);
  EXPECT_EQ(own.NextUpdateIn(), 0) << "its own Update is asked every frame";
}

}  // namespace
}  // namespace fr::test
