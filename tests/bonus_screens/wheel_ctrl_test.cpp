// The prize wheels of bonus 4 on both machines: the starting look, the free turning, STOP and the
// run on to the drawn value, resting exactly on it, the prize, the sounds and the end delay.
#include "bonus_screens/wheel_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bonus_rig.h"
#include "bonus_screens/bonus_g2b04_ctrl.h"
#include "bonus_screens/bonus_g3b04_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_picks.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

struct WheelG2 {
  using Machine = SlotAmaz;
  using Screen = BonusG2B04Ctrl;
  static constexpr const char* ID = "G02";
  static constexpr int GAME = 2;
  static constexpr bool FULL = true;
  static constexpr bool DIFFICULTY = false;  // the machine's bonus 4 is never lowered
  // Where the jungle wheel's art puts value v under the pointer.
  static int Rest(int v) { return (15 * v + 344) % 360; }
};

struct WheelG3 {
  using Machine = SlotHalloEX2;
  using Screen = BonusG3B04Ctrl;
  static constexpr const char* ID = "G03";
  static constexpr int GAME = 3;
  static constexpr bool FULL = false;
  static constexpr bool DIFFICULTY = true;  // 35 %: one more draw, 99 keeps the value
  static int Rest(int v) { return (15 * v + 335 + (v >= 11 && v <= 13 ? 4 : 0)) % 360; }
};

template <class V>
class WheelTest : public ::testing::Test {
 protected:
  BonusRig<typename V::Machine> rig{V::ID, 13};
  ScriptedRandom draws;
  WheelCtrl* screen = nullptr;

  void SetUp() override {
    ASSERT_EQ(rig.status, 0);
    screen = BuildWheelScreen(*rig.holder, V::GAME);
    ASSERT_NE(dynamic_cast<typename V::Screen*>(screen), nullptr);
    rig.Init(*screen);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS4));
    screen->ShowScreen();
  }
  void TearDown() override { rig.random.SetSource(nullptr); }

  // The engine's draws for a wheel value v: the widest range (R(100) below 28), then the value.
  void DrawValue(int v) {
    draws.Push({0, v - 1});
    if (V::DIFFICULTY) draws.Push(99);
    rig.random.SetSource(&draws);
  }
  int Angle() { return int(screen->rouletteImage->rotation); }
};

using WheelVariants = ::testing::Types<WheelG2, WheelG3>;
TYPED_TEST_SUITE(WheelTest, WheelVariants);

TYPED_TEST(WheelTest, ShownInItsStartingLookAndTurningFreely) {
  auto& rig = this->rig;
  WheelCtrl& s = *this->screen;
  EXPECT_EQ(s.txtBonus->text, "");
  if (TypeParam::FULL) {
    EXPECT_EQ(s.txtCredit->text, std::to_string(rig.data().creditNoPrize));
    EXPECT_EQ(s.txtPrize->text, std::to_string(rig.result().slotPrize * rig.data().bet));
    EXPECT_EQ(s.Multiply->text,
              "x" + std::to_string(rig.data().bet * rig.result().bonusMultiplier * 70));
  }
  for (int id = 0; id < 4; ++id) {
    EXPECT_EQ(rig.Label(id)->text, "");
    EXPECT_FALSE(rig.On(id));
  }
  EXPECT_EQ(rig.Label(4)->text, "PARAR");
  EXPECT_TRUE(rig.On(4));
  EXPECT_FALSE(rig.ExitOn());

  // 26 degrees a tick, round and round.
  EXPECT_EQ(this->Angle(), 0);
  for (int step = 1; step <= 30; ++step) {
    rig.app.RunFrame(0.03f);
    ASSERT_EQ(this->Angle(), 26 * step % 360) << step;
  }
}

TYPED_TEST(WheelTest, StopsExactlyOnTheDrawnValue) {
  struct Case {
    int freeSteps;  // ticks of free turning before STOP
    int value;
    int travel[2];  // degrees it runs on after STOP: jungle wheel, Halloween wheel
  };
  const Case cases[] = {
      {0, 1, {359, 350}},    // from rest: 23 steps to 345, then onto the value
      {0, 24, {704, 695}},   // the farthest: nearly two turns
      {5, 3, {259, 250}},    // from 130
      {5, 20, {514, 505}},   //
      {13, 11, {171, 166}},  // from 338; the Halloween art sets 11 to 13 a little further
      {9, 12, {290, 285}},   // from 234
      {9, 13, {305, 300}},   //
      {21, 8, {278, 269}},   // from 186
      // From 352: just short of the jungle wheel's 1, which it reaches without a whole step;
      // already past the Halloween wheel's 1, which it reaches a turn later.
      {152, 1, {7, 358}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + " after " + std::to_string(c.freeSteps));
    BonusRig<typename TypeParam::Machine> rig{TypeParam::ID, 13};
    WheelCtrl& s = *BuildWheelScreen(*rig.holder, TypeParam::GAME);
    rig.Init(s);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS4));
    const uint32_t wallet = rig.wallet.credit;
    const uint32_t unit =
        rig.machine.GetConfig()->basePrice * rig.data().bet * rig.result().bonusMultiplier;
    s.ShowScreen();
    for (int k = 0; k < c.freeSteps; ++k) rig.app.RunFrame(0.03f);
    const int from = int(s.rouletteImage->rotation);
    ASSERT_EQ(from, 26 * c.freeSteps % 360);

    ScriptedRandom draws{0, c.value - 1};
    if (TypeParam::DIFFICULTY) draws.Push(99);
    rig.random.SetSource(&draws);
    rig.Press(4);
    const double stopped = rig.app.Time() - kDt;  // the press, at the start of the frame
    const double running = rig.app.Time();        // the run, from the end of that frame
    EXPECT_EQ(rig.data().bonusValues[0], c.value);
    EXPECT_EQ(rig.data().state, SlotState::BET);
    EXPECT_EQ(rig.wallet.credit, wallet + uint64_t(unit) * c.value * 70);
    EXPECT_FALSE(rig.On(4));

    // It runs on in steps of 15 degrees, never back, and the last move lands on the value.
    std::vector<int> angles{from};
    for (int frames = 0; rig.sounds.size() < 2 && frames < 200; ++frames) {
      if (int(s.rouletteImage->rotation) != angles.back())
        angles.push_back(int(s.rouletteImage->rotation));
      EXPECT_EQ(s.txtBonus->text, "");
      rig.app.RunFrame(kDt);
    }
    if (int(s.rouletteImage->rotation) != angles.back())
      angles.push_back(int(s.rouletteImage->rotation));
    const int rest = TypeParam::Rest(c.value);
    EXPECT_EQ(angles.back(), rest);
    int travelled = 0, whole = 0;
    for (size_t k = 1; k < angles.size(); ++k) {
      const int step = (angles[k] - angles[k - 1] + 360) % 360;
      travelled += step;
      whole += step == 15;
      EXPECT_TRUE(step == 15 || k + 1 == angles.size()) << k << ": " << step;
      EXPECT_GT(step, 0);
      EXPECT_LE(step, 15);
    }
    const int travel = c.travel[TypeParam::FULL ? 0 : 1];
    EXPECT_EQ(travelled, travel);
    EXPECT_GE(whole, travel / 15);
    EXPECT_LE(whole, 46);
    EXPECT_EQ(rig.sounds, (Sounds{{4, 0}, {4, 2}}));
    EXPECT_EQ(s.txtBonus->text, std::to_string(uint64_t(unit) * c.value * 70));
    EXPECT_NEAR(rig.app.Time() - running, (travel / 15) * 0.025, kDt + 0.001);

    // It stays there until the screen closes, 3.9 s after STOP.
    ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 4.0));
    EXPECT_EQ(int(s.rouletteImage->rotation), rest);
    EXPECT_NEAR(rig.app.Time() - stopped, 3.9, kDt + 0.001);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_TRUE(rig.ExitOn());
    rig.random.SetSource(nullptr);
  }
}

TYPED_TEST(WheelTest, ARefusedStopStartsTheEndDelayAgain) {
  auto& rig = this->rig;
  WheelCtrl& s = *this->screen;
  this->DrawValue(7);
  rig.Press(4);
  rig.app.RunFor(2.5);
  // A click on the wheel after STOP: refused by the engine, the delay starts again.
  rig.app.Tap(*s.rouletteImage);
  rig.app.RunFrame(kDt);
  const double again = rig.app.Time() - kDt;
  EXPECT_EQ(rig.sounds, (Sounds{{4, 0}, {4, 2}}));
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 5.0));
  EXPECT_NEAR(rig.app.Time() - again, 3.9, kDt + 0.001);
  EXPECT_EQ(rig.ends, 1);
  EXPECT_TRUE(rig.ExitOn());
  for (int id = 0; id < 5; ++id)
    EXPECT_EQ(rig.panel->btLabels[size_t(id)]->scale, (Vec2{1, 1})) << id;
  rig.panel->OnButtonClick(4);
  EXPECT_EQ(rig.gamePresses, std::vector<int>{4});
}

}  // namespace
}  // namespace fr::test
