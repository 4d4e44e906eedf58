// The simulator twins of the machine screens: each controller's run on its own screen, driven by
// the panel, on a machine and wallet of its own; its report as `fivereels simulate` prints it.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_screen_rig.h"
#include "platform/headless/headless_backend.h"
#include "scenes/game_scene.h"
#include "simulator/simulator_session.h"

namespace fr::test {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class SimulatorScreenTest : public GameScreenRig {
 protected:
  void OpenSim(const std::string& scene) {
    Open(scene + std::string(kSimulatorSceneSuffix));
    ASSERT_NE(ctrl->Simulator(), nullptr);
  }
  SimulatorRun& Run() { return ctrl->Simulator()->Run(); }
  const std::string& Shown() const { return ctrl->txtSimulator->text; }
  // Presses START and runs until the run ends.
  bool RunToEnd(double timeout = 120) {
    Press(4);
    return app.RunUntil([this] { return !Run().IsRunning(); }, timeout);
  }
};

TEST_F(SimulatorScreenTest, EveryMachineScreenHasATwinThatPlaysItsControllersRunOnItsOwnMachine) {
  struct Case {
    const char* scene;
    const char* controller;
    const char* header;  // the run's header, from the controller's target, bet and lines
    uint16_t bet;
  };
  const std::vector<Case> cases = {
      {"GameClassic", "Game01Ctrl", "SIMULATOR. Wait 2000000 hands on bet 10", 10},
      {"GameEX", "Game02Ctrl", "SIMULATOR. Wait 2000000 hands on bet 10 lines 25", 10},
      {"GameSinucaEX", "Game02Ctrl_n", "SIMULATOR. Wait 2000000 hands on bet 10 lines 25", 10},
      {"GameSinuca", "Game03Ctrl", "SIMULATOR. Wait 2000000 hands on bet 2", 2},
      {"GameTurfe", "Game04Ctrl", "SIMULATOR. Wait 4000000 hands on bet 10", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    log.Clear();
    OpenSim(c.scene);
    // Every widget was found: the lines logged are the ad state's and the run's seed.
    for (const std::string& line : log.Lines())
      EXPECT_TRUE(line.rfind("AD: ", 0) == 0 || line.find(" simulator: seed ") != std::string::npos)
          << line;
    EXPECT_TRUE(ctrl->Ready());
    EXPECT_EQ(Run().Profile().name, c.controller);
    EXPECT_EQ(ctrl->profile.name, c.controller);

    // Its own machine in simulator mode; the root's machine stays the player's.
    SlotMachine* own = DontDestroy::instanceOfThis->Machine(ctrl->profile.gameID);
    EXPECT_EQ(ctrl->slot, &ctrl->Simulator()->Machine());
    EXPECT_NE(ctrl->slot, own);
    EXPECT_TRUE(ctrl->slot->IsSimulator());
    EXPECT_FALSE(own->IsSimulator());
    EXPECT_NE(ctrl->slot->GetWallet(), DontDestroy::instanceOfThis->slotCredit.get());

    EXPECT_EQ(Shown(), "SUMULATOR.");
    EXPECT_NE(ctrl->txtSimulatorInfo->text.find(std::to_string(ctrl->SimulatorSeed())),
              std::string::npos);
    const std::vector<std::string> idle{" ", " ", "Clear", "Pause\nUnpause", "START"};
    for (int id = 0; id < 5; ++id) {
      EXPECT_EQ(Label(id), idle[size_t(id)]) << id;
      EXPECT_EQ(Pressable(id), id == 2 || id == 4) << id;
    }

    // START: after its first wait the header and the controller's bet; the panel is running.
    Press(4);
    app.RunFrame(kDt);
    EXPECT_EQ(SplitLines(Shown()).front(), c.header);
    EXPECT_EQ(Data().bet, c.bet);
    EXPECT_EQ(Label(4), "STOP");
    EXPECT_TRUE(Pressable(3));
    Press(4);  // STOP
    EXPECT_FALSE(Run().IsRunning());
  }
  // The plain screens have no simulator.
  Open("GameEX");
  EXPECT_EQ(ctrl->Simulator(), nullptr);
  EXPECT_EQ(ctrl->slot, DontDestroy::instanceOfThis->Machine("G02"));
  EXPECT_EQ(Label(4), "JOGAR");
}

// The screen shows what the simulator prints for the same controller, seed and hand count.
TEST_F(SimulatorScreenTest, TheReportOnScreenIsWhatSimulatePrints) {
  constexpr int64_t kHands = 300'000;
  OpenSim("GameEX");
  Run().SetTarget(kHands);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(Data().hands, kHands);

  const SimShareResult printed =
      PlaySimulatorShare(*FindSimulatorProfile("Game02Ctrl"), kHands, 0, 1, ctrl->SimulatorSeed(),
                         true, nullptr, nullptr);
  ASSERT_TRUE(printed.ok);
  const std::vector<std::string> expected = SplitLines(printed.text);
  ASSERT_EQ(expected.size(), 8u) << "header, two lines per 100000 hands, END.";
  EXPECT_EQ(SplitLines(Shown()), expected);
  EXPECT_EQ(Run().Text(), printed.text);
  EXPECT_EQ(Label(4), "START");
  EXPECT_FALSE(Pressable(3));
}

TEST_F(SimulatorScreenTest, EachFramePlaysOneBatchOfAThousandPasses) {
  OpenSim("GameClassic");  // no bonuses: every pass is a hand
  Press(4);
  EXPECT_EQ(Run().Passes(), 0) << "the run waits before its first pass";
  for (int frame = 1; frame <= 3; ++frame) {
    app.RunFrame(kDt);
    EXPECT_EQ(Run().Passes(), 1000 * frame);
    EXPECT_EQ(Data().hands, 1000 * frame);
  }
  // A long frame passes many of the run's waits but still plays one batch.
  app.RunFrame(0.5f);
  EXPECT_EQ(Run().Passes(), 4000);
  EXPECT_EQ(app.Routines().LiveCount(), 1u);
  Press(4);
  EXPECT_EQ(app.Routines().LiveCount(), 0u) << "STOP ends the sequence";
}

TEST_F(SimulatorScreenTest, LeavingTheScreenDuringARunEndsIt) {
  OpenSim("GameSinuca");
  Press(4);
  app.RunFor(0.5);
  ASSERT_TRUE(Run().IsRunning());
  Press(ButtonsCtrl::EXIT_ID);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu");
  for (const std::string& routine : app.Routines().Live())
    EXPECT_EQ(routine.find("SimulatorRoutine"), std::string::npos) << routine;
  EXPECT_FALSE(DontDestroy::instanceOfThis->Machine("G03")->IsSimulator());
}

TEST_F(SimulatorScreenTest, StopPauseClearAndASecondStart) {
  OpenSim("GameClassic");
  Run().SetTarget(250'000);
  Press(4);
  app.RunFrame(kDt);
  ASSERT_TRUE(Run().IsRunning());

  // Pause: no hand while paused, the marks appear, and the run goes on from where it stood.
  Press(3);
  EXPECT_TRUE(EndsWith(Shown(), "\nPAUSED")) << Shown();
  const int64_t paused = Data().hands;
  app.RunFor(1);
  EXPECT_EQ(Data().hands, paused);
  Press(3);
  EXPECT_TRUE(EndsWith(Shown(), "\nPAUSED CONTINUE")) << Shown();
  app.RunFor(0.5);
  EXPECT_GT(Data().hands, paused);

  // STOP past the first line: the end text, and the panel idle again.
  ASSERT_TRUE(app.RunUntil([this] { return Data().hands > 120'000; }, 60));
  Press(4);
  EXPECT_FALSE(Run().IsRunning());
  EXPECT_TRUE(EndsWith(Shown(), "\nEND for STOP.")) << Shown();
  EXPECT_NE(Shown().find("\n100000 "), std::string::npos) << Shown();
  EXPECT_EQ(Label(4), "START");
  EXPECT_FALSE(Pressable(3));
  const int64_t stopped = Data().hands;
  app.RunFor(0.5);
  EXPECT_EQ(Data().hands, stopped);

  Press(2);  // Clear
  EXPECT_EQ(Shown(), "");

  // A second START goes on towards the same target: only the line still to come is printed.
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Data().hands, 250'000);
  const std::vector<std::string> second = SplitLines(Shown());
  ASSERT_EQ(second.size(), 3u) << Shown();
  EXPECT_EQ(second[0], "SIMULATOR. Wait 250000 hands on bet 10");
  EXPECT_EQ(second[1].rfind("200000 10000000 ", 0), 0u) << second[1];
  EXPECT_EQ(second[2], "END.");

  // Once the target is reached, a run writes its header and ends at once.
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Shown(), "SIMULATOR. Wait 250000 hands on bet 10\nEND.");
  EXPECT_EQ(Data().hands, 250'000);
}

TEST_F(SimulatorScreenTest, TheTurfScreenListsItsShortLinesAgainAfterClear) {
  OpenSim("GameTurfe");
  Run().SetTarget(200'000);
  Press(4);
  ASSERT_TRUE(app.RunUntil([this] { return Data().hands > 100'000; }, 60));
  Press(2);  // Clear empties the text, not the list
  EXPECT_EQ(Shown(), "");
  ASSERT_TRUE(app.RunUntil([this] { return !Run().IsRunning(); }, 60));
  const std::vector<std::string> lines = SplitLines(Shown());
  ASSERT_GE(lines.size(), 3u) << Shown();
  EXPECT_EQ(lines[0].rfind("100000 20000000 ", 0), 0u) << Shown();
  EXPECT_EQ(lines[1].rfind("200000 40000000 ", 0), 0u) << Shown();
  EXPECT_EQ(lines.back(), "END.");
}

// The run tops its own wallet up and puts its own machine in simulator mode: none of it reaches
// the player's wallet, machines or save, not even through a later ordinary save.
TEST_F(SimulatorScreenTest, ARunLeavesThePlayersWalletMachinesAndSaveAsTheyWere) {
  Open("GameClassic");
  Press(4);  // an ordinary hand, so the save holds the wallet and the jackpot
  ASSERT_TRUE(RunHand());
  DontDestroy& root = *DontDestroy::instanceOfThis;
  const std::map<std::string, int32_t, std::less<>> saved = store.values;
  ASSERT_TRUE(saved.count("PCREDIT"));
  const uint32_t credit = root.slotCredit->credit;
  std::vector<SlotData> machines;
  for (int i = 0; i < MACHINE_COUNT; ++i) machines.push_back(root.Machine(i)->GetData());

  OpenSim("GameEX");
  Run().SetTarget(200'000);
  ASSERT_TRUE(RunToEnd());
  EXPECT_GT(Data().creditIn - Data().creditOut, int64_t(SlotCredit::initialCredit))
      << "the run's wallet lost more than it held: it was topped up";

  // Back on an ordinary screen: the same save, key by key, and the same machines.
  Open("GameClassic");
  EXPECT_EQ(store.values, saved);
  EXPECT_EQ(root.slotCredit->credit, credit);
  for (int i = 0; i < MACHINE_COUNT; ++i) {
    SCOPED_TRACE(i);
    const SlotData& now = root.Machine(i)->GetData();
    const SlotData& before = machines[size_t(i)];
    EXPECT_FALSE(root.Machine(i)->IsSimulator());
    EXPECT_EQ(now.hands, before.hands);
    EXPECT_EQ(now.creditIn, before.creditIn);
    EXPECT_EQ(now.jackpot, before.jackpot);
    EXPECT_EQ(now.senaValue, before.senaValue);
    EXPECT_EQ(now.bet, before.bet);
    EXPECT_EQ(now.state, before.state);
  }

  // The next ordinary hand saves the player's own credit, not the run's.
  const uint32_t price = Machine().GetPrice();
  Press(4);
  ASSERT_TRUE(RunHand());
  const SlotResult& hand = *Machine().GetResult();
  const uint32_t after = credit - price + hand.GetPrize() + hand.jackpotPrize;
  EXPECT_EQ(root.slotCredit->credit, after);
  EXPECT_EQ(store.values.at("PCREDIT"), int32_t(after));
}

// The report's last lines stay inside the panel at any window size, whole and readable.
TEST_F(SimulatorScreenTest, TheLastLinesOfALongReportFitThePanel) {
  OpenSim("GameEX");
  // Longer lines than any report prints, more than the panel holds.
  const std::string longLine =
      "2000000 250000000 241292650 (8707350) -3.48 wPrz 38.77 bnFreq 114.48 101.29 495.54 "
      "322.16 165.23 121.91 (26.33) extra";
  ASSERT_GE(longLine.size(), 115u);
  Run().Report().Clear();
  for (int i = 0; i < 40; ++i)
    Run().Report().Append((i ? "\n" : "") + std::to_string(i) + longLine);
  Run().Report().Append("\nlast");
  ctrl->OnButtonClickSimulator(0);  // a press that does nothing shows the report as it stands
  const std::vector<std::string> shown = SplitLines(Shown());
  ASSERT_GE(shown.size(), 15u);
  EXPECT_LT(shown.size(), 41u);
  EXPECT_EQ(shown.back(), "last");
  EXPECT_EQ(shown[shown.size() - 2], "39" + longLine);

  Node& textNode = *ctrl->simulator->Child({0, 0});
  const Node& area = *textNode.Parent();
  ASSERT_TRUE(area.clip.has_value());
  const Vec2 top = area.World().ToWorld({area.clip->x, area.clip->y});
  const Vec2 bottom =
      area.World().ToWorld({area.clip->x + area.clip->w, area.clip->y + area.clip->h});
  const Vec2 centre = textNode.World().position;
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{
           {1920, 1080}, {1280, 720}, {1366, 768}, {960, 540}, {2560, 1440}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    HeadlessBackend backend(app, w, h);
    ASSERT_TRUE(backend.Ok()) << backend.Error();
    const Vec2 size = backend.TextSize(*ctrl->txtSimulator);
    if (size.y == 0) GTEST_SKIP() << "no fonts";
    EXPECT_GE(centre.y - size.y / 2, top.y);
    EXPECT_LE(centre.y + size.y / 2, bottom.y);
    EXPECT_LE(size.x, bottom.x - top.x);
    // Drawn at its size, not shrunk to fit: about a font size per line.
    EXPECT_GT(size.y, float(shown.size()) * ctrl->txtSimulator->fontSize);
  }
}

}  // namespace
}  // namespace fr::test
