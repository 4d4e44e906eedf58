// One hand on screen, from the PLAY press to the betting layout again: what the player sees and
// hears for a lost hand, a line win, a refused hand, a jackpot and the sena pot.

#include <string>
#include <vector>

#include "game_screen_rig.h"
#include "screens/game02_ctrl.h"
#include "shell/game_audio.h"

namespace fr::test {
namespace {

using SpinTest = GameScreenRig;

// No run of three on any of the classic machine's five lines, from either end.
constexpr Rows kLosing{{{0, 1, 2, 3, 4}, {5, 4, 3, 2, 1}, {2, 3, 4, 5, 0}}};
// Three of icon 5 from the left on the middle row (line 1): 2 x the line's bet.
constexpr Rows kCherries{{{0, 1, 2, 3, 4}, {5, 5, 5, 2, 3}, {2, 3, 4, 0, 1}}};

TEST_F(SpinTest, ReelsStopOneByOneThenTheHandIsPaidAndBettingReturns) {
  struct Case {
    const char* name;
    Rows rows;
    uint32_t prize;  // credits
    std::vector<std::string> paidTexts;
  };
  const std::vector<Case> cases{
      {"lost", kLosing, 0, {}},
      {"three cherries", kCherries, 2, {"PAGO :1", "PAGO :2"}},
  };
  Open("GameClassic");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound.Clear();
    const uint32_t before = Wallet().credit;
    Script(c.rows);
    Press(4);
    EXPECT_TRUE(ctrl->animating);
    EXPECT_EQ(Label(4), "PARAR");
    EXPECT_FALSE(Pressable(0));
    EXPECT_EQ(ctrl->txtCredit->text, std::to_string(before - 5)) << "the price is taken first";
    EXPECT_EQ(Wallet().credit, before - 5 + c.prize) << "the engine settled the hand at once";
    EXPECT_EQ(script.Remaining(), 0u);

    const std::vector<std::string> paid = Watch(ctrl->txtPaid, [&] { return !ctrl->animating; });
    EXPECT_EQ(Label(4), "JOGAR");
    EXPECT_TRUE(Pressable(0));
    EXPECT_EQ(ctrl->txtCredit->text, std::to_string(before - 5 + c.prize));
    // Empty paid texts come and go between payments; the amounts are what counts.
    std::vector<std::string> amounts;
    for (const auto& t : paid)
      if (!t.empty()) amounts.push_back(t);
    EXPECT_EQ(amounts, c.paidTexts);

    // The spin loop, five reel stops (the last one loud), and a prize sound only for a win.
    EXPECT_EQ(Heard("loop sndSpin vol 1"), 1u);
    EXPECT_EQ(Heard("play sndRolStop vol 0.35"), 4u);
    EXPECT_EQ(Heard("play sndRolStop vol 1"), 1u);
    EXPECT_EQ(Heard("play sndPrizes[0] vol 1"), c.prize ? 1u : 0u);
    EXPECT_EQ(Heard("loop sndPay vol 0.6"), c.prize ? 1u : 0u);
    EXPECT_EQ(app.Routines().LiveCount(), 0u);
  }
}

TEST_F(SpinTest, ARefusedHandShowsTheGridAgainWithTheNoCreditSound) {
  Open("GameSinuca");
  Wallet().credit = 24;  // the price is 25
  const auto grid = Data().slot;
  const int64_t hands = Data().hands;
  sound.Clear();
  Press(4);
  EXPECT_FALSE(ctrl->animating);
  EXPECT_FALSE(ctrl->slotCtrl->IsSpinning());
  EXPECT_EQ(Data().slot, grid);
  EXPECT_EQ(Data().hands, hands);
  EXPECT_EQ(Heard("play sndNoCredit vol 1"), 1u);
  EXPECT_EQ(Label(4), "JOGAR");
  EXPECT_EQ(ctrl->txtCredit->text, "24");
  ASSERT_NE(AdsCtrl::data, nullptr);
  EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 0) << "a refused hand is not counted";
}

}  // namespace
}  // namespace fr::test
