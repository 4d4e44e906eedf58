#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/simulator_profile.h"
#include "simulator/simulator_report.h"

namespace fr {

class SlotMachine;
struct SlotData;

// The pay-out of each hand of a run, its bonus included: the moments behind the spread of the
// return, and the largest single win.
struct SimHandPayouts {
  int64_t hands = 0;
  double sum = 0;
  double sumSquares = 0;
  int64_t largest = 0;

  void Add(int64_t paid) {
    ++hands;
    const auto p = static_cast<double>(paid);
    sum += p;
    sumSquares += p * p;
    largest = std::max(largest, paid);
  }
  SimHandPayouts& operator+=(const SimHandPayouts& o) {
    hands += o.hands;
    sum += o.sum;
    sumSquares += o.sumSquares;
    largest = std::max(largest, o.largest);
    return *this;
  }
};

// Where the report lines of a run fall: line k when hands reaches (k x every + offset) / parts.
// A whole run prints at every multiple of `every`. Run i of a run split into `parts` shares uses
// offset i: the shares' line points then add up to exactly k x every hands, so line k of the
// summed statistics is the line that one run of all the hands would have printed at that count.
struct SimLinePoints {
  int64_t every = 100'000;
  int64_t offset = 0;
  int64_t parts = 1;
  int64_t At(int64_t k) const { return (k * every + offset) / parts; }
};

// What a caller of RunPasses does next.
enum class SimStep {
  YIELD,   // a batch of passes is done: give the frame loop its turn, then call again
  PAUSED,  // the pause flag is set: nothing was played; call again after a short wait
  ENDED,   // the run is over and its end text written
};

// A panel button in simulator mode.
struct SimButton {
  std::string_view label;
  bool enabled;
};
// SetButtonSimulator(running): labels and states of the panel's buttons 0 to 4.
std::array<SimButton, 5> SimulatorButtons(bool running);

// One pass in an open bonus by the simulator's rules: BONUS1 opens box `position` mod 12 and
// moves `position` on; BONUS2 and BONUS3 take the item at hands mod 5; the other bonuses have
// nothing to choose. false when the profile does not resolve the machine's state (nothing done).
bool SimulatorPick(SlotMachine& slot, const SimulatorProfile& profile, int& position);

// The simulator run of a game screen: plays a controller's machine hand after hand, resolves
// the bonuses with fixed picks, tops up the wallet, prints a statistics line every 100000 hands
// and stops at the target or on STOP. The screen drives it from its sequence (a batch of passes
// per frame); the command line drives the same code in larger batches.
//
// A screen's sequence:
//   run.Start(); SetButtonSimulator(true); wait 0.01 s; run.SetUpBet();
//   while (run.RunPasses(1000) != SimStep::ENDED) wait 0.001 s;
//   SetButtonSimulator(false);
class SimulatorRun {
 public:
  static constexpr uint32_t TOP_UP_BELOW = 2000;
  static constexpr uint32_t TOP_UP = 10000;

  // Puts the machine in simulator mode, so that nothing it does is saved.
  SimulatorRun(SlotMachine& slot, const SimulatorProfile& profile);

  // A run begins: counters reset, running, STOP cleared. The pause flag stays as it is.
  void Start();
  // Writes the controller's bet into the machine and the run's header into the report.
  void SetUpBet();
  // Makes passes until the pass count reaches a multiple of `batch`, the pause flag is found set,
  // or the run ends.
  SimStep RunPasses(int64_t batch);

  // A panel press in simulator mode: 4 is START (idle) or STOP (running), 3 Pause/Unpause, 2
  // Clear, any other nothing. true when the screen is to start its run sequence.
  bool OnButtonClickSimulator(int id);

  // STOP: the run ends at its next check.
  void Stop() {
    if (simRunning) simBreak = true;
  }
  // Pause/Unpause; marks the report while a run is in progress.
  void TogglePause();
  // Clear: empties the report text.
  void ClearReport() { report_.Clear(); }

  // The target in hands; the controller's unless set. A new value holds from the next SetUpBet.
  void SetTarget(int64_t hands) { targetOverride_ = hands; }
  void SetLinePoints(SimLinePoints points) { points_ = points; }
  // Hands line k's statistics (k from 1) to `recorder` instead of printing them: the runs of a
  // split run, whose lines are printed from the summed statistics. An empty one prints again.
  using LineRecorder = std::function<void(int64_t k, const SimStats& stats)>;
  void RecordLines(LineRecorder recorder) { recorder_ = std::move(recorder); }

  bool IsRunning() const { return simRunning; }
  bool IsPaused() const { return simPause; }
  bool IsStopRequested() const { return simBreak; }
  int64_t Passes() const { return pass_; }
  int64_t Target() const { return iteraction_; }
  const SimulatorProfile& Profile() const { return profile_; }
  SlotMachine& Slot() { return slot_; }
  const std::string& Text() const { return report_.Text(); }
  SimulatorReport& Report() { return report_; }
  // The pay-out of every hand of this run so far; a hand whose bonus is still open counts what
  // it has paid until now.
  SimHandPayouts Payouts() const;
  // The machine's statistics as the report prints them, widened past the wrap of its 32-bit
  // counters.
  SimStats Stats() const;

 private:
  void Pass(SlotData& d);
  void OnHandsChanged(const SlotData& d);
  SimStep Finish();

  SlotMachine& slot_;
  const SimulatorProfile& profile_;
  SimulatorReport report_;
  SimStatsTracker stats_;
  SimLinePoints points_;
  LineRecorder recorder_;
  int64_t targetOverride_ = -1;

  bool simRunning = false;
  bool simBreak = false;
  bool simPause = false;

  int64_t pass_ = 0;
  int64_t iteraction_ = 0;
  int position_ = 0;
  int64_t lastHand_ = 0;
  bool skipChecks_ = false;  // the first pass after SetUpBet skips the checks
  int64_t lineK_ = 1;
  int64_t nextLineAt_ = 0;

  SimHandPayouts payouts_;
  bool handOpen_ = false;
  int64_t handStartOut_ = 0;  // creditOut before the open hand was played
};

}  // namespace fr
