// The screens and the save: a bonus left open when the game stopped goes on when its screen
// opens again, and while the save cannot commit the screen says so and plays no hand.

#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "game_screen_rig.h"

namespace fr::test {
namespace {

using SaveTest = GameScreenRig;

TEST_F(SaveTest, ABonusLeftOpenIsShownAgainAndItsHandPaidAtItsEnd) {
  Open("GameEX");
  // Three of icon 2 from the left on the middle line start bonus 1.
  ScriptThenFree({{{5, 6, 7, 8, 9}, {2, 2, 2, 6, 7}, {7, 8, 9, 5, 6}}}, {SenaMiss()});
  Press(4);
  ASSERT_EQ(Data().state, SlotState::BONUS1);
  const uint32_t linePrize = Machine().GetResult()->GetSlotPrize();
  random.SetSource(nullptr);

  // The game stops in the bonus and starts again on the same save.
  DontDestroy::ResetForTests();
  {
    App restarted(log);
    ASSERT_TRUE(restarted.LoadScene("GameEX"));
    auto* screen = restarted.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    ASSERT_NE(screen, nullptr);
    restarted.RunFrame(kDt);
    SlotMachine& machine = *screen->slot;
    ASSERT_EQ(machine.GetData().state, SlotState::BONUS1) << "the bonus was restored";
    BonusCtrl* box = screen->bonus[0];
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShown()) << "its screen opens with the game screen";
    EXPECT_TRUE(screen->animating);
    for (int opened = 0; machine.GetData().state == SlotState::BONUS1 && opened < 12; ++opened) {
      screen->buttonsCtrl->OnButtonClick(4);  // OPEN
      restarted.RunFor(0.2);
    }
    ASSERT_EQ(machine.GetData().state, SlotState::BET);
    ASSERT_TRUE(restarted.RunUntil([&] { return !screen->animating; }, 120));
    const SlotResult& hand = *machine.GetResult();
    EXPECT_EQ(hand.GetSlotPrize(), linePrize) << "the restored hand";
    EXPECT_EQ(screen->txtPrize->text, std::to_string(hand.GetPrize()));
    EXPECT_EQ(screen->txtCredit->text, std::to_string(machine.GetCredit()));
  }
}

TEST_F(SaveTest, WhileTheSaveCannotCommitTheScreenSaysSoAndPlaysNoHand) {
  Open("GameSinuca");
  EXPECT_EQ(ctrl->txtSaveNotice->text, "");
  store.failing = true;
  // A hand whose own save fails is played; from then on no hand is.
  Script({{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}});
  Press(4);
  ASSERT_TRUE(RunHand());
  EXPECT_TRUE(Machine().SaveFailing());
  EXPECT_NE(ctrl->txtSaveNotice->text, "") << "the player is told";
  EXPECT_EQ(ctrl->txtSaveNotice->text.find('|'), std::string::npos) << "in one language";
  const int64_t hands = Data().hands;
  Press(4);
  EXPECT_FALSE(ctrl->animating);
  EXPECT_EQ(Data().hands, hands);

  store.failing = false;  // space again: the next press saves first, then plays
  Script({{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}});
  Press(4);
  EXPECT_EQ(Data().hands, hands + 1);
  app.RunFrame(kDt);
  EXPECT_EQ(ctrl->txtSaveNotice->text, "");
  EXPECT_TRUE(RunHand());
}

}  // namespace
}  // namespace fr::test
