// The dice of bonus 5: the starting look on each machine (and the jungle screen on the Halloween
// machine, as its second screen shows it), the five dice rolling apart, the chosen die falling
// onto each face, the result, the sounds and the end delay.
#include "bonus_screens/dice_ctrl.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bonus_rig.h"
#include "bonus_screens/bonus_g2b05_ctrl.h"
#include "bonus_screens/bonus_g3b05_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_picks.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

// The frames of "dices2" that rest on the faces 1 to 6.
constexpr std::array<int, 6> kFace{35, 8, 17, 53, 26, 71};

struct DiceG2 {
  using Machine = SlotAmaz;
  using Screen = BonusG2B05Ctrl;
  static constexpr const char* ID = "G02";
  static constexpr int GAME = 2;
  static constexpr bool FULL = true;
  static constexpr uint32_t FACTOR = 0;      // the machine multiplies the line win
  static constexpr bool DIFFICULTY = false;  // never lowered
};

struct DiceG3 {
  using Machine = SlotHalloEX2;
  using Screen = BonusG3B05Ctrl;
  static constexpr const char* ID = "G03";
  static constexpr int GAME = 3;
  static constexpr bool FULL = false;
  static constexpr uint32_t FACTOR = 50;    // each pip pays 50 bonus units
  static constexpr bool DIFFICULTY = true;  // 10 %: one more draw, 99 keeps the face
};

// The jungle screen driving the Halloween machine.
struct DiceG2OnG3 : DiceG3 {
  using Screen = BonusG2B05Ctrl;
  static constexpr int GAME = 2;
  static constexpr bool FULL = true;
};

template <class V>
class DiceTest : public ::testing::Test {
 protected:
  BonusRig<typename V::Machine> rig{V::ID, 17};
  ScriptedRandom draws;
  DiceCtrl* screen = nullptr;

  void SetUp() override {
    ASSERT_EQ(rig.status, 0);
    screen = BuildDiceScreen(*rig.holder, V::GAME);
    ASSERT_NE(dynamic_cast<typename V::Screen*>(screen), nullptr);
    rig.Init(*screen);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS5));
    screen->ShowScreen();
  }
  void TearDown() override { rig.random.SetSource(nullptr); }

  void DrawFace(int v) {
    draws.Push(v - 1);
    if (V::DIFFICULTY) draws.Push(99);
    rig.random.SetSource(&draws);
  }
  std::string Die(int i) {
    const Sprite& s = screen->slots[size_t(i)]->sprite;
    return s ? s->name : "<none>";
  }
  Node& DieNode(int i) { return *screen->slotHolder->Child({i, 0}); }
  uint64_t Line() { return uint64_t(rig.result().slotPrize) * rig.data().bet; }
  uint64_t Unit() {
    return uint64_t(rig.machine.GetConfig()->basePrice) * rig.data().bet *
           rig.result().bonusMultiplier;
  }
};

using DiceVariants = ::testing::Types<DiceG2, DiceG3, DiceG2OnG3>;
TYPED_TEST_SUITE(DiceTest, DiceVariants);

TYPED_TEST(DiceTest, ShownInItsStartingLook) {
  auto& rig = this->rig;
  DiceCtrl& s = *this->screen;
  if (TypeParam::FULL) {
    EXPECT_EQ(s.txtCredit->text, std::to_string(rig.data().creditNoPrize));
    if (TypeParam::FACTOR == 0) {
      EXPECT_EQ(s.labelMultiply->text, "ESCOLHA UM DADO E MULTIPLIQUE SEU PRÊMIO");
      EXPECT_EQ(s.txtBonus->text, std::to_string(this->Line()));
    } else {
      EXPECT_EQ(s.labelMultiply->text, "ESCOLHA UM DADO E MULTIPLIQUE POR " +
                                           std::to_string(TypeParam::FACTOR * this->Unit()) + "x");
      EXPECT_EQ(s.txtBonus->text, "");
    }
  } else {
    EXPECT_EQ(s.txtBonus->text, "");
  }
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(rig.Label(id)->text, "DADO\n" + std::to_string(id + 1));
    EXPECT_TRUE(rig.On(id));
    EXPECT_EQ(rig.panel->btLabels[size_t(id)]->scale, (Vec2{0.79f, 1}));
    EXPECT_EQ(this->DieNode(id).position, (Vec2{0, s.diceY}));
  }
  EXPECT_FALSE(rig.ExitOn());
}

TYPED_TEST(DiceTest, TheDiceRollSeventeenFramesApart) {
  for (int step = 0; step < 80; ++step) {
    this->rig.app.RunFrame(0.03f);
    for (int i = 0; i < 5; ++i)
      ASSERT_EQ(this->Die(i), "dices2_" + std::to_string((17 * i + step) % 72)) << step << " " << i;
  }
}

TYPED_TEST(DiceTest, TheChosenDieLandsOnEachFace) {
  for (int v = 1; v <= 6; ++v) {
    SCOPED_TRACE("face " + std::to_string(v));
    BonusRig<typename TypeParam::Machine> rig{TypeParam::ID, 17};
    DiceCtrl& s = *BuildDiceScreen(*rig.holder, TypeParam::GAME);
    rig.Init(s);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS5));
    s.ShowScreen();
    rig.app.RunFor(0.3);
    const uint32_t wallet = rig.wallet.credit;
    const uint64_t line = uint64_t(rig.result().slotPrize) * rig.data().bet;
    const uint64_t unit = uint64_t(rig.machine.GetConfig()->basePrice) * rig.data().bet *
                          rig.result().bonusMultiplier;
    const uint64_t paid = TypeParam::FACTOR ? unit * TypeParam::FACTOR * uint64_t(v)
                                            : unit * rig.result().slotPrize * uint64_t(v - 1);
    ScriptedRandom draws{v - 1};
    if (TypeParam::DIFFICULTY) draws.Push(99);
    rig.random.SetSource(&draws);
    const int chosen = (v + 2) % 5;
    rig.Press(chosen);
    const double picked = rig.app.Time() - kDt;
    EXPECT_EQ(rig.data().state, SlotState::BET);
    EXPECT_EQ(rig.wallet.credit, wallet + paid);
    for (int id = 0; id < 5; ++id) EXPECT_FALSE(rig.On(id));

    // Twenty frames leading up to the face, falling 19 a step: the last one is the face.
    Node& die = *s.slotHolder->Child({chosen, 0});
    auto now = [&] {
      return std::make_pair(s.slots[size_t(chosen)]->sprite->name, die.position.y);
    };
    std::vector<std::pair<std::string, float>> fall{now()};
    while (rig.sounds.size() < 2 && rig.app.Time() - picked < 2) {
      rig.app.RunFrame(kDt);
      if (now() != fall.back()) fall.push_back(now());
    }
    std::vector<std::pair<std::string, float>> expected;
    for (int i = 0; i < 20; ++i)
      expected.emplace_back("dices2_" + std::to_string((kFace[size_t(v - 1)] - 19 + i + 72) % 72),
                            s.diceY + 19.0f * float(i));
    EXPECT_EQ(fall, expected);
    EXPECT_EQ(rig.sounds, (Sounds{{5, 0}, {5, 2}}));
    // The result: what the die paid, and on a machine that multiplies the line win the jungle
    // screen shows the multiplied win (the line win again on a 1).
    const bool addsLine = TypeParam::FULL && TypeParam::FACTOR == 0;
    EXPECT_EQ(s.txtBonus->text, std::to_string(paid + (addsLine ? line : 0)));

    // It lies there while the others roll on; the screen closes 3.9 s after the choice.
    const std::string others = s.slots[size_t((chosen + 1) % 5)]->sprite->name;
    rig.app.RunFor(0.5);
    EXPECT_EQ(s.slots[size_t(chosen)]->sprite->name, expected.back().first);
    EXPECT_NE(s.slots[size_t((chosen + 1) % 5)]->sprite->name, others);
    ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 4.0));
    EXPECT_NEAR(rig.app.Time() - picked, 3.9, kDt + 0.001);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_TRUE(rig.ExitOn());
    rig.random.SetSource(nullptr);
  }
}

TYPED_TEST(DiceTest, ARefusedChoiceStartsTheEndDelayAgain) {
  auto& rig = this->rig;
  DiceCtrl& s = *this->screen;
  s.OnClickPick(5);
  s.OnClickPick(-1);
  rig.app.RunFor(4.5);
  ASSERT_TRUE(s.IsShown());
  EXPECT_EQ(rig.data().state, SlotState::BONUS5);

  this->DrawFace(4);
  rig.Press(1);
  rig.app.RunFor(3.0);
  rig.app.Tap(*s.slotHolder->Child(3));
  rig.app.RunFrame(kDt);
  const double again = rig.app.Time() - kDt;
  EXPECT_EQ(rig.sounds, (Sounds{{5, 0}, {5, 2}}));
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.IsShown(); }, 5.0));
  EXPECT_NEAR(rig.app.Time() - again, 3.9, kDt + 0.001);
  EXPECT_EQ(rig.ends, 1);
  for (int id = 0; id < 5; ++id)
    EXPECT_EQ(rig.panel->btLabels[size_t(id)]->scale, (Vec2{1, 1})) << id;
  rig.panel->OnButtonClick(2);
  EXPECT_EQ(rig.gamePresses, std::vector<int>{2});
}

}  // namespace
}  // namespace fr::test
