// A hand that wins a bonus: the bonus screen takes the panel over, plays, hands the panel back,
// and the screen pays the line prize and the bonus prize; and the sounds the bonus screens ask
// for, by screen.

#include <string>
#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "game_screen_rig.h"

namespace fr::test {
namespace {

using BonusTest = GameScreenRig;

TEST_F(BonusTest, TheBoxPickIsPlayedOnItsScreenAndItsPrizeCountedIn) {
  for (const char* scene : {"GameEX", "GameSinuca"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    sound.Clear();
    log.Clear();
    if (std::string(scene) == "GameEX") {
      // Three of icon 2 from the left on the middle line start bonus 1; then the sena ball.
      ScriptThenFree({{{5, 6, 7, 8, 9}, {2, 2, 2, 6, 7}, {7, 8, 9, 5, 6}}}, {SenaMiss()});
    } else {
      // Three of icon 3 from the left on the middle line.
      ScriptThenFree({{{5, 6, 7, 8, 9}, {3, 3, 3, 6, 7}, {7, 8, 9, 5, 6}}});
    }
    Press(4);
    ASSERT_EQ(Data().state, SlotState::BONUS1);
    BonusCtrl* box = ctrl->bonus[0];
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return box->IsShown(); }, 10));
    EXPECT_EQ(Heard("loop sndBn1Music vol 0.1"), 1u);
    EXPECT_FALSE(ctrl->buttonsCtrl->btExit->GetButton()->interactable) << "no leaving mid-bonus";
    EXPECT_TRUE(ctrl->animating);
    // OPEN until the machine leaves the bonus; the cursor moves on to a closed box by itself.
    for (int opened = 0; Data().state == SlotState::BONUS1 && opened < 12; ++opened) {
      Press(4);
      app.RunFor(0.2);
    }
    ASSERT_EQ(Data().state, SlotState::BET);
    EXPECT_GE(Heard("play sndBn1Win vol 1") + Heard("play sndBn1Lose vol 1"), 1u);
    ASSERT_TRUE(app.RunUntil([&] { return !box->IsShown(); }, 5));
    EXPECT_TRUE(log.Contains("OnBonusEnd"));
    EXPECT_TRUE(ctrl->buttonsCtrl->btExit->GetButton()->interactable);

    const SlotResult& hand = *Machine().GetResult();
    EXPECT_GT(hand.bonusPrize, 0u);
    ASSERT_TRUE(RunHand(120));
    EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
    EXPECT_EQ(ctrl->txtPrize->text, std::to_string(hand.GetPrize()))
        << "the line prize and the bonus prize, counted in";
    EXPECT_EQ(Label(4), "JOGAR");
  }
}

TEST_F(BonusTest, ABonusThatLeadsIntoAnotherShowsItsScreenWithNoPaymentBetween) {
  Open("GameSinuca");
  ScriptThenFree({{{5, 6, 7, 8, 9}, {3, 3, 3, 6, 7}, {7, 8, 9, 5, 6}}});
  Press(4);
  ASSERT_TRUE(app.RunUntil([&] { return ctrl->bonus[0]->IsShown(); }, 10));
  sound.Clear();
  // As when the end box of bonus 2 leaves the machine in bonus 3.
  Data().state = SlotState::BONUS3;
  ctrl->OnBonusEnd();
  EXPECT_TRUE(ctrl->bonus[2]->IsShown());
  EXPECT_EQ(Heard("loop sndBn2Music vol 0.1"), 1u) << "bonus 3 plays bonus 2's music";
  EXPECT_EQ(Heard("loop sndPay vol 0.6"), 0u);
  EXPECT_TRUE(ctrl->animating);
  EXPECT_EQ(app.Routines().LiveCount(), 0u) << "no payment is running";
}

TEST_F(BonusTest, BonusSoundsPlayByScreenAndStopTheMusicWhenTheBonusIsOver) {
  struct Case {
    const char* scene;
    int bonus, code;
    SlotState state;  // the machine's state when the sound is asked for
    std::vector<std::string> heard;
  };
  using enum SlotState;
  const std::vector<Case> cases{
      {"GameClassic", 1, 1, BONUS1, {"play sndBn1Win vol 1"}},
      {"GameClassic", 2, 2, BET, {"play sndPay vol 1", "stop loop"}},
      {"GameEX", 4, 0, BET, {}},
      {"GameEX", 4, 2, BET, {"play sndPay vol 1", "stop loop"}},
      {"GameEX", 7, 0, BET, {"play sndBn3Win vol 1", "stop loop"}},
      {"GameEX", 7, 0, BONUS7, {"play sndBn3Win vol 1"}},
      {"GameEX", 6, 0, BET, {}},
      {"GameSinuca", 6, 0, BET, {"play sndBn6Hit1 vol 1"}},
      {"GameSinuca", 6, 2, BET, {"play sndBn6Hit2 vol 1", "stop loop"}},
      {"GameSinuca", 5, 1, BET, {"stop loop"}},  // no clip, the check still follows
      {"GameTurfe", 8, 0, BET, {"play turf.sndBn1Shot vol 1", "play turf.sndBn1Race vol 1"}},
      {"GameTurfe", 8, 4, BET, {"play turf.sndRolStop[0] vol 1"}},
      {"GameTurfe", 3, 1, BET, {"play turf.sndBn2WinBig vol 1"}},
  };
  for (const Case& c : cases) {
    Open(c.scene);
    Data().state = c.state;
    sound.Clear();
    ctrl->OnBonusSound(c.bonus, c.code);
    // The background music giving way to a bonus tune is the sound player's own business.
    std::vector<std::string> heard;
    for (const std::string& line : sound.Lines())
      if (line.find("sndMusic") == std::string::npos) heard.push_back(line);
    EXPECT_EQ(heard, c.heard) << c.scene << " " << c.bonus << " " << c.code;
    Data().state = BET;
  }
}

TEST_F(BonusTest, AStateWithoutABonusScreenIsPaidInsteadOfWaitingForever) {
  Open("GameTurfe");
  Script({{{0, 1, 2, 3, 5}, {4, 4, 4, 4, 2}, {1, 2, 3, 5, 6}}});
  Press(4);
  ASSERT_TRUE(RunHand());
  log.Clear();
  ctrl->animating = true;
  ctrl->GoToBonus(SlotState::BONUS5);  // the turf screen has none
  EXPECT_TRUE(log.Contains("GameTurfe/ctrl: no bonus screen for state BONUS5"));
  EXPECT_TRUE(RunHand());
  EXPECT_EQ(Label(4), "JOGAR");
}

}  // namespace
}  // namespace fr::test
