// The five-item picks, the horse pick, the wheels and the dice on their game screens: each bonus
// list holds them where its machine can reach them, a hand that wins one shows it, the player
// plays it with the panel, and the payment counts the line prize and the bonus prize in; bonus
// 2's end box goes on to the bonus-3 screen with no payment between.

#include <string>
#include <vector>

#include "bonus_screens/bonus_g2b02_ctrl.h"
#include "bonus_screens/bonus_g2b03_ctrl.h"
#include "bonus_screens/bonus_g2b04_ctrl.h"
#include "bonus_screens/bonus_g2b05_ctrl.h"
#include "bonus_screens/bonus_g3b02_ctrl.h"
#include "bonus_screens/bonus_g3b03_ctrl.h"
#include "bonus_screens/bonus_g3b04_ctrl.h"
#include "bonus_screens/bonus_g3b05_ctrl.h"
#include "bonus_screens/bonus_g4b02_ctrl.h"
#include "game_screen_rig.h"

namespace fr::test {
namespace {

using PickScreensTest = GameScreenRig;

template <class T>
bool Is(BonusCtrl* b) {
  return dynamic_cast<T*>(b) != nullptr;
}

TEST_F(PickScreensTest, EachBonusListHoldsThePickWheelAndDiceScreensOfItsMachine) {
  // Entries 1 to 4 serve bonuses 2 to 5.
  for (const char* scene : {"GameEX", "GameSinucaEX"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    EXPECT_TRUE(Is<BonusG2B02Ctrl>(ctrl->bonus[1]));
    EXPECT_TRUE(Is<BonusG2B03Ctrl>(ctrl->bonus[2]));
    EXPECT_TRUE(Is<BonusG2B04Ctrl>(ctrl->bonus[3]));
    EXPECT_TRUE(Is<BonusG2B05Ctrl>(ctrl->bonus[4]));
  }
  Open("GameSinuca");
  EXPECT_TRUE(Is<BonusG3B02Ctrl>(ctrl->bonus[1]));
  EXPECT_TRUE(Is<BonusG3B03Ctrl>(ctrl->bonus[2]));
  EXPECT_TRUE(Is<BonusG3B04Ctrl>(ctrl->bonus[3]));
  EXPECT_TRUE(Is<BonusG3B05Ctrl>(ctrl->bonus[4]));
  Open("GameTurfe");
  EXPECT_TRUE(Is<BonusG4B02Ctrl>(ctrl->bonus[2]));
  for (int k : {0, 1, 3, 4, 5, 6, 8, 9}) EXPECT_FALSE(Is<BonusG4B02Ctrl>(ctrl->bonus[size_t(k)]));
  // Every entry a screen's list fills has its screen: no state the machine reaches is left
  // without one.
  for (const char* scene : {"GameClassic", "GameEX", "GameSinucaEX", "GameSinuca", "GameTurfe"}) {
    Open(scene);
    for (const BonusScreenSlot& slot : ctrl->profile.bonusScreens)
      EXPECT_NE(ctrl->bonus[size_t(slot.entry)], nullptr) << scene << " entry " << slot.entry;
  }
  // Every one of them was found in its tree: no missing child in the log.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(" has no "), std::string::npos);
}

TEST_F(PickScreensTest, AWonBonusIsPlayedOnItsScreenAndItsPrizeCountedIn) {
  struct Case {
    const char* scene;
    Rows rows;
    bool sena;  // the machine draws a sena ball after the reels
    SlotState state;
    int press;  // -1: a prize item of the five
    std::vector<std::string> heard;
  };
  using enum SlotState;
  const std::vector<Case> cases{
      // Three of icon 3 from the left on the middle line: the frogs.
      {"GameEX",
       {{{5, 6, 7, 8, 9}, {3, 3, 3, 6, 7}, {7, 8, 9, 5, 6}}},
       true,
       BONUS2,
       -1,
       {"play sndBn2Win vol 1", "play sndPay vol 1"}},
      // Three of icon 1: the wheel; STOP. Its STOP is silent, its rest pays.
      {"GameEX",
       {{{5, 6, 7, 8, 9}, {1, 1, 1, 6, 7}, {7, 8, 9, 5, 6}}},
       true,
       BONUS4,
       4,
       {"play sndPay vol 1"}},
      // Three of icon 4 on the Halloween machine: the cauldrons.
      {"GameSinuca",
       {{{5, 6, 7, 8, 9}, {4, 4, 4, 6, 7}, {7, 8, 9, 5, 6}}},
       false,
       BONUS2,
       -1,
       {"play sndBn2Win vol 1", "play sndPay vol 1"}},
      // Five of icon 1 on the turf machine: the horse pick.
      {"GameTurfe",
       {{{0, 2, 3, 5, 6}, {1, 1, 1, 1, 1}, {2, 3, 5, 6, 0}}},
       false,
       BONUS3,
       1,
       {"play turf.sndBn2Open vol 1", "play turf.sndBn2WinBig vol 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + SlotStateName(c.state));
    Open(c.scene);
    if (c.sena)
      ScriptThenFree(c.rows, {SenaMiss()});
    else
      ScriptThenFree(c.rows);
    Press(4);
    ASSERT_EQ(Data().state, c.state);
    BonusCtrl* screen = ctrl->bonus[size_t(int(c.state) - int(BONUS1))];
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return screen->IsShown(); }, 10));
    EXPECT_FALSE(ctrl->buttonsCtrl->btExit->GetButton()->interactable);
    int press = c.press;
    for (int i = 0; press < 0 && i < 5; ++i)
      if (Data().bonusValuesRand[size_t(i)] >= 1) press = i;
    sound.Clear();
    Press(press);
    EXPECT_EQ(Data().state, BET);
    ASSERT_TRUE(app.RunUntil([&] { return !screen->IsShown(); }, 6));
    std::vector<std::string> heard;
    for (const std::string& line : sound.Lines())
      if (line.rfind("play ", 0) == 0) heard.push_back(line);
    EXPECT_EQ(heard, c.heard);

    const SlotResult& hand = *Machine().GetResult();
    EXPECT_GT(hand.bonusPrize, 0u);
    ASSERT_TRUE(RunHand(120));
    EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
    EXPECT_EQ(ctrl->txtPrize->text, std::to_string(hand.GetPrize()));
    EXPECT_EQ(Label(4), "JOGAR");
    EXPECT_TRUE(ctrl->buttonsCtrl->btExit->GetButton()->interactable);
  }
}

TEST_F(PickScreensTest, TheEndBoxGoesOnToTheBonusThreeScreenWithNoPaymentBetween) {
  struct Case {
    const char* scene;
    Rows rows;
    bool sena;
  };
  const Case cases[] = {
      {"GameEX", {{{5, 6, 7, 8, 9}, {3, 3, 3, 6, 7}, {7, 8, 9, 5, 6}}}, true},
      {"GameSinuca", {{{5, 6, 7, 8, 9}, {4, 4, 4, 6, 7}, {7, 8, 9, 5, 6}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    if (c.sena)
      ScriptThenFree(c.rows, {SenaMiss()});
    else
      ScriptThenFree(c.rows);
    Press(4);
    ASSERT_EQ(Data().state, SlotState::BONUS2);
    BonusCtrl* bonus2 = ctrl->bonus[1];
    BonusCtrl* bonus3 = ctrl->bonus[2];
    ASSERT_TRUE(app.RunUntil([&] { return bonus2->IsShown(); }, 10));
    int endBox = 0;
    while (endBox < 5 && Data().bonusValuesRand[size_t(endBox)] != -1) ++endBox;
    ASSERT_LT(endBox, 5);
    const uint32_t wallet = Wallet().credit;
    const std::string credit = ctrl->txtCredit->text;
    sound.Clear();
    Press(endBox);
    EXPECT_EQ(Data().state, SlotState::BONUS3);
    EXPECT_EQ(Wallet().credit, wallet);

    // The bonus-3 screen comes straight after the bonus-2 screen: the panel passes from one to
    // the other, nothing is counted in, the exit stays off.
    ASSERT_TRUE(app.RunUntil([&] { return !bonus2->IsShown(); }, 5));
    EXPECT_TRUE(bonus3->IsShown());
    EXPECT_TRUE(ctrl->animating);
    EXPECT_EQ(Heard("loop sndPay vol 0.6"), 0u);
    EXPECT_EQ(Heard("loop sndBn2Music vol 0.1"), 1u);
    EXPECT_EQ(ctrl->txtCredit->text, credit);
    EXPECT_FALSE(ctrl->buttonsCtrl->btExit->GetButton()->interactable);
    EXPECT_TRUE(Pressable(2));

    Press(2);
    EXPECT_EQ(Data().state, SlotState::BET);
    const SlotResult& hand = *Machine().GetResult();
    EXPECT_GT(hand.bonusPrize, 0u);
    EXPECT_EQ(Wallet().credit, wallet + hand.bonusPrize);
    ASSERT_TRUE(app.RunUntil([&] { return !bonus3->IsShown(); }, 5));
    // One payment, of the line prize and what bonus 3 paid.
    ASSERT_TRUE(RunHand(120));
    EXPECT_EQ(Heard("loop sndPay vol 0.6"), 1u);
    EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
    EXPECT_EQ(ctrl->txtPrize->text, std::to_string(hand.GetPrize()));
    EXPECT_EQ(Label(4), "JOGAR");
  }
}

}  // namespace
}  // namespace fr::test
