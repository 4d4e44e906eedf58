// The motion around what a game screen's controller shows: the reels settle, a win arrives on a
// plaque (a big one with coins), the jackpot banner grows in; and a still screen asks for no
// frames, so the window can sleep.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../screens/game_screen_rig.h"
#include "scenes/game_look.h"
#include "scenes/game_scene.h"
#include "shell/text_lang.h"

namespace fr::test {
namespace {

class GameLookTest : public GameScreenRig {
 protected:
  GameLook& Look() { return *app.SceneRoot().GetBehaviourInChildren<GameLook>(); }
  Node& Plaque() { return *Look().plaque; }
};

// No run of three on any of the classic machine's lines; three cherries on line 1 (2 x the
// line's bet); five BARs on line 1 (800 x the line's bet); five sevens (the jackpot).
constexpr Rows kLosing{{{0, 1, 2, 3, 4}, {5, 4, 3, 2, 1}, {2, 3, 4, 5, 0}}};
constexpr Rows kCherries{{{0, 1, 2, 3, 4}, {5, 5, 5, 2, 3}, {2, 3, 4, 0, 1}}};
constexpr Rows kBars{{{0, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, {2, 3, 4, 5, 0}}};
constexpr Rows kSevens{{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {2, 3, 4, 5, 1}}};

TEST_F(GameLookTest, AStoppingReelDipsPastItsPlaceAndSettlesBackOnIt) {
  Open("GameClassic");
  Node& first = *Look().columns[0];
  const float rest = first.position.y;
  Script(kLosing);
  Press(4);
  ASSERT_TRUE(app.RunUntil([&] { return first.ActiveSelf(); }, 3));
  float deepest = rest;
  for (int i = 0; i < 24; ++i) {
    app.RunFrame(kDt);
    deepest = std::max(deepest, first.position.y);
  }
  EXPECT_GT(deepest, rest + 8) << "it went past its place";
  EXPECT_EQ(first.position.y, rest) << "and came back exactly";
  ASSERT_TRUE(RunHand());
  app.RunFor(0.5);
  for (Node* column : Look().columns) EXPECT_EQ(column->position.y, rest);
  EXPECT_FALSE(Plaque().ActiveSelf()) << "a lost hand shows no plaque";
}

TEST_F(GameLookTest, AWinArrivesOnAPlaqueThatLeavesAgainAndABigWinRainsCoins) {
  struct Case {
    const char* name;
    Rows rows;
    std::vector<int32_t> more;  // a large prize asks the payout control, which keeps it at 99
    const char* amount;
    bool big;
  } cases[] = {
      {"three cherries: 2 at a total bet of 5", kCherries, {}, "2", false},
      {"five bars: 800, over fifteen times the bet", kBars, {99}, "800", true},
  };
  Open("GameClassic");
  Node* coins = app.Find("GameClassic/coins");
  ASSERT_NE(coins, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.rows);
    for (int32_t draw : c.more) script.Push({draw});
    Press(4);
    ASSERT_TRUE(app.RunUntil([&] { return !ctrl->txtPrize->text.empty(); }, 5));
    app.RunFrame(kDt);
    ASSERT_TRUE(Plaque().ActiveSelf());
    EXPECT_LT(Plaque().scale.x, 1) << "it arrives growing";
    EXPECT_EQ(Look().plaqueAmount->text, c.amount);
    EXPECT_EQ(Look().plaqueTitle->text,
              TextLang::TranslateText(c.big ? GameLook::kBigWinTitle : GameLook::kWinTitle));
    EXPECT_EQ(Look().ShowingBigWin(), c.big);
    // The win is on the middle row: the plaque stands over the bottom one, clear of it.
    EXPECT_EQ(Plaque().position.y, Look().rowY[2]);
    app.RunFor(0.5);
    const float full = Plaque().scale.x;
    EXPECT_NEAR(full, c.big ? 1.3f : 1.0f, 1e-4);
    int flying = 0;
    for (const auto& coin : coins->Children()) flying += coin->ActiveSelf();
    EXPECT_EQ(flying > 0, c.big);
    app.RunFor(c.big ? GameLook::kBigPlaqueHold + 0.5 : GameLook::kPlaqueHold + 0.5);
    EXPECT_FALSE(Plaque().ActiveSelf()) << "gone, so the lines under it show";
    ASSERT_TRUE(RunHand());
  }
  // Shown again at the next win, and gone as soon as the reels spin.
  Script(kCherries);
  Press(4);
  ASSERT_TRUE(app.RunUntil([&] { return Plaque().ActiveSelf(); }, 5));
  Script(kLosing);
  app.RunUntil([&] { return !ctrl->animating; }, 30);
  Press(4);
  app.RunFrame(kDt);
  EXPECT_FALSE(Plaque().ActiveSelf());
}

TEST_F(GameLookTest, TheJackpotBannerGrowsInWithTwinklesAndNoPlaqueOverIt) {
  Open("GameClassic");
  Press(1);  // bet max opens the jackpot
  Data().lineBet.fill(1);
  Data().jackpot[0] = 1000;
  Script(kSevens);
  Press(4);
  Node& banner = *ctrl->jackpotWinObj;
  ASSERT_TRUE(app.RunUntil([&] { return banner.ActiveSelf(); }, 6));
  app.RunFrame(kDt);
  EXPECT_LT(banner.scale.x, 1);
  EXPECT_FALSE(Plaque().ActiveSelf()) << "the banner takes the plaque's place";
  app.RunFor(0.4);
  EXPECT_EQ(banner.scale.x, 1);
  ASSERT_FALSE(Look().twinkles.empty());
  const float before = Look().twinkles[0]->scale.x;
  app.RunFor(0.2);
  EXPECT_NE(Look().twinkles[0]->scale.x, before) << "the twinkles move while it shows";
  ASSERT_TRUE(RunHand());
  EXPECT_FALSE(banner.ActiveSelf());
  EXPECT_EQ(banner.scale.x, 1);
}

TEST_F(GameLookTest, AStillScreenAsksForNoFramesAndABlinkingWinOnlyForItsBlinks) {
  for (const GameLayout& layout : GameLayouts()) {
    const std::string scene(layout.scene);
    SCOPED_TRACE(scene);
    Open(scene);
    app.RunFor(3);
    // The turf screen's message line turns every 1.5 s; nothing else wakes a still screen.
    if (layout.kind == GameScreenKind::GAME04) {
      double longest = 0;
      for (int i = 0; i < 90; ++i) {
        EXPECT_GT(app.IdleFor(), 0);
        longest = std::max(longest, app.IdleFor());
        app.RunFrame(kDt);
      }
      EXPECT_GT(longest, 1.0);
    } else {
      EXPECT_TRUE(std::isinf(app.IdleFor())) << app.IdleFor();
    }
  }
  Open("GameClassic");
  Script(kCherries);
  Press(4);
  ASSERT_TRUE(RunHand());
  app.RunFor(3);
  // The lines blink at 0.5 s: the loop may sleep between the blinks.
  EXPECT_GT(app.IdleFor(), 0.0);
  EXPECT_LE(app.IdleFor(), 0.51);
}

}  // namespace
}  // namespace fr::test
