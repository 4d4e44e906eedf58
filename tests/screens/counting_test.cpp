// The sena pot and the jackpot counted into the credit display, and the payment of a hand.

#include <string>
#include <vector>

#include "game_screen_rig.h"
#include "screens/game01_ctrl.h"
#include "screens/game02_ctrl.h"

namespace fr::test {
namespace {

using CountingTest = GameScreenRig;

// The steps by which the credit text grew while the banner was shown.
std::vector<int64_t> Moves(const std::vector<std::string>& credits, int64_t from) {
  std::vector<int64_t> moves;
  for (const auto& c : credits) {
    const int64_t now = std::stoll(c);
    moves.push_back(now - from);
    from = now;
  }
  return moves;
}

// Five sevens on the middle row; nothing else pays on the classic machine.
constexpr Rows kSevens{{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {2, 3, 4, 5, 1}}};

TEST_F(CountingTest, AJackpotAndASenaPotAreCountedInStepsThatGrow) {
  struct Case {
    const char* name;
    const char* scene;
    std::vector<int64_t> moves;
    const char* title;  // the banner's title; "" where the screen leaves it as built
    const char* sound;  // heard when the banner opens
  };
  std::vector<int64_t> sena(52, 1);
  sena.insert(sena.end(), {4, 4});
  const std::vector<Case> cases{
      {"jackpot of 10 on the classic screen", "GameClassic", {7, 3}, "", "sndBnJackpotWin"},
      {"sena pot of 60", "GameEX", sena, "SENA", "sndSenaWin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.scene);
    if (std::string(c.scene) == "GameClassic") {
      Press(1);                  // bet max opens the jackpot
      Data().lineBet.fill(1);    // a short payment afterwards
      Data().jackpot[0] = 1000;  // hundredths: 10 credits
      Script(kSevens);
    } else {
      // Five numbers marked; the ball hits the sixth, and the difficulty draw lets it count.
      Data().senaNumber = {11, 22, 33, 44, 55, 66};
      Data().senaMask = 0b011111;
      Data().senaValue = 6000;
      Script({{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}},
             {65, 99, /* six new numbers */ 0, 1, 2, 3, 4, 5});
    }
    Press(4);
    const uint32_t start = Data().creditNoPrize;
    app.RunUntil([&] { return ctrl->jackpotWinObj->ActiveSelf(); }, 5);
    ASSERT_TRUE(ctrl->jackpotWinObj->ActiveSelf());
    EXPECT_EQ(Heard("play " + std::string(c.sound) + " vol 1"), 1u);
    if (*c.title) {
      EXPECT_EQ(ctrl->txtJackpotWinLabel->text, c.title);
    }
    const std::vector<std::string> credits =
        Watch(ctrl->txtCredit, [&] { return !ctrl->jackpotWinObj->ActiveSelf(); });
    EXPECT_EQ(Moves(credits, start), c.moves);
    EXPECT_EQ(ctrl->txtJackpotWin->text, "0,00");
    EXPECT_TRUE(RunHand());
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // The pot starts again from its minimum at once; the six new numbers show from the next press.
  auto* g02 = dynamic_cast<Game02Ctrl*>(ctrl);
  ASSERT_NE(g02, nullptr);
  EXPECT_EQ(g02->txtSena->text, "200,00");
  EXPECT_EQ(g02->txtSenaNum[5]->text, "66");
  Press(2);
  EXPECT_EQ(g02->txtSenaNum[0]->text, "1");
  EXPECT_EQ(g02->txtSenaNum[5]->text, "6");
}

TEST_F(CountingTest, AJackpotComboWhileTheJackpotIsClosedPaysTheLineOnly) {
  Open("GameClassic");  // bet 1: the jackpot is closed
  const uint32_t jackpot = Data().jackpot[0];
  Script(kSevens);
  Press(4);
  bool banner = false;
  while (ctrl->animating && app.Time() < 10) {
    app.RunFrame(kDt);
    banner |= ctrl->jackpotWinObj->ActiveSelf();
    if (Pressable(4) && Label(4) == "PAGAR") Press(4);  // take the line prize at once
  }
  EXPECT_FALSE(banner) << "no banner announces a jackpot of nothing";
  EXPECT_EQ(Machine().GetResult()->jackpotPrizeId, 1u);
  EXPECT_EQ(Machine().GetResult()->jackpotPrize, 0u);
  EXPECT_EQ(Data().jackpot[0], jackpot);
  EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
}

TEST_F(CountingTest, AJackpotCountsOnFromTheCreditTheSenaLeft) {
  Open("GameEX");
  Press(1);                  // bet 10 on all lines: the jackpots open
  Data().jackpot[0] = 2000;  // 20 credits
  Data().senaNumber = {11, 22, 33, 44, 55, 66};
  Data().senaMask = 0b011111;
  Data().senaValue = 500;  // 5 credits
  // Five of icon 0 on the middle line; the sena ball hits the sixth number.
  Script({{{5, 6, 7, 8, 9}, {0, 0, 0, 0, 0}, {6, 7, 8, 9, 5}}}, {65, 99, 0, 1, 2, 3, 4, 5});
  Press(4);
  const uint32_t start = Data().creditNoPrize;
  std::vector<std::string> credits;
  std::string last = ctrl->txtCredit->text;
  while (Label(4) != "PAGAR" || ctrl->jackpotWinObj->ActiveSelf()) {
    ASSERT_LT(app.Time(), 20);
    app.RunFrame(kDt);
    if (ctrl->jackpotWinObj->ActiveSelf() && ctrl->txtCredit->text != last)
      credits.push_back(last = ctrl->txtCredit->text);
  }
  ASSERT_FALSE(credits.empty());
  // The sena's 5 in ones, then the jackpot's 20 as 7, 10 and 3, without falling back between.
  EXPECT_EQ(Moves(credits, start), (std::vector<int64_t>{1, 1, 1, 1, 1, 7, 10, 3}));
  Press(4);
  EXPECT_TRUE(RunHand());
}

TEST_F(CountingTest, PayStaysOffForFortyStepsThenAPressCountsTheRestAtOnce) {
  Open("GameClassic");
  Press(1);
  Data().lineBet.fill(1);
  Data().jackpot[0] = 500'000;  // 5000 credits: more than forty steps
  Script(kSevens);
  Press(4);
  app.RunUntil([&] { return ctrl->jackpotWinObj->ActiveSelf(); }, 5);
  EXPECT_EQ(Label(4), "AGUARDE");
  const uint32_t start = Data().creditNoPrize;
  int moves = 0;
  std::string last = ctrl->txtCredit->text;
  while (moves < 40 && app.Time() < 60) {
    app.RunFrame(kDt);
    if (ctrl->txtCredit->text == last) continue;
    last = ctrl->txtCredit->text;
    ++moves;
    EXPECT_FALSE(Pressable(4)) << "move " << moves;
  }
  // After the fortieth move's wait the pay layout comes back.
  app.RunUntil([&] { return Pressable(4); }, 1);
  EXPECT_EQ(Label(4), "PAGAR");
  EXPECT_EQ(ctrl->jackpotFrames, 40);
  Press(4);
  app.RunUntil([&] { return ctrl->txtJackpotWin->text == "0,00"; }, 1);
  EXPECT_EQ(ctrl->txtCredit->text, std::to_string(start + 5000));
  // Move 41 was on its way when PAY came back; the move after the press takes all the rest.
  EXPECT_EQ(ctrl->jackpotFrames, 41);
  EXPECT_TRUE(RunHand());
}

TEST_F(CountingTest, APaymentMovesOneBetOfCreditsPerStep) {
  auto& screen = Open<Game01Ctrl>("GameClassic");
  Press(1);               // bet 10
  Data().lineBet[0] = 5;  // the middle line plays 5
  // Three oranges (5 x the line's bet) on the middle line.
  Script({{{0, 1, 2, 3, 5}, {4, 4, 4, 1, 2}, {5, 3, 2, 0, 1}}});
  Press(4);
  app.RunUntil([&] { return ctrl->txtPaid->text != ""; }, 10);
  std::vector<std::string> paid{ctrl->txtPaid->text};
  std::vector<std::string> left{ctrl->txtPrize->text};
  while (ctrl->animating && app.Time() < 20) {
    app.RunFrame(kDt);
    if (ctrl->txtPaid->text != paid.back()) {
      paid.push_back(ctrl->txtPaid->text);
      left.push_back(ctrl->txtPrize->text);
    }
  }
  EXPECT_EQ(paid, (std::vector<std::string>{"PAGO :10", "PAGO :20", "PAGO :25"}));
  EXPECT_EQ(left, (std::vector<std::string>{"15", "5", "0"})) << "the classic prize counts down";
  EXPECT_EQ(screen.txtCredit->text, std::to_string(Wallet().credit));
  EXPECT_EQ(Heard("stop loop"), 2u) << "the spin loop at the last reel, the pay loop at the end";
}

}  // namespace
}  // namespace fr::test
