// The three digits of bonus 6, on the bonus list of a game-3 screen whose machine awards it (no
// machine of the game does): the spin, the balls stopping left to right on the drawn digits, the
// decorations, the sounds, the end delay and the payment.
#include "bonus_screens/bonus06_ctrl.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bonus_configs.h"
#include "bonus_rig.h"
#include "game_side.h"
#include "machines/slot_hallo_ex2.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_race.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

struct ThreeDigits {
  BonusRig<TestMachine> rig{HalloweenWithBonus6(), 3};
  GameSide<BonusRig<TestMachine>> game{rig};
  ScriptedRandom script;
  Bonus06Ctrl* screen = nullptr;

  ThreeDigits() {
    screen = &BuildThreeDigitScreen(*rig.holder, 3);
    rig.Init(*screen);
    game.bonus[5] = screen;
  }
  ~ThreeDigits() { rig.random.SetSource(nullptr); }

  // Plays hands until one starts bonus 6, shows its screen and scripts the pick's draws.
  void Enter(std::initializer_list<int32_t> pickDraws) {
    ASSERT_EQ(rig.status, 0);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS6));
    ASSERT_TRUE(game.GoToBonus());
    script.Push(pickDraws);
    rig.random.SetSource(&script);
  }
  std::string Ball(int i) const {
    const Sprite& s = screen->slots[size_t(i)]->sprite;
    return s ? s->name : "<none>";
  }
  bool Spinning(int i) const { return screen->slotHolder->Child(i)->Child(0)->ActiveSelf(); }
};

TEST(Bonus06Screen, PlayedThroughOnTheEntryOfBonus6) {
  struct Case {
    std::initializer_list<int32_t> draws;  // r, h, t, u, then t again while it is 0
    std::array<int, 3> digits;
  };
  const Case cases[] = {
      {{10, 5, 9, 3}, {5, 9, 3}},     // r < 20: hundreds up to 5
      {{49, 3, 0, 0, 7}, {3, 7, 0}},  // the tens drawn again until not 0
      {{50, 0, 4, 2}, {1, 4, 2}},     // r of 50 or more: a hundreds of 0 becomes 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits[0] * 100 + c.digits[1] * 10 + c.digits[2]);
    ThreeDigits t;
    t.Enter(c.draws);
    auto& rig = t.rig;
    Bonus06Ctrl& s = *t.screen;
    ASSERT_TRUE(s.IsShown());
    EXPECT_FALSE(rig.ExitOn());
    EXPECT_EQ(s.txtBet->text, "10");
    EXPECT_EQ(s.txtBonus->text, "");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(t.Ball(i), "_BALL0_0") << i;
      EXPECT_FALSE(t.Spinning(i)) << i;
    }
    for (int id = 0; id < 4; ++id) {
      EXPECT_EQ(rig.Label(id)->text, "") << id;
      EXPECT_FALSE(rig.On(id)) << id;
    }
    EXPECT_EQ(rig.Label(4)->text, "GIRAR");
    EXPECT_TRUE(rig.On(4));

    const uint32_t wallet = rig.wallet.credit;
    const uint32_t unit = 10 * rig.result().bonusMultiplier;
    rig.Press(4);
    const double spun = rig.app.Time();
    EXPECT_FALSE(rig.On(4));
    EXPECT_EQ(rig.sounds, (Sounds{{6, 0}}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.Spinning(i)) << i;

    // The balls stop left to right, 15, 36 and 57 steps of 0.025 s after SPIN.
    std::array<double, 3> stopped{-1, -1, -1};
    double shown = -1;  // when the prize came
    while (rig.app.Time() - spun < 1.7) {
      rig.app.RunFrame(1.0f / 240);
      for (int i = 0; i < 3; ++i)
        if (stopped[size_t(i)] < 0 && !t.Spinning(i)) stopped[size_t(i)] = rig.app.Time() - spun;
      if (shown < 0 && !s.txtBonus->text.empty()) shown = rig.app.Time() - spun;
    }
    const std::array<double, 3> expected{15 * 0.025, 36 * 0.025, 57 * 0.025};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(stopped[size_t(i)], expected[size_t(i)], kDt) << i;
      EXPECT_EQ(t.Ball(i).substr(0, 6), "_BALL" + std::to_string(c.digits[size_t(i)])) << i;
    }
    EXPECT_NEAR(shown, 1.5, kDt);
    const uint32_t number = uint32_t(c.digits[0] * 100 + c.digits[1] * 10 + c.digits[2]);
    EXPECT_EQ(rig.result().bonusPrize, unit * number);
    EXPECT_EQ(s.txtBonus->text, std::to_string(unit * number));
    EXPECT_EQ(rig.sounds, (Sounds{{6, 0}, {6, 2}}));
    EXPECT_EQ(rig.data().state, SlotState::BET);
    EXPECT_EQ(rig.wallet.credit, wallet + unit * number);

    // Closed 3.9 s after SPIN; the game screen pays the hand and has its panel back.
    ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 3));
    EXPECT_NEAR(rig.app.Time() - spun, 3.9, kDt + 0.001);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_EQ(t.game.payments, std::vector<uint32_t>{rig.result().GetPrize()});
    EXPECT_TRUE(rig.ExitOn());
    rig.panel->OnButtonClick(4);
    EXPECT_EQ(rig.gamePresses, std::vector<int>{4});
    EXPECT_EQ(t.script.Remaining(), 0u);
  }
}

TEST(Bonus06Screen, DecorationsLoopAtFourSpeedsAndStoppedBallsTurn) {
  ThreeDigits t;
  t.Enter({10, 2, 5, 8});
  auto& rig = t.rig;
  Bonus06Ctrl& s = *t.screen;
  auto frame = [&](int k) {
    const Sprite& sp = s.gifs[size_t(k)]->sprite;
    return sp ? sp->name : std::string("<none>");
  };
  // Before SPIN: one step a frame (a frame is longer than the tick).
  for (int step = 1; step <= 40; ++step) {
    rig.app.RunFrame(0.03f);
    SCOPED_TRACE(step);
    EXPECT_EQ(frame(0), "_PLAYER_" + std::to_string(step / 4 % 8));
    EXPECT_EQ(frame(1), "_TACO_" + std::to_string(step / 6 % 8));
    EXPECT_EQ(frame(2), "_BALLS_" + std::to_string(step / 8 % 8));
    EXPECT_EQ(frame(3), "_MESA_" + std::to_string(step / 10 % 8));
  }
  rig.Press(4);
  ASSERT_TRUE(rig.app.RunUntil([&] { return !t.Spinning(2); }, 2));
  // A stopped ball cycles the six frames of its digit, four steps each.
  EXPECT_EQ(s.slotAnimeFrame[2], 0);
  for (int step = 0; step < 28; ++step) {
    rig.app.RunFrame(0.03f);
    EXPECT_EQ(t.Ball(2), "_BALL8_" + std::to_string(step / 4 % 6)) << step;
  }
}

TEST(Bonus06Screen, ARefusedPickStartsTheDelayAgainAndOthersAreIgnored) {
  ThreeDigits t;
  t.Enter({10, 1, 1, 1});
  auto& rig = t.rig;
  Bonus06Ctrl& s = *t.screen;
  rig.Press(4);
  rig.app.RunFor(2.0);
  const Sounds sounds = rig.sounds;
  const uint32_t prize = rig.result().bonusPrize;

  s.OnClickPick(7);  // not a button: nothing, the delay runs on
  rig.app.RunFor(0.5);
  s.OnClickPick(0);  // the bonus is over: refused, the full delay again
  const double refused = rig.app.Time();
  EXPECT_EQ(rig.sounds, sounds);
  EXPECT_EQ(rig.result().bonusPrize, prize);
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 5));
  EXPECT_NEAR(rig.app.Time() - refused, 3.9, kDt + 0.001);
  EXPECT_EQ(rig.ends, 1);
}

}  // namespace
}  // namespace fr::test
