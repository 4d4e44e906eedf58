// The box pick of bonus 1 on both machines: the cursor, the openings, the texts, the sounds, the
// end delay, and each machine's look.
#include "bonus_screens/box_pick_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bonus_rig.h"
#include "bonus_screens/bonus_g2b01_ctrl.h"
#include "bonus_screens/bonus_g3b01_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

// What the two machines' screens do differently, as the tests expect it.
struct BoxG2 {
  using Machine = SlotAmaz;
  using Screen = BonusG2B01Ctrl;
  static constexpr const char* ID = "G02";
  static constexpr int GAME = 2;
  // Frames of "_MOR": closed 0 to 3, an opened prize 4 to 7 by its step count, the end box 8.
  static std::string Closed(int spin) { return "_MOR_" + std::to_string(spin % 4); }
  static std::string Prize(int step) { return "_MOR_" + std::to_string(4 + step % 4); }
  static std::string End(int) { return "_MOR_8"; }
  static constexpr int PRIZE_TEXT_STEP = 1;
  static constexpr float PRIZE_FONT = 72;
  static constexpr const char* END_TEXT = "FIM DO\nBONUS";
};

struct BoxG3 {
  using Machine = SlotHalloEX2;
  using Screen = BonusG3B01Ctrl;
  static constexpr const char* ID = "G03";
  static constexpr int GAME = 3;
  // M01 to M12 closed; "win" M13 to M25 and "lose" MI01 to MI12 played once from their frame 1,
  // keeping the last frame shown (length - 2).
  static std::string Closed(int spin) { return "M" + Two(1 + spin % 12); }
  static std::string Prize(int step) { return "M" + Two(13 + std::min(step, 11)); }
  static std::string End(int step) { return "MI" + Two(1 + std::min(step, 10)); }
  static constexpr int PRIZE_TEXT_STEP = 11;
  static constexpr float PRIZE_FONT = 64;  // the scene's: this screen keeps it
  static constexpr const char* END_TEXT = "";
};

// Draws that never turn a pick against the player (every R(100) is 99), so a forced board plays
// as laid out on the machine with a difficulty too.
class HighDraws : public RandomSource {
 public:
  int32_t Range(int32_t, int32_t max) override { return max - 1; }
};

// The end box under box 5; the others pay 274 credits together.
constexpr std::array<int32_t, 12> kBoard{2, 5, 10, 20, 50, -1, 2, 5, 10, 20, 50, 100};

template <class V>
class BoxPickTest : public ::testing::Test {
 protected:
  BonusRig<typename V::Machine> rig{V::ID, 5};
  HighDraws high;
  BoxPickCtrl* screen = nullptr;

  void SetUp() override {
    ASSERT_EQ(rig.status, 0);
    screen = BuildBoxPickScreen(*rig.holder, V::GAME);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(dynamic_cast<typename V::Screen*>(screen), nullptr);
    rig.Init(*screen);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS1));
    rig.random.SetSource(&high);
    std::copy(kBoard.begin(), kBoard.end(), rig.data().bonusValuesRand.begin());
    screen->ShowScreen();
  }
  void TearDown() override { rig.random.SetSource(nullptr); }

  Node& Box(int i) { return *screen->slotHolder->Child(i); }
  Node& Cursor() { return *screen->slotHolder->Child(BoxPickCtrl::CURSOR_CHILD); }
  std::string Frame(int i) {
    const Sprite& s = screen->slots[size_t(i)]->sprite;
    return s ? s->name : "<none>";
  }
  const std::string& Value(int i) { return screen->slotValues[size_t(i)]->text; }
  bool CursorOn(int i) {
    return Cursor().ActiveSelf() && screen->position == i && Cursor().position == Box(i).position;
  }
  // One frame longer than the tick: exactly one animation step.
  void Step(int n = 1) {
    for (int k = 0; k < n; ++k) rig.app.RunFrame(0.06f);
  }
};

using BoxVariants = ::testing::Types<BoxG2, BoxG3>;
TYPED_TEST_SUITE(BoxPickTest, BoxVariants);

TYPED_TEST(BoxPickTest, ShownInItsStartingLook) {
  auto& rig = this->rig;
  BoxPickCtrl& s = *this->screen;
  EXPECT_EQ(s.txtCredit->text, std::to_string(rig.data().creditNoPrize));
  EXPECT_EQ(s.txtPrize->text, std::to_string(rig.result().slotPrize * rig.data().bet));
  EXPECT_EQ(s.txtBonus->text, "");
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(this->Frame(i), TypeParam::Closed(0));
    EXPECT_EQ(this->Value(i), "");
  }
  EXPECT_TRUE(this->CursorOn(0));
  const std::array<std::string, 5> labels{"", "", "ANTERIOR", "PRÓXIMO", "ABRIR"};
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(rig.Label(id)->text, labels[size_t(id)]) << id;
    EXPECT_EQ(rig.On(id), id >= 2) << id;
  }
  EXPECT_EQ(rig.panel->btLabels[2]->scale, (Vec2{0.9f, 1}));
  EXPECT_FALSE(rig.ExitOn());
}

TYPED_TEST(BoxPickTest, TheCursorGoesRoundOverClosedBoxes) {
  auto& rig = this->rig;
  rig.Press(2);  // PREVIOUS from box 0: all closed, box 11
  EXPECT_TRUE(this->CursorOn(11));
  rig.Press(3);  // NEXT from 11: box 0
  EXPECT_TRUE(this->CursorOn(0));

  this->screen->OnClickPick(11);  // a prize; the cursor moves on from it, to box 0
  EXPECT_TRUE(this->CursorOn(0));
  rig.Press(4);  // opens box 0; the cursor moves to 1
  EXPECT_TRUE(this->CursorOn(1));
  rig.Press(2);  // back over open 0 and 11
  EXPECT_TRUE(this->CursorOn(10));
  rig.app.PressKey(Key::Digit4);  // the key of button 3, NEXT: over 11 and 0
  rig.app.RunFrame(kDt);
  EXPECT_TRUE(this->CursorOn(1));
  EXPECT_EQ(rig.sounds, (Sounds{{1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 0}, {1, 0}}));
}

TYPED_TEST(BoxPickTest, OpeningAnOpenBoxDoesNothing) {
  auto& rig = this->rig;
  BoxPickCtrl& s = *this->screen;
  rig.log.Clear();
  s.OnClickPick(3);
  EXPECT_TRUE(rig.log.Contains("pos 3 va 0 st BONUS1"));
  EXPECT_EQ(rig.data().bonusValues[3], 20);
  const auto board = rig.data().bonusValues;
  const uint32_t prize = rig.result().bonusPrize;
  const Sounds sounds = rig.sounds;
  this->Step();

  s.OnClickPick(3);
  EXPECT_TRUE(rig.log.Contains("pos 3 va 20 st BONUS1"));
  EXPECT_EQ(rig.data().bonusValues, board);
  EXPECT_EQ(rig.result().bonusPrize, prize);
  EXPECT_EQ(rig.sounds, sounds);
  EXPECT_EQ(s.slotFrame[3], 2);  // the box's own animation, not a new opening
  EXPECT_EQ(s.position, 4);
  // 100 is the box under the cursor.
  s.OnClickPick(BoxPickCtrl::UNDER_CURSOR);
  EXPECT_EQ(rig.data().bonusValues[4], 50);
}

TYPED_TEST(BoxPickTest, AWholeBonusPlayedToItsEnd) {
  struct Case {
    const char* name;
    std::vector<int> presses;  // panel buttons: 2 PREVIOUS, 3 NEXT, 4 OPEN
    std::vector<int> opened;
    uint32_t prize;
    Sounds sounds;
  };
  const Case cases[] = {
      {"the end box on the fourth opening",
       {4, 3, 3, 4, 2, 4, 3, 4},
       {0, 3, 2, 5},
       2 + 20 + 10,
       {{1, 1}, {1, 0}, {1, 0}, {1, 1}, {1, 0}, {1, 1}, {1, 0}, {1, 2}}},
      {"eleven prizes: the end box is all that is left",
       {4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4},
       {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11},
       274,
       {{1, 1},
        {1, 1},
        {1, 1},
        {1, 1},
        {1, 1},
        {1, 0},
        {1, 1},
        {1, 1},
        {1, 1},
        {1, 1},
        {1, 1},
        {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BonusRig<typename TypeParam::Machine> rig{TypeParam::ID, 5};
    BoxPickCtrl& s = *BuildBoxPickScreen(*rig.holder, TypeParam::GAME);
    rig.Init(s);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS1));
    HighDraws high;
    rig.random.SetSource(&high);
    std::copy(kBoard.begin(), kBoard.end(), rig.data().bonusValuesRand.begin());
    const uint32_t wallet = rig.wallet.credit;
    s.ShowScreen();
    rig.app.RunFrame(kDt);

    for (int id : c.presses) {
      rig.Press(id);
      rig.app.RunFor(0.2);
    }
    const double ended = rig.app.Time() - 0.2;  // the frame of the last press
    EXPECT_EQ(rig.sounds, c.sounds);
    EXPECT_EQ(rig.data().state, SlotState::BET);
    EXPECT_EQ(rig.result().bonusPrize, c.prize);
    EXPECT_EQ(rig.wallet.credit, wallet + c.prize);
    for (int id : {2, 3, 4}) {
      EXPECT_FALSE(rig.On(id)) << id;
      EXPECT_FALSE(rig.Label(id)->text.empty()) << id;
    }
    EXPECT_FALSE(s.slotHolder->Child(BoxPickCtrl::CURSOR_CHILD)->ActiveSelf());

    // Every opened box shows its value once its animation has got there.
    rig.app.RunFor(1.0);
    for (int i = 0; i < 12; ++i) {
      const bool open = std::find(c.opened.begin(), c.opened.end(), i) != c.opened.end();
      const int32_t v = kBoard[size_t(i)];
      const std::string expected = !open ? "" : v > 0 ? std::to_string(v) : TypeParam::END_TEXT;
      EXPECT_EQ(s.slotValues[size_t(i)]->text, expected) << i;
      if (open && v > 0) {
        EXPECT_EQ(s.slotValues[size_t(i)]->fontSize, TypeParam::PRIZE_FONT);
      }
    }
    EXPECT_EQ(s.txtBonus->text, std::to_string(c.prize));

    // Pressing during the end delay does nothing: the buttons are off.
    rig.Press(4);
    rig.Press(3);
    EXPECT_EQ(rig.sounds, c.sounds);
    EXPECT_TRUE(s.IsShown());
    EXPECT_EQ(rig.ends, 0);

    ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 3.0));
    EXPECT_NEAR(rig.app.Time() - ended, 3.0, kDt + 0.001);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_TRUE(rig.ExitOn());
    EXPECT_EQ(rig.panel->btLabels[2]->scale, (Vec2{1, 1}));
    // The game screen's callback again (it sets its own buttons for the payment).
    rig.panel->OnButtonClick(4);
    EXPECT_EQ(rig.gamePresses, std::vector<int>{4});
    rig.random.SetSource(nullptr);
  }
}

TYPED_TEST(BoxPickTest, AFurtherPickStartsTheEndDelayAgain) {
  auto& rig = this->rig;
  BoxPickCtrl& s = *this->screen;
  for (int pos : {0, 1, 5}) s.OnClickPick(pos);  // the end box on the third opening
  ASSERT_EQ(rig.data().state, SlotState::BET);
  rig.app.RunFor(2.0);

  // A pick from anything bound to the screen: the engine refuses it, the delay starts again.
  s.OnClickPick(7);
  const double restarted = rig.app.Time();
  EXPECT_EQ(rig.data().bonusValues[7], 0);
  rig.app.RunFor(1.0);
  s.OnClickPick(0);  // an open box: nothing at all, the delay runs on
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 4.0));
  EXPECT_NEAR(rig.app.Time() - restarted, 3.0, kDt + 0.001);
  EXPECT_EQ(rig.ends, 1);
}

TYPED_TEST(BoxPickTest, EachMachineAnimatesItsBoxes) {
  BoxPickCtrl& s = *this->screen;
  s.OnClickPick(0);  // a prize
  s.OnClickPick(1);
  for (int step = 1; step <= 14; ++step) {
    SCOPED_TRACE(step);
    this->Step();
    EXPECT_EQ(this->Frame(0), TypeParam::Prize(step));
    EXPECT_EQ(this->Frame(7), TypeParam::Closed(step - 1));
    // The value and the bonus total come together, on the machine's own step.
    const bool written = step >= TypeParam::PRIZE_TEXT_STEP;
    EXPECT_EQ(this->Value(0), written ? "2" : "");
    EXPECT_EQ(s.txtBonus->text, written ? "7" : "");
  }
  s.OnClickPick(5);  // the end box
  for (int step = 1; step <= 12; ++step) {
    SCOPED_TRACE(step);
    this->Step();
    EXPECT_EQ(this->Frame(5), TypeParam::End(step));
    EXPECT_EQ(this->Value(5), step >= 1 ? TypeParam::END_TEXT : "");
  }
}

}  // namespace
}  // namespace fr::test
