// The hand history on a game screen after a restart on the real save file: the hands played before
// it, newest first, each drawn with its winning lines, a bonus with every pick it made; and the
// statistics of the same hands.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "game_screen_rig.h"
#include "platform/sqlite_key_value_store.h"
#include "screens/recall_ctrl.h"
#include "screens/stats_ctrl.h"
#include "shell/text_lang.h"

namespace fr::test {
namespace {

// Swaps the rig's in-memory save for a file on disk, so that two Runs, one after the other, act as
// the game before and after a restart.
class RecallScreenTest : public GameScreenRig {
 protected:
  RecallScreenTest() {
    // The directory name is fixed, so a run that was cut short may have left a save here; the
    // first Run must start without one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Runs are locals of the test body, so they are gone before the directory is removed.
  ~RecallScreenTest() override { std::filesystem::remove_all(dir); }

  // One run of the game on the save file: its own store, root and App.
  struct Run {
    Run(RecallScreenTest& t) : test(t) {
      DontDestroy::ResetForTests();
      opened = SqliteKeyValueStore::Open(t.dir / "save.db", t.log, t.clock);
      services = std::make_unique<AppServices>(*opened.store, t.clock, t.random, t.log);
      scope = std::make_unique<AppServicesScope>(*services);
      app = std::make_unique<App>(t.log);
      app->LoadScene("GameEX");
      screen = app->SceneRoot().GetBehaviourInChildren<GameCtrl>();
      app->RunFrame(kDt);
    }
    ~Run() {
      // The App goes first, while the services and the store it was built on still exist; the
      // nodes kept across scenes are then dropped so that the next Run builds its own.
      app.reset();
      DontDestroy::ResetForTests();
    }
    // The rig's Press taps in the rig's own App, which has no scene here; this one taps in the
    // Run's.
    void Press(int id) {
      app->Tap(*screen->buttonsCtrl->btList[size_t(id)]);
      app->RunFrame(kDt);
    }
    template <class T>
    T& Ctrl() {
      return *app->SceneRoot().GetBehaviourInChildren<T>();
    }

    RecallScreenTest& test;
    // Declared in order of dependence: members are destroyed in reverse, so the scope and the
    // services go before the store they refer to.
    OpenedStore opened;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppServicesScope> scope;
    std::unique_ptr<App> app;
    GameCtrl* screen = nullptr;
  };

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "fivereels-recall-screen";
};

// Expected texts are translated like the screen's own, so the test does not depend on the language
// in use.
std::string Tr(std::string_view three) {
  return TextLang::TranslateText(three);
}

TEST_F(RecallScreenTest, AfterARestartTheHandsPlayedBeforeAreShownWithTheirLinesAndPicks) {
  // No icon stands on all of the first three reels, so no line can start with three alike.
  const Rows lose{{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}};
  const Rows bonus{{{5, 6, 7, 8, 9}, {2, 2, 2, 6, 7}, {7, 8, 9, 5, 6}}};
  const Rows win{{{0, 1, 2, 3, 4}, {6, 6, 6, 6, 9}, {1, 2, 3, 4, 0}}};
  std::vector<std::string> picks;  // what each box showed as it opened
  uint32_t credit = 0;
  {
    Run first(*this);
    // Set before the first script, since the draws are worked out from this machine's weights.
    ctrl = first.screen;  // the rig's helpers read the screen's machine
    ScriptThenFree(lose, {SenaMiss()});
    first.Press(4);
    ASSERT_TRUE(first.app->RunUntil([&] { return !first.screen->animating; }, 30));
    ScriptThenFree(bonus, {SenaMiss()});
    first.Press(4);
    ASSERT_TRUE(first.app->RunUntil([&] { return first.screen->bonus[0]->IsShown(); }, 30));
    while (Data().state == SlotState::BONUS1) {
      // Comparing the values before and after a press tells which box it opened: index 4 changing
      // to 50 is noted as box 5 with 50, and a negative value as the end.
      std::array<int32_t, 20> before = Data().bonusValues;
      first.Press(4);  // OPEN
      for (size_t box = 0; box < 12; ++box)
        if (Data().bonusValues[box] != before[box])
          picks.push_back(Tr("box|caixa|caja") + " " + std::to_string(box + 1) + ": " +
                          (Data().bonusValues[box] < 0 ? Tr("end|fim|fin")
                                                       : std::to_string(Data().bonusValues[box])));
      first.app->RunFor(0.2);
    }
    ASSERT_TRUE(first.app->RunUntil([&] { return !first.screen->animating; }, 120));
    ScriptThenFree(win, {299, SenaMiss()});
    first.Press(4);
    ASSERT_TRUE(first.app->RunUntil([&] { return !first.screen->animating; }, 60));
    // Read while the first Run is alive, because the wallet is reached through its screen.
    credit = Wallet().credit;
    random.SetSource(nullptr);
  }
  ASSERT_GE(picks.size(), 2u);

  Run again(*this);
  ctrl = again.screen;
  ASSERT_EQ(Wallet().credit, credit);
  auto& recall = again.Ctrl<RecallCtrl>();
  again.app->PressKey(Key('R'));
  again.app->RunFrame(kDt);
  ASSERT_TRUE(recall.IsOpen());
  ASSERT_EQ(recall.Count(), 3);

  // The newest: four of icon 6 along the middle row, its lines drawn and its cells lit.
  EXPECT_NE(recall.txtHand->text.find(Tr("HAND|JOGADA|JUGADA") + " 3"), std::string::npos);
  // Cells are indexed reel first, then row, the reverse of Rows: [4][1] is the middle of the last
  // reel, the 9 that ends the line of sixes.
  EXPECT_EQ(recall.cells[0][1]->sprite, recall.icons[6]);
  EXPECT_EQ(recall.cells[4][1]->sprite, recall.icons[9]);
  EXPECT_TRUE(recall.glows[3][1]->ActiveSelf());
  EXPECT_FALSE(recall.glows[4][1]->ActiveSelf());
  EXPECT_TRUE(recall.lines[0]->ActiveSelf()) << "the middle line";
  // Counting the lines also catches one drawn that the hand did not win.
  int drawn = 0;
  for (Node* line : recall.lines) drawn += line && line->ActiveSelf();
  const HandRecord& newest = *again.screen->slot->History().Newest().front();
  EXPECT_EQ(drawn, newest.winCount);
  EXPECT_TRUE(recall.winRows[0].row->ActiveSelf());
  // The expected text comes from the screen's own function, so this checks which win is shown, not
  // its wording.
  EXPECT_EQ(recall.winRows[0].text->text, RecallCtrl::WinText(newest, 0));
  EXPECT_NE(recall.txtCredit->text.find(std::to_string(credit)), std::string::npos);

  // Older: the bonus hand with every pick, in order.
  recall.Older();
  EXPECT_NE(recall.txtBonus->text.find(Tr("BONUS|BÔNUS|BONO") + " 1"), std::string::npos);
  size_t at = 0;
  for (const std::string& pick : picks) {
    // Each search starts where the last pick was found, so a pick listed out of order fails.
    at = recall.txtBonus->text.find(pick, at);
    EXPECT_NE(at, std::string::npos) << pick << " in " << recall.txtBonus->text;
  }
  EXPECT_EQ(recall.cells[1][1]->sprite, recall.icons[2]);
  // Oldest: nothing won.
  again.app->PressKey(Key::Right);
  again.app->RunFrame(kDt);
  // Positions count from the newest: 0 is the win, 1 the bonus, 2 the losing hand.
  EXPECT_EQ(recall.Shown(), 2);
  EXPECT_EQ(recall.winRows[0].text->text,
            Tr("No line won.|Nenhuma linha premiada.|Ninguna línea premiada."));
  EXPECT_FALSE(recall.winRows[1].row->ActiveSelf());
  EXPECT_FALSE(recall.btOlder->ActiveSelf());
  for (Node* line : recall.lines) EXPECT_FALSE(line && line->ActiveSelf());
  again.app->PressKey(Key::Escape);
  again.app->RunFrame(kDt);
  EXPECT_FALSE(recall.IsOpen());
  EXPECT_EQ(again.app->SceneName(), "GameEX") << "Escape closed the history only";

  // The statistics of the same three hands.
  auto& stats = again.Ctrl<StatsCtrl>();
  again.app->PressKey(Key('S'));
  again.app->RunFrame(kDt);
  ASSERT_TRUE(stats.IsOpen());
  EXPECT_EQ(stats.values[StatsCtrl::HANDS]->text, "3");
  EXPECT_EQ(stats.values[StatsCtrl::BET]->text, "75");
  // The save starts with 10,000, so credit = 10,000 - 75 + won; a credit of 10,100 would mean 175
  // won.
  EXPECT_EQ(stats.values[StatsCtrl::WON]->text, std::to_string(credit + 75 - 10'000));
  EXPECT_EQ(stats.values[StatsCtrl::BONUSES]->text, "1");
  // The second Run ends with this body, before the rig does, so the rig must not keep its screen.
  ctrl = nullptr;
}

TEST(StatsText, TheReturnIsWonOverBetWithTwoDecimals) {
  struct Case {
    uint64_t bet, won;
    const char* text;
  };
  // Without a bet there is nothing to divide by, hence the dash. 2 over 3 is 66.666..., rounded up
  // to 66,67; a return above 100% gets no thousands separator.
  for (const Case& c : {Case{0, 0, "-"}, Case{75, 60, "80,00%"}, Case{3, 1, "33,33%"},
                        Case{3, 2, "66,67%"}, Case{1000, 12345, "1234,50%"}}) {
    MachineTotals t;
    t.bet = c.bet;
    t.won = c.won;
    EXPECT_EQ(StatsCtrl::ReturnText(t, ","), c.text) << c.bet << " " << c.won;
  }
}

}  // namespace
}  // namespace fr::test
