// One hand on screen, from the PLAY press to the betting layout again: what the player sees and
// hears for a lost hand, a line win, a refused hand, a jackpot and the sena pot.

#include <string>
#include <vector>

#include "game_screen_rig.h"
#include "screens/game02_ctrl.h"
#include "screens/game04_ctrl.h"
#include "shell/game_audio.h"
#include "shell/resources_ctrl.h"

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
    // The screen's sequences are over (the look's motion around them may still be finishing).
    std::vector<std::string> live = app.Routines().Live();
    std::erase_if(live, [](const std::string& r) { return r.find("/look)") != r.npos; });
    EXPECT_TRUE(live.empty()) << live.front();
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

namespace fr::test {
namespace {

using TurfTest = GameScreenRig;

TEST_F(TurfTest, TheMessageLineBlinksWhileWaitingAndTellsTheHand) {
  auto& turf = Open<Game04Ctrl>("GameTurfe");
  // The first frame flips the construction's "on" to off: PRESS TABLE first, then PRESS PLAY.
  EXPECT_EQ(turf.txtMessage->text, "APERTE TABELA");
  app.RunFor(1.55);
  EXPECT_EQ(turf.txtMessage->text, "APERTE JOGAR");
  EXPECT_EQ(turf.txtMessage->color, (Color{0, 1, 0, 1}));
  // Four horses' heads (icon 4) from the left on the middle line: 15.
  Script({{{0, 1, 2, 3, 5}, {4, 4, 4, 4, 2}, {1, 2, 3, 5, 6}}});
  Press(4);
  EXPECT_EQ(turf.txtMessage->text, "BOA SORTE!");
  // The sequence sees the reels stopped at its next look (every 0.05 s), then the line redraws.
  app.RunUntil([&] { return !ctrl->slotCtrl->IsSpinning(); }, 5);
  app.RunFor(0.1);
  EXPECT_EQ(turf.txtMessage->text, "CRÉDITOS 15");
  EXPECT_EQ(Heard("play turf.sndPrizes[11] vol 1"), 1u) << "four of icon 4: 7 + 4";
  EXPECT_TRUE(RunHand());
  app.RunFrame(kDt);
  EXPECT_EQ(turf.txtMessage->text, "APERTE JOGAR") << "betting again starts with PRESS PLAY";
}

TEST_F(TurfTest, UnderFastStopTheFirstThreeReelsStopSilently) {
  Open("GameTurfe");
  Script({{{0, 1, 2, 3, 5}, {4, 5, 6, 0, 2}, {1, 2, 3, 5, 6}}});
  Press(4);
  sound.Clear();
  Press(4);  // while the reels spin: a fast stop
  EXPECT_TRUE(ctrl->slotCtrl->IsFastStop());
  EXPECT_EQ(Heard("play sndMenuButton vol 1"), 1u);
  app.RunUntil([&] { return !ctrl->slotCtrl->IsSpinning(); }, 3);
  EXPECT_EQ(Heard("play turf.sndRolStop[0] vol 0.35"), 1u) << "reel 3 only";
  EXPECT_EQ(Heard("play turf.sndRolStop[0] vol 1"), 1u) << "reel 4";
  EXPECT_TRUE(RunHand());
}

TEST_F(TurfTest, ThePrizeSoundFollowsTheLongestWinningRunAndItsSymbol) {
  struct LineWin {
    int line, icon, count;
  };
  struct Case {
    std::vector<LineWin> wins;
    int sound;
  };
  const std::vector<Case> cases{
      {{}, 19},
      {{{0, 3, 5}}, 3},
      {{{0, 3, 4}}, 10},
      {{{0, 6, 3}}, 20},
      {{{0, 2, 3}, {1, 5, 3}}, 19},  // the larger icon of equal runs: 14 + 5
      {{{0, 2, 4}, {1, 5, 3}}, 9},
      {{{2, 1, 5}}, 19},  // a line not played
  };
  for (const Case& c : cases) {
    SlotResult r;
    r.Clear();
    r.betLines = 2;
    for (const LineWin& w : c.wins) r.AddPrize(w.line, 0, uint8_t(w.icon), uint8_t(w.count), 1, 1);
    EXPECT_EQ(Game04Ctrl::getSoundId(r), c.sound) << c.sound;
  }
}

using SenaPanelTest = GameScreenRig;

TEST_F(SenaPanelTest, ANewlyMarkedNumberBlinksAndTheClosedBallShowsBelowTheBet) {
  auto& screen = Open<Game02Ctrl>("GameEX");
  const ResourceGame2& sprites = *DontDestroy::instanceOfThis->resources->game02;
  Data().senaNumber = {11, 22, 33, 44, 55, 66};
  Data().senaMask = 0b000001;
  Data().senaValue = 123456;
  screen.UpdateDisplay();
  EXPECT_EQ(screen.txtSena->text, "12,34");
  EXPECT_EQ(screen.senaNum[0]->color, Color::Black()) << "marked";
  EXPECT_EQ(screen.txtSenaNum[0]->color, Color::White());
  EXPECT_EQ(screen.senaNum[1]->color, Color::White()) << "open";
  EXPECT_EQ(screen.txtSenaNum[2]->text, "33");

  // The ball hits number 33 (position 2) and the difficulty draw lets it count.
  Script({{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}}, {32, 99});
  Press(4);
  EXPECT_EQ(screen.senaBall->sprite, sprites.senaBall[0]) << "turning while the reels spin";
  ASSERT_TRUE(app.RunUntil([&] { return screen.senaBall->sprite == sprites.senaBall[33]; }, 5));
  EXPECT_EQ(Heard("play sndSenaChange vol 1"), 1u);
  std::vector<Color> blink;
  for (int i = 0; i < 42; ++i) {
    if (blink.empty() || !(blink.back() == screen.senaNum[2]->color))
      blink.push_back(screen.senaNum[2]->color);
    app.RunFrame(kDt);
  }
  const Color red{1, 0, 0, 1};
  EXPECT_EQ(blink,
            (std::vector<Color>{red, Color::Black(), red, Color::Black(), red, Color::Black()}));
  EXPECT_TRUE(RunHand());

  // Fewer than all the lines: the player does not take part, whatever ball was drawn.
  Press(3);
  EXPECT_EQ(Data().lines, 1);
  EXPECT_EQ(screen.senaBall->sprite, sprites.senaBall[91]);
}

}  // namespace
}  // namespace fr::test
