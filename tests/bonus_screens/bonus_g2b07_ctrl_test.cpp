// The tiger's number of bonus 7: REVEAL, the walk from right to left uncovering the digits as
// the figure passes them, the prize, the end delay and the payment.
#include "bonus_screens/bonus_g2b07_ctrl.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bonus_configs.h"
#include "bonus_rig.h"
#include "game_side.h"
#include "machines/slot_amaz.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_race.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

// When a digit image showed, and where the figure was.
struct Walk {
  double revealed = -1;                // seconds after REVEAL; -1: never
  float tigerBefore = 0, tigerAt = 0;  // the figure's screen x on the frames around it
};

// Shows bonus 7's screen on the entry of the game screen's list, plays it to its end with a
// scripted draw and checks every step on the way.
template <class Rig>
void PlayReveal(Rig& rig, int32_t draw, int32_t number, std::initializer_list<int> digits) {
  GameSide<Rig> game{rig};
  BonusG2B07Ctrl& s = BuildNumberRevealScreen(*rig.holder);
  rig.Init(s);
  game.bonus[6] = &s;
  ASSERT_TRUE(game.GoToBonus());
  ASSERT_EQ(s.DigitCount(), 4);

  EXPECT_EQ(s.txtCredit->text, std::to_string(rig.data().creditNoPrize));
  EXPECT_EQ(s.txtMulti->text, "MULTIPLICADO PELA APOSTA 10");
  EXPECT_EQ(s.txtBonus->text, "");
  EXPECT_EQ(s.tiger->position.x, 330);
  EXPECT_EQ(s.tiger->GetImage()->sprite->name, "_B5_1");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.DigitNode(i)->ActiveSelf()) << i;
  for (int id = 0; id < 4; ++id) EXPECT_FALSE(rig.On(id)) << id;
  EXPECT_EQ(rig.Label(4)->text, "REVELAR");
  EXPECT_TRUE(rig.On(4));
  EXPECT_FALSE(rig.ExitOn());

  ScriptedRandom script{draw};
  rig.random.SetSource(&script);
  const uint32_t wallet = rig.wallet.credit;
  rig.Press(4);
  rig.random.SetSource(nullptr);
  const double pressed = rig.app.Time();
  EXPECT_EQ(rig.data().bonusValues[0], number);
  EXPECT_EQ(rig.sounds, (Sounds{{4, 0}}));
  EXPECT_FALSE(rig.On(4));

  // The walk: 22 units a step of 0.09 s from 330, gliding between the steps, for 32 steps.
  std::array<Walk, 4> walk{};
  const float y = s.tiger->position.y;
  float lastX = s.tiger->World().position.x;
  double prized = -1;
  while (rig.app.Time() - pressed < 3.2) {
    rig.app.RunFrame(kDt);
    const double t = rig.app.Time() - pressed;
    const float x = s.tiger->World().position.x;
    const double steps = std::min(t / 0.09, 31.0);
    EXPECT_NEAR(s.tiger->position.x, 330 - 22 * steps, 22 * kDt / 0.09 + 0.5) << t;
    EXPECT_EQ(s.tiger->position.y, y);
    for (int i = 0; i < 4; ++i)
      if (walk[size_t(i)].revealed < 0 && s.DigitNode(i)->ActiveSelf())
        walk[size_t(i)] = {t, lastX, x};
    if (prized < 0 && !s.txtBonus->text.empty()) prized = t;
    lastX = x;
  }
  EXPECT_NEAR(prized, 32 * 0.09, kDt);
  EXPECT_EQ(s.txtBonus->text, std::to_string(rig.result().bonusPrize));
  EXPECT_EQ(rig.result().bonusPrize, 10u * uint32_t(number));
  EXPECT_EQ(rig.wallet.credit, wallet + 10u * uint32_t(number));
  EXPECT_EQ(rig.sounds, (Sounds{{4, 0}}));  // nothing at the end of the walk

  // The number's digits on the rightmost images, each shown on the frame the figure passed it,
  // the last digit first; the images further left stay hidden.
  const std::vector<int> want(digits);
  const int first = 4 - int(want.size());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Walk& w = walk[size_t(i)];
    if (i < first) {
      EXPECT_LT(w.revealed, 0);
      continue;
    }
    const float at = s.DigitNode(i)->World().position.x;
    EXPECT_EQ(s.DigitNode(i)->GetImage()->sprite->name,
              "_N_B5_" + std::to_string(want[size_t(i - first)]));
    EXPECT_GE(w.tigerBefore, at);
    EXPECT_LT(w.tigerAt, at);
    if (i > first) {
      EXPECT_LT(walk[size_t(i)].revealed, walk[size_t(i - 1)].revealed);
    }
  }

  // Closed 3 s after the prize showed; the game screen pays the hand.
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 4));
  EXPECT_NEAR(rig.app.Time() - pressed, 32 * 0.09 + 3.0, 2 * kDt);
  EXPECT_EQ(rig.ends, 1);
  EXPECT_EQ(game.payments, std::vector<uint32_t>{rig.result().GetPrize()});
  EXPECT_TRUE(rig.ExitOn());
}

TEST(BonusG2B07Screen, TheTigerUncoversTheDigitsRightToLeft) {
  struct Case {
    int32_t draw;
    int32_t number;
    std::initializer_list<int> digits;
  };
  // Multiplier 1: (draw x 10 + 50) + 50.
  for (const Case& c : {Case{0, 100, {1, 0, 0}}, Case{23, 330, {3, 3, 0}}}) {
    SCOPED_TRACE(c.number);
    BonusRig<SlotAmaz> rig("G02", 11);
    ASSERT_TRUE(
        rig.PlayUntil(SlotState::BONUS7, [&] { return rig.result().bonusMultiplier == 1; }));
    PlayReveal(rig, c.draw, c.number, c.digits);
  }
  // Multiplier 4 fills the fourth image: (23 x 10 + 50) x 4 + 50.
  BonusRig<TestMachine> rig(AmazonWithBigMultiplier(), 11);
  ASSERT_EQ(rig.status, 0);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS7, [&] { return rig.result().bonusMultiplier == 4; }));
  PlayReveal(rig, 23, 1170, {1, 1, 7, 0});
}

TEST(BonusG2B07Screen, ARefusedRevealClosesTheScreenWithoutAWalk) {
  BonusRig<SlotAmaz> rig("G02", 11);
  BonusG2B07Ctrl& s = BuildNumberRevealScreen(*rig.holder);
  rig.Init(s);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS7));
  s.ShowScreen();
  s.OnClickPick(5);  // not a button: nothing
  EXPECT_TRUE(rig.On(4));
  ASSERT_EQ(rig.machine.Bonus07Pick(), 0);  // played elsewhere: the screen's pick is refused
  rig.sounds.clear();
  rig.Press(4);
  const double pressed = rig.app.Time();
  EXPECT_FALSE(rig.On(4));
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 5));
  EXPECT_NEAR(rig.app.Time() - pressed, 3.9, kDt + 0.001);
  EXPECT_EQ(s.tiger->position.x, 330);
  EXPECT_TRUE(rig.sounds.empty());
  EXPECT_EQ(s.txtBonus->text, "");
}

}  // namespace
}  // namespace fr::test
