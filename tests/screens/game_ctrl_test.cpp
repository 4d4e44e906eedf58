// The game screen controllers between hands: amounts, help pages, the bet hint, the interstitial
// pause, the bet and line buttons and the main-menu button.

#include <string>
#include <vector>

#include "game_screen_rig.h"
#include "screens/game01_ctrl.h"
#include "screens/game02_ctrl.h"
#include "screens/game04_ctrl.h"

namespace fr::test {
namespace {

using GameCtrlTest = GameScreenRig;

// Drives each screen through the rig as a player would, with Open, Press and frames run on, then
// compares labels, machine data, recorded sounds and the fake ad service with what the press
// should have caused. Tests that cover several screens open them one after another in the same
// fixture, so the sound and log records are cleared before the step whose output is counted.
// Opening a scene also changes what ctrl, Data() and Machine() refer to, so they are read again
// after each Open. Timed checks advance the app's own clock, not real time.
const std::vector<std::string> kScenes{"GameClassic", "GameEX", "GameSinucaEX", "GameSinuca",
                                       "GameTurfe"};

// JackpotString takes hundredths, so 12345 reads 123,45 and 5 is padded to 0,05. The turf screen
// alone adds a point, three digits before the comma: 99999 has too few digits for it, while 123456
// becomes 1.234,56.
TEST_F(GameCtrlTest, AmountsShowHundredthsWithTheLanguagesDecimalComma) {
  struct Case {
    const char* scene;
    uint32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {"GameClassic", 5, "0,05"},
      {"GameClassic", 100, "1,00"},
      {"GameClassic", 12345, "123,45"},
      {"GameClassic", 100000, "1000,00"},
      {"GameSinuca", 7, "0,07"},
      {"GameTurfe", 100000, "1.000,00"},
      {"GameTurfe", 99999, "999,99"},
      {"GameTurfe", 123456, "1.234,56"},
      {"GameTurfe", 123456789, "1234.567,89"},  // one point only
  };
  for (const Case& c : cases) {
    Open(c.scene);
    EXPECT_EQ(ctrl->JackpotString(c.value), c.shown) << c.scene << " " << c.value;
  }
  // The meters show the stored hundredths divided by 100.
  Open("GameSinuca");
  EXPECT_EQ(ctrl->txtJackpots.size(), 3u);
  // The division is in whole numbers and drops the remainder before formatting: a stored 12399
  // becomes 123 and shows as 1,23.
  EXPECT_EQ(ctrl->txtJackpots[2]->text, ctrl->JackpotString(Data().jackpot[2] / 100));
}

// With three pages, presses one to three show pages 0 to 2 and the fourth closes the help.
TEST_F(GameCtrlTest, TableOpensEachHelpPageInTurnAndClosesAfterTheLast) {
  for (const std::string& scene : kScenes) {
    SCOPED_TRACE(scene);
    Open(scene);
    const size_t pages = ctrl->helpPages.size();
    ASSERT_GE(pages, 3u);
    for (size_t p = 0; p < pages; ++p) {
      Press(0);
      EXPECT_TRUE(ctrl->isHelping);
      // Checks every page on each press, so a page left open under the next one fails too.
      for (size_t q = 0; q < pages; ++q) EXPECT_EQ(ctrl->helpPages[q]->ActiveSelf(), p == q);
      // TABLE must stay pressable as the way through the pages, while the other four are held off
      // until the help closes.
      for (int id = 1; id <= 4; ++id) EXPECT_FALSE(Pressable(id)) << id;
      EXPECT_TRUE(Pressable(0));
    }
    // PLAY does nothing while the pages are open, whatever calls it.
    ctrl->OnPlayClick();
    // The direct call gets past the disabled button, so this holds only if OnPlayClick itself
    // refuses to start a hand during help.
    EXPECT_FALSE(ctrl->animating);
    Press(0);
    EXPECT_FALSE(ctrl->isHelping);
    for (Node* page : ctrl->helpPages) EXPECT_FALSE(page->ActiveSelf());
    for (int id = 0; id <= 4; ++id) EXPECT_TRUE(Pressable(id)) << id;
    EXPECT_EQ(Label(4), "JOGAR");
  }
}

TEST_F(GameCtrlTest, TheBetHintFadesAndShowsSixTimesPerVisit) {
  auto& screen = Open<Game01Ctrl>("GameClassic");
  EXPECT_FALSE(screen.msgHowBet->ActiveSelf());
  Press(1);
  ASSERT_TRUE(screen.msgHowBet->ActiveSelf());
  app.RunFor(0.5);
  // Opacity falls by about 0.5 a second from 1, so it is near 0.75 here and passes one half after
  // about a second.
  EXPECT_NEAR(screen.msgHowBetImg01->color.a, 0.75f, 0.02f);
  EXPECT_EQ(screen.msgHowBetImg01->color.r, 1);
  EXPECT_EQ(screen.msgHowBetImg01->color.b, 0);
  app.RunFor(0.6);
  EXPECT_FALSE(screen.msgHowBet->ActiveSelf()) << "gone once below half opacity";
  for (int press = 2; press <= 6; ++press) {
    // Even presses use bet up and odd ones bet max. The 1.1 s after each lets the hint vanish, so
    // the next check can't pass on a hint still showing.
    Press(press % 2 ? 1 : 2);  // bet max and bet up both show it
    EXPECT_TRUE(screen.msgHowBet->ActiveSelf()) << press;
    app.RunFor(1.1);
  }
  Press(1);
  EXPECT_FALSE(screen.msgHowBet->ActiveSelf()) << "the seventh press";
  EXPECT_EQ(screen.showHowBetCount, 6);
  // A line's own bet control raises that line only, with no hint.
  const auto bets = Data().lineBet;
  screen.OnBetUpClick(3);
  // A line bet of 4 would go to 5, but one of 10 wraps to 0. The copy in bets was taken before the
  // click.
  EXPECT_EQ(Data().lineBet[3], bets[3] == 10 ? 0 : bets[3] + 1);
  EXPECT_EQ(Data().lineBet[2], bets[2]);
  EXPECT_EQ(screen.txtBetLine[6]->text, std::to_string(Data().lineBet[3]));
  EXPECT_EQ(screen.txtBetLine[7]->text, std::to_string(Data().lineBet[3]));
}

TEST_F(GameCtrlTest, BetAndLinesWrapAroundAndBetMaxDrawsTheLines) {
  for (const char* scene : {"GameEX", "GameSinuca", "GameTurfe"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    const SlotConfig& c = *Machine().GetConfig();
    sound.Clear();
    // Bet max comes first because it puts both bet and lines at their maximum, from where one step
    // up must wrap to 1.
    Press(1);
    EXPECT_EQ(Data().bet, c.betMax);
    EXPECT_EQ(Data().lines, c.GetLineMax());
    EXPECT_EQ(ctrl->txtBetTotal->text, std::to_string(Machine().GetPrice()));
    EXPECT_TRUE(ctrl->slotCtrl->lines[0]->ActiveSelf()) << "bet max shows the lines";
    app.RunFor(1.6);
    EXPECT_FALSE(ctrl->slotCtrl->lines[0]->ActiveSelf()) << "for 1.5 s";
    Press(2);
    EXPECT_EQ(Data().bet, 1) << "bet up from the maximum";
    EXPECT_FALSE(ctrl->slotCtrl->lines[0]->ActiveSelf()) << "bet up draws no lines";
    Press(3);
    EXPECT_EQ(Data().lines, 1) << "lines up from the maximum";
    EXPECT_TRUE(ctrl->slotCtrl->betIcons[0]->ActiveSelf());
    EXPECT_FALSE(ctrl->slotCtrl->betIcons[1]->ActiveSelf());
    EXPECT_EQ(ctrl->txtLines->text, "1");
    EXPECT_EQ(Heard("play sndBetMax vol 1"), 1u);
    EXPECT_EQ(Heard("play sndBet vol 1"), 1u);
    EXPECT_EQ(Heard("play sndLine vol 1"), 1u);
  }
}

TEST_F(GameCtrlTest, TheMenuButtonLoadsTheMenuWithASoundOnTheFirstThreeScreens) {
  struct Case {
    const char* scene;
    bool sound;
  };
  for (const Case& c : {Case{"GameClassic", true}, Case{"GameEX", true}, Case{"GameSinucaEX", true},
                        Case{"GameSinuca", false}, Case{"GameTurfe", false}}) {
    Open(c.scene);
    // Copied while the game screen is still open, to compare with the wallet that outlives it once
    // the menu has loaded.
    const uint32_t credit = Wallet().credit;
    sound.Clear();
    Press(ButtonsCtrl::EXIT_ID);
    EXPECT_EQ(app.SceneName(), "MainMenu") << c.scene;
    EXPECT_EQ(Heard("play sndMenuButton vol 0.5"), c.sound ? 1u : 0u) << c.scene;
    // The root and the wallet live on.
    EXPECT_EQ(DontDestroy::instanceCount, 1);
    EXPECT_EQ(DontDestroy::instanceOfThis->slotCredit->credit, credit);
  }
}

TEST_F(GameCtrlTest, OnlyTheClassicScreenWritesTheAdStateWhenItOpens) {
  for (const std::string& scene : kScenes) {
    // Cleared before Open because the line is written while the screen opens; an entry from the
    // classic screen would otherwise count for the next one.
    log.Clear();
    Open(scene);
    EXPECT_EQ(log.Contains("AD: I1234"), scene == "GameClassic") << scene;
  }
}

TEST_F(GameCtrlTest, TheInterstitialPauseTakesThePlayPressAndCountsDown) {
  // Opened once, outside the loop, so that the second round is a later pause of the same visit and
  // gets the shorter step.
  Open("GameSinuca");
  ASSERT_NE(AdsCtrl::data, nullptr);
  // Twice: the first pause of a visit counts 0.85 s a step, later ones 0.75 s.
  for (const double step : {0.85, 0.75}) {
    SCOPED_TRACE(step);
    // At 29 hands, with an ad loaded, the next PLAY press opens the pause instead of playing the
    // thirtieth hand.
    AdsCtrl::data->handsPlayedSinceInterstitial = 29;
    ads->FinishLatest(AdFormat::Interstitial);
    const int64_t hands = Data().hands;
    const int shows = ads->Shows(AdFormat::Interstitial);
    Press(4);
    const double start = app.Time();  // the frame the press landed in
    EXPECT_TRUE(ctrl->interstitialObj->ActiveSelf());
    EXPECT_EQ(ctrl->txtInterstitial->text, "3");
    std::vector<std::pair<std::string, double>> seen;
    std::string last = "3";
    // Frames of 1/200 s keep the measured times within the 0.011 s tolerance, about two frames.
    app.RunUntil(
        [&] {
          if (ctrl->txtInterstitial->text != last) {
            last = ctrl->txtInterstitial->text;
            seen.push_back({last, app.Time() - start});
          }
          return !ctrl->interstitialObj->ActiveSelf();
        },
        5, 1.0f / 200);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "2");
    EXPECT_NEAR(seen[0].second, step, 0.011);
    EXPECT_EQ(seen[1].first, "1");
    EXPECT_NEAR(seen[1].second, 2 * step, 0.011);
    EXPECT_EQ(seen[2].first, "0");
    EXPECT_NEAR(seen[2].second, 3 * step, 0.011);
    // The pause closes 0.25 s after the 0 appears: 2.80 s in all at 0.85 s a step, 2.50 s at 0.75
    // s.
    EXPECT_NEAR(app.Time() - start, 3 * step + 0.25, 0.011);
    EXPECT_EQ(ads->Shows(AdFormat::Interstitial), shows + 1);
    EXPECT_EQ(Data().hands, hands) << "the press that opened the pause plays no hand";
    EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 0);
    // The ad has to be closed before the next hand, and the request this sets off is the one
    // FinishLatest completes in the second round.
    ads->Close(ads->Latest(AdFormat::Interstitial));
    ads->DeliverEvents();  // a fresh interstitial is asked for
    Script({{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}});
    Press(4);
    EXPECT_EQ(Data().hands, hands + 1) << "the next press plays";
    // The count restarted at 0 when the ad was shown, so this hand is the first of the new count.
    EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 1);
    EXPECT_TRUE(RunHand());
  }
}

}  // namespace
}  // namespace fr::test
