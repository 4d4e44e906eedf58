// The horse pick of the turf machine's bonus 3: the medallions at rest, the opening of the chosen
// one with its sound on the sixth frame, the multiples shown bright and dim, and the screen
// closing itself 3.2 s after the reveal.
#include "bonus_screens/bonus_g4b02_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bonus_rig.h"
#include "machines/slot_turfe.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_picks.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

struct HorsePickTest : ::testing::Test {
  BonusRig<SlotTurfe> rig{"G04", 9};
  BonusG4B02Ctrl& screen = BuildHorsePickScreen(*rig.holder);

  void SetUp() override {
    ASSERT_EQ(rig.status, 0);
    rig.Init(screen);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS3));
    screen.ShowScreen();
  }
  std::string Horse(int i) {
    const Sprite& s = screen.horse[size_t(i)]->sprite;
    return s ? s->name : "<none>";
  }
  Node& PrizeNode(int i) { return *screen.slotHolder->Child({i, 0, 0}); }
  Node& OffNode(int i) { return *screen.slotHolder->Child({i, 0, 1}); }
};

TEST_F(HorsePickTest, ShownAtRest) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Horse(i), "b2Wait_" + std::to_string(i + 1) + "_0");
    EXPECT_FALSE(PrizeNode(i).ActiveSelf()) << i;
    EXPECT_FALSE(OffNode(i).ActiveSelf()) << i;
  }
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(rig.Label(id)->text, "CAVALO\n" + std::to_string(id + 1));
    EXPECT_TRUE(rig.On(id));
    EXPECT_EQ(rig.panel->btLabels[size_t(id)]->scale, (Vec2{0.79f, 1}));
  }
  EXPECT_FALSE(rig.ExitOn());
  // Nothing moves by itself before the choice.
  rig.app.RunFor(2.0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Horse(i), "b2Wait_" + std::to_string(i + 1) + "_0");
  EXPECT_TRUE(screen.IsShown());
}

TEST_F(HorsePickTest, TheChosenMedallionOpensAndEveryMultipleShows) {
  const uint32_t wallet = rig.wallet.credit;
  const uint32_t unit =
      rig.machine.GetConfig()->basePrice * rig.data().bet * rig.result().bonusMultiplier;
  const int chosen = 2;
  rig.Press(chosen);
  const double picked = rig.app.Time() - kDt;
  const int32_t v = rig.data().bonusValues[chosen];
  // Paid at the pick; no sound at the choice, the buttons off.
  EXPECT_EQ(rig.data().state, SlotState::BET);
  EXPECT_EQ(rig.wallet.credit, wallet + uint64_t(v) * unit);
  EXPECT_TRUE(rig.sounds.empty());
  for (int id = 0; id < 5; ++id) EXPECT_FALSE(rig.On(id));

  // The opening: frame k at 0.04 s intervals, the sound with the sixth frame.
  std::vector<std::string> frames{Horse(chosen)};
  size_t soundAt = 0;
  while (rig.sounds.size() < 2 && rig.app.Time() - picked < 2) {
    rig.app.RunFrame(kDt);
    if (frames.back() != Horse(chosen)) frames.push_back(Horse(chosen));
    if (soundAt == 0 && !rig.sounds.empty()) soundAt = frames.size();
    for (int i = 0; i < 5; ++i) {
      if (i != chosen) {
        ASSERT_EQ(Horse(i), "b2Wait_" + std::to_string(i + 1) + "_0");
      }
    }
  }
  std::vector<std::string> expected;
  for (int k = 0; k < 15; ++k) expected.push_back("b2Open_3_" + std::to_string(k));
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(soundAt, 6u);
  EXPECT_EQ(rig.sounds, (Sounds{{3, 0}, {3, 1}}));
  EXPECT_NEAR(rig.app.Time() - picked, 15 * 0.04, kDt + 0.001);

  for (int i = 0; i < 5; ++i) {
    const std::string value = std::to_string(rig.data().bonusValues[size_t(i)]);
    EXPECT_EQ(screen.prize[size_t(i)]->text, value) << i;
    EXPECT_EQ(screen.prizeOff[size_t(i)]->text, value) << i;
    EXPECT_EQ(PrizeNode(i).ActiveSelf(), i == chosen) << i;
    EXPECT_EQ(OffNode(i).ActiveSelf(), i != chosen) << i;
  }

  // A further choice changes nothing and does not hold the screen.
  rig.app.Tap(*screen.slotHolder->Child(0));
  rig.app.RunFrame(kDt);
  EXPECT_EQ(rig.sounds.size(), 2u);
  ASSERT_TRUE(rig.app.RunUntil([&] { return !screen.IsShown(); }, 5.0));
  EXPECT_NEAR(rig.app.Time() - picked, 15 * 0.04 + 3.2, kDt + 0.001);
  EXPECT_EQ(rig.ends, 1);
  EXPECT_TRUE(rig.ExitOn());
  EXPECT_EQ(rig.wallet.credit, wallet + uint64_t(v) * unit);
  EXPECT_TRUE(rig.app.Routines().Live().empty());
}

TEST_F(HorsePickTest, OnlyFiveHorsesToChoose) {
  for (int pos : {-1, 5, 100}) screen.OnClickPick(pos);
  rig.app.RunFor(1.0);
  EXPECT_EQ(rig.data().state, SlotState::BONUS3);
  EXPECT_EQ(screen.animeFrame, -1);
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(rig.On(id));
}

}  // namespace
}  // namespace fr::test
