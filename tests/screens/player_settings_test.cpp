// What the player's settings change on a game screen: quick spin plays the same hands faster,
// reduced motion slows every blink down.

#include <memory>
#include <string>
#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "game_screen_rig.h"
#include "screens/game02_ctrl.h"
#include "shell/settings.h"

namespace fr::test {
namespace {

class SeededSource final : public RandomSource {
 public:
  explicit SeededSource(uint64_t seed) : random_(seed) {}
  int32_t Range(int32_t min, int32_t max) override { return random_.Range(min, max); }

 private:
  Random random_;
};

using PlayerSettingsTest = GameScreenRig;

// What a hand left on the screen and in the machine.
struct Seen {
  std::array<std::array<uint8_t, 3>, 5> grid;
  uint32_t credit;
  std::string creditText;
  uint32_t bonusPrize;
  friend bool operator==(const Seen&, const Seen&) = default;
};

TEST_F(PlayerSettingsTest, QuickSpinPlaysTheSameSessionFaster) {
  struct Run {
    std::vector<Seen> hands;
    double seconds = 0;
    double firstSpin = 0;  // from the press until the reels stood still
    bool bonus = false;
  };
  const auto play = [this](bool quick) {
    Run run;
    store.values.clear();  // a first start each time
    DontDestroy::ResetForTests();
    SeededSource seeded(2024);
    random.SetSource(&seeded);
    App session(log);
    EXPECT_TRUE(session.LoadScene("GameSinuca"));
    GameCtrl* screen = session.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    session.RunFrame(kDt);
    screen->quickSpin = quick;
    const double start = session.Time();
    for (int hand = 0; hand < 40; ++hand) {
      const double pressed = session.Time();
      screen->buttonsCtrl->OnButtonClick(4);
      session.RunFrame(kDt);
      if (hand == 0) {
        session.RunUntil([&] { return !screen->slotCtrl->IsSpinning(); }, 5);
        run.firstSpin = session.Time() - pressed;
      }
      // Bonuses are played with OPEN, a pick every 0.2 s, the same way in both runs.
      while (screen->animating && session.Time() < start + 3000) {
        bool picking = false;
        for (BonusCtrl* b : screen->bonus) picking |= b && b->IsShown();
        if (picking) {
          // The first choice the bonus screen offers: OPEN, STOP, or its first item.
          run.bonus = true;
          for (int id : {4, 0, 1, 2, 3}) {
            const Node* button = screen->buttonsCtrl->btList[size_t(id)];
            if (button && button->GetButton()->interactable) {
              screen->buttonsCtrl->OnButtonClick(id);
              break;
            }
          }
          session.RunFor(0.2);
        } else {
          session.RunFrame(kDt);
        }
      }
      const SlotMachine& m = *screen->slot;
      run.hands.push_back(
          {m.GetData().slot, m.GetCredit(), screen->txtCredit->text, m.GetResult()->bonusPrize});
    }
    run.seconds = session.Time() - start;
    random.SetSource(nullptr);
    DontDestroy::ResetForTests();
    return run;
  };
  const Run normal = play(false);
  const Run quick = play(true);
  ASSERT_EQ(normal.hands.size(), 40u);
  EXPECT_TRUE(normal.bonus) << "the session holds a bonus";
  EXPECT_EQ(quick.hands, normal.hands) << "the same grids, prizes and credits";
  EXPECT_GT(normal.firstSpin, 2.0);
  EXPECT_LT(quick.firstSpin, 0.6) << "the reels stop at once";
  EXPECT_LT(quick.seconds, normal.seconds * 0.7);
}

TEST_F(PlayerSettingsTest, ReducedMotionBlinksNoFasterThanThreeTimesASecond) {
  struct Case {
    const char* name;
    bool reduced;
    float shortest;  // the shortest look of a blink there may be
  };
  for (const Case& c : {Case{"as built", false, 0.1f}, Case{"reduced", true, 1.0f / 6}}) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.reduceMotion = c.reduced;
    Settings::Use(s);
    auto& screen = Open<Game02Ctrl>("GameEX");
    // A ball that marks the first sena number starts its blink; the grid wins nothing.
    Data().senaNumber = {11, 22, 33, 44, 55, 66};
    Data().senaMask = 0;
    Script({{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}}, {10, 99});
    Press(4);
    std::vector<double> changes;
    Color last = screen.senaNum[0]->color;
    // The blink runs on after the hand, which wins nothing, is over.
    for (double end = app.Time() + 5; app.Time() < end;) {
      app.RunFrame(kDt);
      if (!(screen.senaNum[0]->color == last)) {
        last = screen.senaNum[0]->color;
        changes.push_back(app.Time());
      }
    }
    ASSERT_GE(changes.size(), 4u);
    double shortest = 1e9;
    for (size_t i = 1; i < changes.size(); ++i)
      shortest = std::min(shortest, changes[i] - changes[i - 1]);
    EXPECT_GE(shortest, c.shortest - 0.02);
    EXPECT_LT(shortest, c.shortest + 0.1);
  }
  // The reel view's winning lines and cells: the turf cells' frames are the quickest.
  for (const Case& c : {Case{"as built", false, 0.15f}, Case{"reduced", true, 0.2f}}) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.reduceMotion = c.reduced;
    Settings::Use(s);
    Open("GameTurfe");
    ctrl->slotCtrl->AnimatePrize(1, 0x1F, 0.5f, 0.15f);
    EXPECT_FLOAT_EQ(ctrl->slotCtrl->animePrizeIconTime, c.shortest);
    EXPECT_FLOAT_EQ(ctrl->slotCtrl->animePrizeLineTime, 0.5f);
    ctrl->slotCtrl->AnimePrizeStop();
  }
  Settings::Use(Settings{});
}

}  // namespace
}  // namespace fr::test
