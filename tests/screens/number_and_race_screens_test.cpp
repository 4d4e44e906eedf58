// The tiger's number and the horse race on their game screens: the screens sit on the entries of
// their states, a hand that wins the bonus shows them, and the payment counts in what they won.

#include <string>
#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "bonus_screens/bonus_g04b08.h"
#include "bonus_screens/bonus_g2b07_ctrl.h"
#include "game_screen_rig.h"

namespace fr::test {
namespace {

using NumberAndRaceTest = GameScreenRig;

TEST_F(NumberAndRaceTest, EachStateItsMachineReachesHasItsOwnScreen) {
  struct Case {
    const char* scene;
    int entry;
    bool (*isTheScreen)(const BonusCtrl*);
  };
  const auto reveal = [](const BonusCtrl* s) {
    return dynamic_cast<const BonusG2B07Ctrl*>(s) != nullptr;
  };
  const auto race = [](const BonusCtrl* s) {
    return dynamic_cast<const BonusG04B08*>(s) != nullptr;
  };
  for (const Case& c :
       {Case{"GameEX", 6, reveal}, Case{"GameSinucaEX", 6, reveal}, Case{"GameTurfe", 7, race}}) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    EXPECT_TRUE(c.isTheScreen(ctrl->bonus[size_t(c.entry)]));
    EXPECT_FALSE(ctrl->bonus[size_t(c.entry)]->IsShown());
  }
}

TEST_F(NumberAndRaceTest, TheRaceIsRunOnTheTurfScreenAndItsPrizeCountedIn) {
  Open("GameTurfe");
  sound.Clear();
  // Three of icon 6 from the left on the middle line start the race.
  ScriptThenFree({{{0, 1, 2, 3, 5}, {6, 6, 6, 0, 2}, {1, 2, 3, 5, 4}}});
  Press(4);
  ASSERT_EQ(Data().state, SlotState::BONUS8);
  auto* race = dynamic_cast<BonusG04B08*>(ctrl->bonus[7]);
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(app.RunUntil([&] { return race->IsShown(); }, 15));
  EXPECT_FALSE(ctrl->buttonsCtrl->btExit->GetButton()->interactable);
  EXPECT_EQ(Label(2), "CAVALO\n3");

  // The horse of button 2 comes in fifth (the first pass draws 3 and up three times); the field
  // is shuffled by ten more draws.
  script.Push({4, 4, 4});
  for (int k = 0; k < 10; ++k) script.Push(0);
  const uint32_t wallet = Wallet().credit;
  const int32_t prize = Data().bonusValuesRand[4];
  Press(2);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(race->horseFinish[2], 4);
  EXPECT_EQ(Wallet().credit, wallet + uint32_t(prize));
  ASSERT_TRUE(app.RunUntil([&] { return !race->IsShown(); }, 25));
  for (const char* clip : {"play turf.sndBn1Shot vol 1", "play turf.sndBn1Race vol 1",
                           "play turf.sndBn1Picture vol 1", "play turf.sndBn1Lose vol 1"})
    EXPECT_EQ(Heard(clip), 1u) << clip;
  EXPECT_EQ(Data().state, SlotState::BET);

  const SlotResult& hand = *Machine().GetResult();
  EXPECT_EQ(hand.bonusPrize, uint32_t(prize));
  ASSERT_TRUE(RunHand(60));
  EXPECT_EQ(ctrl->txtPrize->text, std::to_string(hand.GetPrize()));
  EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
  EXPECT_TRUE(ctrl->buttonsCtrl->btExit->GetButton()->interactable);
}

TEST_F(NumberAndRaceTest, TheTigersNumberIsRevealedOnTheJungleScreenAndCountedIn) {
  Open("GameEX");
  sound.Clear();
  // Three of icon 4 from the left on the middle line start bonus 7; then the sena ball.
  ScriptThenFree({{{5, 6, 7, 8, 9}, {4, 4, 4, 6, 7}, {7, 8, 9, 5, 6}}}, {SenaMiss()});
  Press(4);
  ASSERT_EQ(Data().state, SlotState::BONUS7);
  ASSERT_EQ(Machine().GetResult()->bonusMultiplier, 1u);
  auto* reveal = dynamic_cast<BonusG2B07Ctrl*>(ctrl->bonus[6]);
  ASSERT_NE(reveal, nullptr);
  ASSERT_TRUE(app.RunUntil([&] { return reveal->IsShown(); }, 15));
  EXPECT_EQ(Heard("loop sndBn5Music vol 0.15"), 1u);
  EXPECT_EQ(Label(4), "REVELAR");

  script.Push({23});  // (23 x 10 + 50) + 50 = 330
  Press(4);
  EXPECT_EQ(Data().bonusValues[0], 330);
  ASSERT_TRUE(app.RunUntil([&] { return !reveal->IsShown(); }, 10));
  EXPECT_EQ(reveal->txtBonus->text, std::to_string(330 * Data().bet));

  const SlotResult& hand = *Machine().GetResult();
  ASSERT_TRUE(RunHand(60));
  EXPECT_EQ(ctrl->txtPrize->text, std::to_string(hand.GetPrize()));
  EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
}

}  // namespace
}  // namespace fr::test
