// The simulator mode of the game screens, shared by the five controllers: the panel's buttons,
// the run's sequence and the report view. What sets the controllers apart (target, bet, header,
// report layout, the bonuses they resolve) is their SimulatorProfile; the run itself is the
// simulator's own driver, the one `fivereels simulate` uses. It plays a machine and a wallet of
// its own in memory, so the player's wallet, machines and save never see it.

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/game_ctrl.h"
#include "shell/app_services.h"
#include "shell/buttons_ctrl.h"
#include "simulator/simulator_session.h"

namespace fr {

namespace {

// Passes between two frames: the sequence yields after this many, so the screen stays
// responsive while the run plays as fast as the frame rate allows.
constexpr int64_t kPassesPerFrame = 1000;

// The report's monospaced face sets its lines a little under 1.2 font sizes apart, as the
// window's scale rounds its glyphs. The view counts 1.25 per line, both to keep as many lines as
// fit and to place them from the top, so the first and the last line always stay inside the area.
constexpr float kLineRoom = 1.25f;

// The last `lines` lines of a text.
std::string LastLines(const std::string& text, int lines) {
  size_t start = text.size();
  for (int n = 0; n < lines; ++n) {
    if (start == 0) return text;
    const size_t nl = text.rfind('\n', start - 1);
    if (nl == std::string::npos) return text;
    start = nl;
  }
  return text.substr(start + 1);
}

}  // namespace

SlotMachine* GameCtrl::MakeSimulatorMachine() {
  const SimulatorProfile* run = FindSimulatorProfile(profile.name);
  if (!run) {
    GetLog().Write(GetNode().Path() + ": no simulator run for " + std::string(profile.name));
    return nullptr;
  }
  // Drawn from the app's source, so a seeded session plays the same run every time.
  simulatorSeed_ = AppServices::Current().random.Next64();
  simulatorSession_ = std::make_unique<SimulatorSession>(*run, simulatorSeed_);
  if (!simulatorSession_->Ok()) {
    simulatorSession_.reset();
    return nullptr;
  }
  const std::string seed = std::to_string(simulatorSeed_);
  GetLog().Write(std::string(profile.name) + " simulator: seed " + seed + " (fivereels simulate " +
                 "--machine " + std::string(run->gameID) + " --controller " +
                 std::string(run->name) + " --seed " + seed + " plays the same hands)");
  if (simulator)
    if (Node* info = simulator->TryChild(1); info && info->GetText())
      txtSimulatorInfo = info->GetText();
  SetText(txtSimulatorInfo,
          std::string(run->name) + "  " + std::string(run->gameID) + "  seed " + seed);
  ShowSimulatorReport();
  return &simulatorSession_->Machine();
}

void GameCtrl::SetButtonSimulator(bool running) {
  const auto buttons = SimulatorButtons(running);
  for (int id = 0; id < ButtonsCtrl::BUTTON_COUNT; ++id) {
    const SimButton& b = buttons[size_t(id)];
    buttonsCtrl->SetButtonState(id, std::string(b.label), b.enabled);
  }
}

void GameCtrl::OnButtonClickSimulator(int id) {
  if (!simulatorSession_) return;
  if (simulatorSession_->Run().OnButtonClickSimulator(id))
    StartRoutine("SimulatorRoutine", SimulatorRoutine());
  ShowSimulatorReport();
}

Routine GameCtrl::SimulatorRoutine() {
  SimulatorRun& run = simulatorSession_->Run();
  run.Start();
  SetButtonSimulator(true);
  co_await Wait(0.01);
  run.SetUpBet();
  ShowSimulatorProgress();
  // A batch of passes per frame; while paused, no hand, and the run looks again next frame.
  while (run.RunPasses(kPassesPerFrame) != SimStep::ENDED) {
    ShowSimulatorProgress();
    co_await Wait(0.001);
  }
  ShowSimulatorProgress();
  SetButtonSimulator(false);
}

bool GameCtrl::ShowSimulatorReport() {
  if (!simulatorSession_ || !txtSimulator) return false;
  const std::string& report = simulatorSession_->Run().Text();
  if (report == simulatorShown_) return false;
  simulatorShown_ = report;

  // The text lies in a clipped area (its parent), top-left, its newest line last.
  Node& textNode = *simulator->Child({0, 0});
  const Node* area = textNode.Parent();
  if (!area || !area->clip) {
    txtSimulator->text = report;
    return true;
  }
  const Rect r = *area->clip;
  const float line = std::max(1.0f, txtSimulator->fontSize);
  const int fit = std::max(1, int(r.h / (line * kLineRoom)));
  txtSimulator->text = LastLines(report, fit);
  const int shown = 1 + int(std::count(txtSimulator->text.begin(), txtSimulator->text.end(), '\n'));
  textNode.position = {r.x + r.w / 2, r.y + float(shown) * line * kLineRoom / 2};
  return true;
}

void GameCtrl::ShowSimulatorProgress() {
  // The displays follow the run's machine as the report comes in (the meters show its jackpots).
  if (ShowSimulatorReport()) UpdateDisplay();
}

}  // namespace fr
