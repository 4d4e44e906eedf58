// Auto play on a game screen: each of its stop conditions, a press that stops it, and every hand
// it plays an ordinary one (counted for the interstitial, saved, recorded).

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "game_screen_rig.h"
#include "screens/auto_play.h"
#include "screens/game_extras.h"
#include "shell/text_lang.h"

namespace fr::test {
namespace {

// What the machine deals a hand of auto play: on the second machine but for SEVENS.
enum class Deal {
  LOSE,      // nothing wins
  BONUS,     // three of icon 2 on the middle line start bonus 1
  LINE_WIN,  // four of icon 6 along the middle row
  SENA_POT,  // the ball completes the sena
  SEVENS,    // the classic machine's five sevens: its jackpot when it is open
};

class AutoPlayTest : public GameScreenRig {
 protected:
  AutoPlay& Auto() { return *app.SceneRoot().GetBehaviourInChildren<AutoPlay>(); }

  void Queue(Deal deal) {
    const Rows lose{{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}};
    switch (deal) {
      case Deal::LOSE:
        ScriptThenFree(lose, {SenaMiss()});
        break;
      case Deal::BONUS:
        ScriptThenFree({{{5, 6, 7, 8, 9}, {2, 2, 2, 6, 7}, {7, 8, 9, 5, 6}}}, {SenaMiss()});
        break;
      case Deal::LINE_WIN:
        // 40 units a line: the draw that could turn it into the die bonus lets it be.
        ScriptThenFree({{{0, 1, 2, 3, 4}, {6, 6, 6, 6, 9}, {1, 2, 3, 4, 0}}}, {299, SenaMiss()});
        break;
      case Deal::SEVENS:
        ScriptThenFree({{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {2, 3, 4, 5, 1}}});
        break;
      case Deal::SENA_POT:
        // Five numbers marked; the ball hits the sixth and the difficulty draw lets it count.
        Data().senaNumber = {11, 22, 33, 44, 55, 66};
        Data().senaMask = 0b011111;
        Data().senaValue = 6000;
        ScriptThenFree(lose, {65, 99, 0, 1, 2, 3, 4, 5});
        break;
    }
  }

  bool BonusShown() const {
    for (const BonusCtrl* b : ctrl->bonus)
      if (b && b->IsShown()) return true;
    return false;
  }

  // Runs auto play until it stops, dealing each hand its draws as it comes and playing each bonus
  // with OPEN as a player would. Returns how many of the deals were used.
  size_t RunAuto(const std::vector<Deal>& deals, double seconds = 600) {
    size_t next = 0;
    const double end = app.Time() + seconds;
    while (Auto().Running() && app.Time() < end) {
      if (next < deals.size() && script.Remaining() == 0 && extras::WaitsForBet(*ctrl))
        Queue(deals[next++]);
      if (BonusShown()) {
        app.RunFrame(kDt);  // the frame in which the press catcher gives way to the bonus
        Press(4);
        app.RunFor(0.2);
        continue;
      }
      app.RunFrame(kDt);
    }
    // A deal made ready for a hand that auto play then did not play goes unused.
    while (script.Remaining() > 0) script.Range(0, INT32_MAX);
    return next;
  }
};

TEST_F(AutoPlayTest, StopsOnEachOfItsConditions) {
  struct Case {
    const char* name;
    const char* scene;
    std::function<void(AutoPlayOptions&)> choose;
    std::function<void()> setup;  // before the first hand
    std::vector<Deal> deals;
    AutoStop stop;
    int played;
  };
  using enum Deal;
  const std::vector<Case> cases{
      {"the hands asked for",
       "GameEX",
       [](AutoPlayOptions& o) { o.hands = 10; },
       {},
       std::vector<Deal>(12, LOSE),
       AutoStop::HANDS,
       10},
      {"after a bonus",
       "GameEX",
       [](AutoPlayOptions& o) { o.stopOnBonus = true; },
       {},
       {LOSE, BONUS, LOSE},
       AutoStop::BONUS,
       2},
      {"not after a bonus the player did not ask to stop on",
       "GameEX",
       [](AutoPlayOptions& o) { o.hands = 3; },
       {},
       {LOSE, BONUS, LOSE, LOSE},
       AutoStop::HANDS,
       3},
      {"a jackpot",
       "GameClassic",
       [](AutoPlayOptions& o) { o.stopOnJackpot = true; },
       [this] {
         Press(1);                  // bet max opens the jackpot
         Data().lineBet.fill(1);    // and a short payment
         Data().jackpot[0] = 1000;  // 10 credits
       },
       {SEVENS},
       AutoStop::JACKPOT,
       1},
      {"a sena pot",
       "GameEX",
       [](AutoPlayOptions& o) { o.stopOnJackpot = true; },
       {},
       {LOSE, SENA_POT, LOSE},
       AutoStop::JACKPOT,
       2},
      {"a single win above the amount",
       "GameEX",
       [](AutoPlayOptions& o) { o.stopOnWinAbove = 39; },
       {},
       {LOSE, LINE_WIN, LOSE},
       AutoStop::WIN_ABOVE,
       2},
      {"the balance below the amount",
       "GameEX",
       [](AutoPlayOptions& o) { o.stopOnBalanceBelow = 990; },
       [this] { Wallet().credit = 1030; },
       {LOSE, LOSE, LOSE},
       AutoStop::BALANCE_BELOW,
       2},
      {"too little credit for the next hand",
       "GameEX",
       [](AutoPlayOptions&) {},
       [this] { Wallet().credit = 30; },
       {LOSE, LOSE},
       AutoStop::NO_CREDIT,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.scene);
    Wallet().credit = 10'000;
    if (c.setup) c.setup();
    // Quick spin keeps the test short; the first case plays at the normal pace.
    ctrl->quickSpin = &c != &cases.front();
    AutoPlay& autoPlay = Auto();
    autoPlay.OpenPanel();
    ASSERT_TRUE(autoPlay.panel->ActiveSelf());
    autoPlay.options = {.hands = 0, .stopOnBonus = false, .stopOnJackpot = false};
    c.choose(autoPlay.options);
    const int64_t hands = Data().hands;
    const uint32_t recorded = Machine().History().Totals().hands;
    const int counted = AdsCtrl::data->handsPlayedSinceInterstitial;
    autoPlay.Begin();
    const size_t dealt = RunAuto(c.deals);
    ASSERT_FALSE(autoPlay.Running());
    EXPECT_EQ(autoPlay.LastStop(), c.stop);
    EXPECT_EQ(autoPlay.HandsPlayed(), c.played);
    // Every hand an ordinary one: played by the engine, counted, saved with its record.
    EXPECT_EQ(Data().hands - hands, c.played);
    EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial - counted, c.played);
    EXPECT_EQ(Machine().History().Totals().hands - recorded, uint32_t(c.played));
    EXPECT_EQ(store.values.at(Machine().GetConfig()->gameID + "TOTALHANDS"),
              int32_t(recorded) + c.played);
    EXPECT_GE(dealt, size_t(c.played));
    EXPECT_NE(ctrl->txtCredit, nullptr);
    EXPECT_EQ(ctrl->txtCredit->text, std::to_string(Wallet().credit));
    // The stop is said beside the control, and no hand follows.
    EXPECT_EQ(autoPlay.txtStatus->text, TextLang::TranslateText(AutoPlay::StopText(c.stop)));
    app.RunFor(3);
    EXPECT_EQ(Data().hands - hands, c.played);
    EXPECT_FALSE(autoPlay.catcher->ActiveSelf());
    random.SetSource(nullptr);
  }
}

TEST_F(AutoPlayTest, AnyPressStopsItAndTheHandInPlayEnds) {
  struct Case {
    const char* name;
    std::function<void()> press;
  };
  const std::vector<Case> cases{
      {"a tap on PLAY", [this] { app.Tap(*ctrl->buttonsCtrl->btList[4]); }},
      {"a tap on the reels",
       [this] {
         app.Click({960, 450});
       }},
      {"a key", [this] { app.PressKey(Key::Digit3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("GameEX");
    Wallet().credit = 10'000;
    AutoPlay& autoPlay = Auto();
    autoPlay.OpenPanel();
    autoPlay.options = {.hands = 0, .stopOnBonus = false, .stopOnJackpot = false};
    const int64_t hands = Data().hands;
    const uint32_t bet = Data().bet;
    autoPlay.Begin();
    // Two hands, then the press while the third one's reels spin.
    for (int h = 0; h < 3; ++h) {
      ASSERT_TRUE(app.RunUntil([&] { return extras::WaitsForBet(*ctrl); }, 30));
      Queue(Deal::LOSE);
      ASSERT_TRUE(app.RunUntil([&] { return ctrl->animating; }, 5));
    }
    c.press();
    app.RunFrame(kDt);
    EXPECT_FALSE(autoPlay.Running());
    EXPECT_EQ(autoPlay.LastStop(), AutoStop::PRESS);
    EXPECT_TRUE(ctrl->animating) << "the hand in play goes on to its end";
    EXPECT_TRUE(RunHand());
    app.RunFor(3);
    EXPECT_EQ(Data().hands - hands, 3);
    EXPECT_EQ(Data().bet, bet) << "the press changed nothing else";
    EXPECT_EQ(Label(4), "JOGAR");
    random.SetSource(nullptr);
  }
}

// The interstitial pause takes a press of auto play as it takes a player's; auto play waits for
// the ad to close and goes on.
TEST_F(AutoPlayTest, TheInterstitialComesAtItsCountAndAutoPlayGoesOnAfterIt) {
  Open("GameEX");
  AdsCtrl::data->handsPlayedSinceInterstitial = 27;
  ads->FinishLatest(AdFormat::Interstitial);
  ads->DeliverEvents();
  ASSERT_TRUE(AdsCtrl::HasInterstitial());
  const int shows = ads->Shows(AdFormat::Interstitial);
  AutoPlay& autoPlay = Auto();
  autoPlay.OpenPanel();
  autoPlay.options = {.hands = 4, .stopOnBonus = false, .stopOnJackpot = false};
  const int64_t hands = Data().hands;
  autoPlay.Begin();
  size_t next = 0;
  bool closed = false;
  while (autoPlay.Running() && app.Time() < 120) {
    if (!closed && extras::AdShowing()) {
      EXPECT_EQ(Data().hands - hands, 2) << "the ad comes after the 29th hand";
      app.RunFor(2);
      EXPECT_EQ(Data().hands - hands, 2) << "no hand is played under the ad";
      ads->Close(ads->Latest(AdFormat::Interstitial));
      ads->DeliverEvents();
      closed = true;
    }
    if (next < 4 && script.Remaining() == 0 && extras::WaitsForBet(*ctrl)) {
      Queue(Deal::LOSE);
      ++next;
    }
    app.RunFrame(kDt);
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), shows + 1);
  EXPECT_EQ(autoPlay.LastStop(), AutoStop::HANDS);
  EXPECT_EQ(Data().hands - hands, 4);
  EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 2);
}

// A simulator screen plays a machine of its own and takes every press for its run: it shows none
// of the extras, and their keys do nothing there.
TEST_F(AutoPlayTest, ASimulatorScreenHasNoneOfTheExtras) {
  Open("GameEXSim");
  ASSERT_TRUE(ctrl->slot->IsSimulator());
  EXPECT_FALSE(app.SceneRoot().FindChild("extraControls")->ActiveSelf());
  for (char key : {'A', 'R', 'S'}) {
    app.PressKey(Key(key));
    app.RunFrame(kDt);
  }
  Node* overlays = app.SceneRoot().FindChild("extraOverlays");
  for (int i = 0; i < overlays->ChildCount(); ++i)
    EXPECT_FALSE(overlays->Child(i)->ActiveSelf()) << overlays->Child(i)->Name();
  EXPECT_FALSE(Auto().Running());
}

}  // namespace
}  // namespace fr::test
