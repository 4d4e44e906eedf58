// The stand-in screen plays every bonus that has no screen of its own to its end, through the
// frame, so no hand leaves the game screen stuck.
#include "bonus_screens/bonus_stand_in_ctrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bonus_rig.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "scenes/bonus_layouts.h"

namespace fr::test {
namespace {

struct Case {
  const char* name;
  SlotState state;
  int rounds;  // screens shown: 2 when bonus 2 leads into bonus 3
};

template <class Machine>
void PlayThrough(const char* gameID, int game, const Case& c) {
  SCOPED_TRACE(std::string(gameID) + ": " + c.name);
  BonusRig<Machine> rig(gameID, 11);
  BonusStandInCtrl& screen = BuildStandInScreen(*rig.holder, game);
  rig.Init(screen);
  // The game screen's end callback: a bonus that goes on is shown again.
  rig.onEnd = [&] {
    if (rig.data().state != SlotState::BET) screen.ShowScreen();
  };
  std::function<bool()> also;
  if (c.rounds == 2)  // the automatic pick of bonus 2 takes item hands mod 5: the end box
    also = [&] { return rig.data().bonusValuesRand[size_t(rig.data().hands % 5)] < 1; };
  ASSERT_TRUE(rig.PlayUntil(c.state, also));
  const uint32_t wallet = rig.wallet.credit;
  const int bonus = int(c.state) - 10;

  screen.ShowScreen();
  rig.app.RunFrame(kDt);
  EXPECT_EQ(screen.txtTitle->text, "BÔNUS " + std::to_string(bonus));
  EXPECT_EQ(rig.Label(4)->text, "JOGAR");
  for (int id = 0; id < 5; ++id) EXPECT_EQ(rig.On(id), id == 4) << id;
  EXPECT_FALSE(rig.ExitOn());

  for (int round = 1; round <= c.rounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(screen.IsShown());
    rig.Press(4);
    EXPECT_FALSE(rig.On(4));
    rig.Press(4);  // off now: one press plays the bonus once
    rig.app.RunFor(1.0);
    EXPECT_EQ(screen.txtMessage->text, round < c.rounds ? "VAMOS AO BÔNUS 3!" : "VOCÊ GANHOU");
    EXPECT_EQ(screen.txtBonus->text, std::to_string(rig.result().bonusPrize));
    ASSERT_TRUE(rig.app.RunUntil([&] { return rig.ends == round; }, 3.0));
  }
  EXPECT_EQ(rig.data().state, SlotState::BET);
  EXPECT_FALSE(screen.IsShown());
  EXPECT_TRUE(rig.ExitOn());
  EXPECT_EQ(rig.wallet.credit, wallet + rig.result().bonusPrize);
  EXPECT_FALSE(rig.sounds.empty());
  EXPECT_FALSE(rig.log.Contains("Stand-in bonus screen: " + std::string(SlotStateName(c.state)) +
                                " still open"));
  rig.panel->OnButtonClick(4);  // the game screen's callback again
  EXPECT_EQ(rig.gamePresses, std::vector<int>{4});
}

TEST(BonusStandIn, PlaysEveryBonusWithoutAScreenToItsEnd) {
  const Case amazon[] = {
      {"five items", SlotState::BONUS2, 1},
      {"five items into the next bonus", SlotState::BONUS2, 2},
      {"wheel", SlotState::BONUS4, 1},
      {"die", SlotState::BONUS5, 1},
      {"number", SlotState::BONUS7, 1},
  };
  for (const Case& c : amazon) PlayThrough<SlotAmaz>("G02", 2, c);
  const Case halloween[] = {
      {"five items into the next bonus", SlotState::BONUS2, 2},
      {"five items after the end box", SlotState::BONUS3, 1},
      {"wheel", SlotState::BONUS4, 1},
      {"die", SlotState::BONUS5, 1},
  };
  for (const Case& c : halloween) PlayThrough<SlotHalloEX2>("G03", 3, c);
  const Case turf[] = {
      {"horses", SlotState::BONUS3, 1},
      {"race", SlotState::BONUS8, 1},
  };
  for (const Case& c : turf) PlayThrough<SlotTurfe>("G04", 4, c);
}

TEST(BonusStandIn, SendsTheSoundsOfTheBonusItStandsFor) {
  // The wheel: STOP, then at rest; the turf machine's horses: the opening, then the reveal.
  BonusRig<SlotAmaz> amazon("G02", 3);
  BonusStandInCtrl& wheel = BuildStandInScreen(*amazon.holder, 2);
  amazon.Init(wheel);
  ASSERT_TRUE(amazon.PlayUntil(SlotState::BONUS4));
  wheel.ShowScreen();
  amazon.Press(4);
  EXPECT_EQ(amazon.sounds, (std::vector<std::pair<int, int>>{{4, 0}}));
  amazon.app.RunFor(1.0);
  EXPECT_EQ(amazon.sounds, (std::vector<std::pair<int, int>>{{4, 0}, {4, 2}}));

  BonusRig<SlotTurfe> turf("G04", 3);
  BonusStandInCtrl& horses = BuildStandInScreen(*turf.holder, 4);
  turf.Init(horses);
  ASSERT_TRUE(turf.PlayUntil(SlotState::BONUS3));
  horses.ShowScreen();
  turf.Press(4);
  turf.app.RunFor(1.0);
  EXPECT_EQ(turf.sounds, (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}}));
}

}  // namespace
}  // namespace fr::test
