// The five-item picks of bonuses 2 and 3 on both machines: the starting look, the items'
// animations and the chosen item's run, the values revealed with the chosen one set apart, the
// sounds, the end delay, and bonus 2's end box leading into the bonus-3 screen.
#include "bonus_screens/five_pick_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bonus_rig.h"
#include "bonus_screens/bonus_g2b02_ctrl.h"
#include "bonus_screens/bonus_g2b03_ctrl.h"
#include "bonus_screens/bonus_g3b02_ctrl.h"
#include "bonus_screens/bonus_g3b03_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_picks.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

// What the four screens do differently, as the tests expect it. Frame names are FlatArt's: a
// list's frame k is "<list>_k", a single sprite its own name.
struct G2B02 {
  using Machine = SlotAmaz;
  using Screen = BonusG2B02Ctrl;
  static constexpr const char* ID = "G02";
  static constexpr int GAME = 2, BONUS = 2;
  static constexpr float END_DELAY = 3.5f;
  static constexpr const char* LABEL = "SAPO";
  // Blinks: frame 1 on 4 steps of 36 (items 0 and 3 first, then 2, then 1 and 4).
  static std::string Idle(int i, int spin) {
    return "_AN1_" + std::to_string((3 * i + spin / 4) % 9 == 0 ? 1 : 0);
  }
  static constexpr bool CHOSEN_ON_ITEM = true;  // the chosen frog plays "_AN1" itself
  static std::string Run(int frame) { return "_AN1_" + std::to_string(frame); }
  static constexpr int RUN = 12;
  // The step after the choice (1, 2, ...) on which the values show, and the last frame shown.
  static constexpr int REVEAL_STEP = 11, END_REVEAL_STEP = 11;
  static constexpr int LAST = 11;
  static constexpr float CHOSEN_DY = -185, OTHER_DY = 0, CHOSEN_END_DY = -185, OTHER_END_DY = 0;
  static Sounds ChoiceSounds(bool endBox) { return {{2, endBox ? 1 : 0}, {2, 2}}; }
};

struct G2B03 : G2B02 {
  using Screen = BonusG2B03Ctrl;
  static constexpr int BONUS = 3;
  static constexpr float END_DELAY = 3.9f;
  static std::string Idle(int i, int spin) {
    return "_AN2_" + std::to_string((3 * i + spin / 4) % 9 == 0 ? 1 : 0);
  }
  static std::string Run(int frame) { return "_AN2_" + std::to_string(frame); }
  static Sounds ChoiceSounds(bool) { return {{2, 0}, {3, 2}}; }
};

struct G3B02 {
  using Machine = SlotHalloEX2;
  using Screen = BonusG3B02Ctrl;
  static constexpr const char* ID = "G03";
  static constexpr int GAME = 3, BONUS = 2;
  static constexpr float END_DELAY = 3.5f;
  static constexpr const char* LABEL = "CALDEIRÃO";
  // Every cauldron, the chosen one too, bubbles through CAL01 to CAL16.
  static std::string Idle(int i, int spin) { return "CAL" + Two(1 + (3 * i + spin / 4) % 16); }
  static constexpr bool CHOSEN_ON_ITEM = false;  // the puff AN01 to AN09 plays over it
  static std::string Run(int frame) { return "AN" + Two(1 + frame); }
  static constexpr int RUN = 9;
  // Over a prize the puff reveals two frames before its end and stays on AN09; over the end box
  // it reveals on AN09 and then vanishes.
  static constexpr int REVEAL_STEP = 8, END_REVEAL_STEP = 9;
  static constexpr int LAST = 8;
  static constexpr float CHOSEN_DY = 0, OTHER_DY = 154, CHOSEN_END_DY = 0, OTHER_END_DY = 60;
  static Sounds ChoiceSounds(bool endBox) { return {{2, endBox ? 1 : 0}, {2, 2}}; }
};

struct G3B03 : G3B02 {
  using Screen = BonusG3B03Ctrl;
  static constexpr int BONUS = 3;
  static constexpr float END_DELAY = 3.9f;
  static constexpr const char* LABEL = "ABÓBORA";
  // Pumpkins AB01 to AB15, twice as fast; the burst ANB01 to ANB37 reveals on its last frame.
  static std::string Idle(int i, int spin) { return "AB" + Two(1 + (3 * i + spin / 2) % 15); }
  static std::string Run(int frame) { return "ANB" + Two(1 + frame); }
  static constexpr int RUN = 37;
  static constexpr int REVEAL_STEP = 37, END_REVEAL_STEP = 37;
  static constexpr int LAST = 36;
  static constexpr float CHOSEN_DY = 0, OTHER_DY = 190;
  static Sounds ChoiceSounds(bool) { return {{2, 0}, {3, 2}}; }
};

template <class V>
class FivePickTest : public ::testing::Test {
 protected:
  BonusRig<typename V::Machine> rig{V::ID, 7};
  FivePickCtrl* screen = nullptr;

  void SetUp() override {
    ASSERT_EQ(rig.status, 0);
    screen = BuildFivePickScreen(*rig.holder, V::GAME, V::BONUS);
    ASSERT_NE(dynamic_cast<typename V::Screen*>(screen), nullptr);
    rig.Init(*screen);
    ASSERT_TRUE(rig.PlayUntil(V::BONUS == 2 ? SlotState::BONUS2 : SlotState::BONUS3));
    screen->ShowScreen();
  }

  std::string Frame(Image* img) { return img && img->sprite ? img->sprite->name : "<none>"; }
  std::string Item(int i) { return Frame(screen->slots[size_t(i)]); }
  Node& Item3(int i) { return *screen->slotHolder->Child({i, 2}); }
  Node& Overlay(int i) { return *screen->slotHolder->Child({i, 1}); }
  Node& Value(int i) { return *Item3(i).Child(V::BONUS == 2 ? 1 : 0); }
  Node& Badge(int i) { return *Item3(i).Child(0); }
  // One frame longer than the tick: exactly one animation step.
  void Step() { rig.app.RunFrame(0.06f); }
  // The item holding the end box (bonus 2), or a prize item when `endBox` is false.
  int Find(bool endBox) {
    const auto& hidden = rig.data().bonusValuesRand;
    for (int i = 0; i < 5; ++i)
      if ((hidden[size_t(i)] < 1) == endBox) return i;
    return -1;
  }
  uint32_t Unit() {
    return rig.machine.GetConfig()->basePrice * rig.data().bet * rig.result().bonusMultiplier;
  }
};

using FivePickVariants = ::testing::Types<G2B02, G2B03, G3B02, G3B03>;
TYPED_TEST_SUITE(FivePickTest, FivePickVariants);

TYPED_TEST(FivePickTest, ShownInItsStartingLook) {
  auto& rig = this->rig;
  FivePickCtrl& s = *this->screen;
  EXPECT_EQ(s.txtCredit->text, std::to_string(rig.data().creditNoPrize));
  EXPECT_EQ(s.txtPrize->text, std::to_string(rig.result().slotPrize * rig.data().bet));
  EXPECT_EQ(s.txtBonus->text, std::to_string(this->Unit()) + "x");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(this->Item(i), TypeParam::Idle(i, 0)) << i;
    EXPECT_FALSE(this->Overlay(i).ActiveSelf()) << i;
    EXPECT_EQ(s.slotValues[size_t(i)]->text, "") << i;
    if (TypeParam::BONUS == 2) {
      EXPECT_FALSE(this->Badge(i).ActiveSelf()) << i;
    }
  }
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(rig.Label(id)->text, std::string(TypeParam::LABEL) + "\n" + std::to_string(id + 1));
    EXPECT_TRUE(rig.On(id)) << id;
    EXPECT_EQ(rig.panel->btLabels[size_t(id)]->scale, (Vec2{0.79f, 1}));
  }
  EXPECT_FALSE(rig.ExitOn());
}

TYPED_TEST(FivePickTest, TheItemsAnimateAndTheChosenOnePlaysItsRun) {
  auto& rig = this->rig;
  FivePickCtrl& s = *this->screen;
  // Before the choice: every item on its own idle frame, step after step.
  for (int spin = 0; spin < 40; ++spin) {
    this->Step();
    for (int i = 0; i < 5; ++i)
      ASSERT_EQ(this->Item(i), TypeParam::Idle(i, spin)) << spin << " " << i;
  }
  const int chosen = this->Find(false);
  rig.Press(chosen);
  const int spin0 = s.spinFrame;
  Sounds expected{TypeParam::ChoiceSounds(false)[0]};
  EXPECT_EQ(rig.sounds, expected);
  for (int step = 1; step <= TypeParam::RUN + 3; ++step) {
    SCOPED_TRACE(step);
    this->Step();
    const int frame = std::min(step - 1, TypeParam::LAST);
    for (int i = 0; i < 5; ++i) {
      const std::string want = i == chosen && TypeParam::CHOSEN_ON_ITEM
                                   ? TypeParam::Run(frame)
                                   : TypeParam::Idle(i, spin0 + step - 1);
      EXPECT_EQ(this->Item(i), want) << i;
    }
    if (!TypeParam::CHOSEN_ON_ITEM) {
      EXPECT_TRUE(this->Overlay(chosen).ActiveSelf());
      EXPECT_EQ(this->Frame(s.slotBobbles[size_t(chosen)]), TypeParam::Run(frame));
    }
    // The values and the reveal sound come on one step, once.
    const bool revealed = step >= TypeParam::REVEAL_STEP;
    EXPECT_EQ(s.slotValues[size_t(chosen)]->text.empty(), !revealed);
    if (step == TypeParam::REVEAL_STEP) expected = TypeParam::ChoiceSounds(false);
    EXPECT_EQ(rig.sounds, expected);
  }
}

TYPED_TEST(FivePickTest, AChoiceRevealsAllFiveAndSetsTheChosenApart) {
  auto& rig = this->rig;
  FivePickCtrl& s = *this->screen;
  const int chosen = this->Find(false);
  const uint32_t wallet = rig.wallet.credit;
  const uint64_t line = uint64_t(rig.result().slotPrize) * rig.data().bet;
  const float rest = this->Value(0).position.y;
  rig.Press(chosen);
  // What the pick revealed (on a machine with a difficulty a top value may have been lowered).
  const int32_t v = rig.data().bonusValues[size_t(chosen)];
  // Paid at the pick, shown at the reveal.
  EXPECT_EQ(rig.data().state, SlotState::BET);
  EXPECT_EQ(rig.wallet.credit, wallet + uint64_t(v) * this->Unit());
  for (int id = 0; id < 5; ++id) EXPECT_FALSE(rig.On(id)) << id;
  rig.app.RunFor(2.5);
  for (int i = 0; i < 5; ++i) {
    const int32_t value = rig.data().bonusValues[size_t(i)];
    if (value < 1) {
      ASSERT_EQ(TypeParam::BONUS, 2);
      EXPECT_TRUE(this->Badge(i).ActiveSelf());
      EXPECT_EQ(s.slotValues[size_t(i)]->text, "");
      EXPECT_FLOAT_EQ(this->Badge(i).position.y, s.posYBonus + TypeParam::OTHER_END_DY);
      continue;
    }
    EXPECT_EQ(s.slotValues[size_t(i)]->text, std::to_string(value)) << i;
    EXPECT_FLOAT_EQ(this->Value(i).position.y,
                    rest + (i == chosen ? TypeParam::CHOSEN_DY : TypeParam::OTHER_DY))
        << i;
  }
  EXPECT_EQ(s.txtBonus->text, std::to_string(this->Unit()) + "x" + std::to_string(v));
  EXPECT_EQ(s.txtPrize->text, std::to_string(uint64_t(v) * this->Unit() + line));
  EXPECT_EQ(rig.sounds, TypeParam::ChoiceSounds(false));
}

TYPED_TEST(FivePickTest, TheEndDelayRunsFromThePickAndAgainFromARefusedOne) {
  auto& rig = this->rig;
  FivePickCtrl& s = *this->screen;
  // Positions outside the five are no choice at all: nothing starts.
  s.OnClickPick(5);
  s.OnClickPick(-1);
  rig.app.RunFor(TypeParam::END_DELAY + 0.5);
  ASSERT_TRUE(s.IsShown());
  EXPECT_TRUE(rig.sounds.empty());
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(rig.On(id)) << id;

  const int chosen = this->Find(false);
  rig.Press(chosen);
  const double picked = rig.app.Time() - kDt;  // the press came at the start of that frame
  rig.app.RunFor(2.0);
  // A click on an item after the pick: the engine refuses it, the delay starts again.
  rig.app.Tap(*s.slotHolder->Child((chosen + 1) % 5));
  rig.app.RunFrame(kDt);
  const double refused = rig.app.Time() - kDt;
  EXPECT_EQ(rig.sounds, TypeParam::ChoiceSounds(false));
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 5.0));
  EXPECT_GT(refused - picked, 1.9);
  EXPECT_NEAR(rig.app.Time() - refused, TypeParam::END_DELAY, kDt + 0.001);

  EXPECT_EQ(rig.ends, 1);
  EXPECT_TRUE(rig.ExitOn());
  for (int id = 0; id < 5; ++id)
    EXPECT_EQ(rig.panel->btLabels[size_t(id)]->scale, (Vec2{1, 1})) << id;
  rig.panel->OnButtonClick(4);
  EXPECT_EQ(rig.gamePresses, std::vector<int>{4});
}

TYPED_TEST(FivePickTest, TheEndDelayMeasuredFromTheChoice) {
  auto& rig = this->rig;
  FivePickCtrl& s = *this->screen;
  rig.Press(this->Find(false));
  const double picked = rig.app.Time() - kDt;
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 5.0));
  EXPECT_NEAR(rig.app.Time() - picked, TypeParam::END_DELAY, kDt + 0.001);
  EXPECT_EQ(rig.ends, 1);
}

// Bonus 2's end box: nothing paid, "BONUS" shown, and when the screen closes the game screen
// shows the bonus-3 screen of the same game at once.
template <class V>
void EndBoxLeadsIntoBonusThree() {
  SCOPED_TRACE(V::ID);
  BonusRig<typename V::Machine> rig{V::ID, 7};
  FivePickCtrl& bonus2 = *BuildFivePickScreen(*rig.holder, V::GAME, 2);
  FivePickCtrl& bonus3 = *BuildFivePickScreen(*rig.holder, V::GAME, 3);
  rig.Init(bonus2);
  rig.Init(bonus3);
  // The game screen's end callback: the screen of the state the machine is in, if any.
  rig.onEnd = [&] {
    if (rig.data().state == SlotState::BONUS3) bonus3.ShowScreen();
  };
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS2));
  bonus2.ShowScreen();
  rig.app.RunFrame(kDt);
  const auto& hidden = rig.data().bonusValuesRand;
  const int endBox = int(std::find(hidden.begin(), hidden.begin() + 5, -1) - hidden.begin());
  ASSERT_LT(endBox, 5);
  const uint32_t wallet = rig.wallet.credit;
  const std::string line = bonus2.txtPrize->text;

  rig.Press(endBox);
  const double picked = rig.app.Time() - kDt;
  EXPECT_EQ(rig.data().state, SlotState::BONUS3);
  EXPECT_EQ(rig.wallet.credit, wallet);
  rig.app.RunFor(1.0);
  EXPECT_EQ(bonus2.txtBonus->text, "BONUS");
  EXPECT_EQ(bonus2.txtPrize->text, line);
  Node& badge = *bonus2.slotHolder->Child({endBox, 2, 0});
  EXPECT_TRUE(badge.ActiveSelf());
  EXPECT_FLOAT_EQ(badge.position.y, bonus2.posYBonus + V::CHOSEN_END_DY);
  EXPECT_EQ(bonus2.slotValues[size_t(endBox)]->text, "");
  // No puff left over the end box (the cauldron's vanishes; the frogs have none).
  EXPECT_FALSE(bonus2.slotHolder->Child({endBox, 1})->ActiveSelf());
  EXPECT_EQ(rig.sounds, V::ChoiceSounds(true));

  ASSERT_TRUE(rig.app.RunUntil([&] { return bonus3.IsShown(); }, 4.0));
  EXPECT_NEAR(rig.app.Time() - picked, V::END_DELAY, kDt + 0.001);
  EXPECT_FALSE(bonus2.IsShown());
  EXPECT_EQ(rig.ends, 1);
  // The panel went straight to the bonus-3 screen: its labels, the exit still off.
  EXPECT_FALSE(rig.ExitOn());
  EXPECT_TRUE(rig.On(0));
  EXPECT_EQ(bonus3.txtCredit->text, std::to_string(rig.data().creditNoPrize));
  EXPECT_EQ(bonus3.txtBonus->text, std::to_string(bonus3.bonusX) + "x");

  rig.Press(0);
  const int32_t v = rig.data().bonusValues[0];
  EXPECT_GT(v, 0);
  EXPECT_EQ(rig.data().state, SlotState::BET);
  EXPECT_EQ(rig.wallet.credit, wallet + uint64_t(v) * bonus3.bonusX);
  ASSERT_TRUE(rig.app.RunUntil([&] { return !bonus3.IsShown(); }, 4.0));
  EXPECT_EQ(rig.ends, 2);
  EXPECT_TRUE(rig.ExitOn());
}

TEST(FivePickEndBox, LeadsIntoTheBonusThreeScreen) {
  EndBoxLeadsIntoBonusThree<G2B02>();
  EndBoxLeadsIntoBonusThree<G3B02>();
}

}  // namespace
}  // namespace fr::test
