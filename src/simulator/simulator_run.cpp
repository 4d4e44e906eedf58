/*
 * Plays a machine hand by hand until the target or a stop, in batches so that the caller gets
 * control back in between. Start resets the run's counters, SetUpBet then writes the bet and
 * header, and repeated RunPasses calls do the playing. The buttons only set flags, which RunPasses
 * reads between passes. Statistics go to the report or to a recorder whenever the hand count meets
 * a line point.
 */
#include "simulator/simulator_run.h"

#include "engine/auto_pick.h"
#include "engine/slot_data.h"
#include "engine/slot_machine.h"

namespace fr {

std::array<SimButton, 5> SimulatorButtons(bool running) {
  return {{{" ", false},
           {" ", false},
           {"Clear", true},
           {"Pause\nUnpause", running},
           {running ? "STOP" : "START", true}}};
}

bool SimulatorPick(SlotMachine& slot, const SimulatorProfile& profile, int& position) {
  // The profile is asked first, so AutoPick is not called in a state that this controller leaves
  // alone.
  return profile.Resolves(slot.GetData().state) && AutoPick(slot, position).has_value();
}

SimulatorRun::SimulatorRun(SlotMachine& slot, const SimulatorProfile& profile)
    : slot_(slot), profile_(profile), report_(profile, slot.UseSena()), stats_(slot.GetData()) {
  slot_.SetSimulator(true);
  points_.every = profile.lineUpdateEvery;
}

void SimulatorRun::Start() {
  position_ = 0;
  pass_ = 0;
  iteraction_ = targetOverride_ >= 0 ? targetOverride_ : profile_.iteraction;
  lastHand_ = 0;
  lineK_ = 1;
  nextLineAt_ = points_.At(lineK_);
  simRunning = true;
  simBreak = false;
}

void SimulatorRun::SetUpBet() {
  SlotData& d = slot_.GetData();
  d.bet = profile_.bet;
  if (profile_.setLineBets) {
    for (int line = 0; line < 5; ++line) d.lineBet[line] = profile_.bet;
  }
  report_.Header(iteraction_, d.bet, d.lines);
  // One pass is made before STOP or pause is looked at, even if pressed since Start. The target is
  // still checked.
  skipChecks_ = true;
}

bool SimulatorRun::OnButtonClickSimulator(int id) {
  switch (id) {
    case 4:
      if (!simRunning) return true;
      Stop();
      return false;
    case 3:
      TogglePause();
      return false;
    case 2:
      ClearReport();
      return false;
    default:
      return false;
  }
}

void SimulatorRun::TogglePause() {
  simPause = !simPause;
  if (simRunning) report_.Append(simPause ? "\nPAUSED" : " CONTINUE");
}

SimStep SimulatorRun::RunPasses(int64_t batch) {
  if (!simRunning) return SimStep::ENDED;
  if (batch < 1) batch = 1;
  SlotData& d = slot_.GetData();
  // The next multiple of batch, found once: no division per pass.
  const int64_t yieldAt = (pass_ / batch + 1) * batch;
  for (;;) {
    if (!skipChecks_) {
      // Lines are printed before the stop and target checks, so a run to 200000 hands shows its
      // line for 200000 above the end text.
      if (d.hands != lastHand_) {
        OnHandsChanged(d);
        lastHand_ = d.hands;
      }
      if (simBreak) return Finish();
      if (simPause) return SimStep::PAUSED;
    }
    skipChecks_ = false;
    if (d.hands >= iteraction_) return Finish();
    Pass(d);
    // yieldAt lies on a multiple of batch: from pass 1500 with a batch of 1000 it is 2000, so that
    // call makes 500 passes.
    if (++pass_ == yieldAt) return SimStep::YIELD;
  }
}

void SimulatorRun::OnHandsChanged(const SlotData& d) {
  // Only a run that starts beyond its first line points has to catch up here.
  while (nextLineAt_ < d.hands) nextLineAt_ = points_.At(++lineK_);
  if (d.hands != nextLineAt_) return;
  // k is saved before lineK_ moves on, so the recorder gets the number of the line just reached.
  const int64_t k = lineK_;
  nextLineAt_ = points_.At(++lineK_);
  const SimStats& stats = stats_.Update(d);
  if (recorder_) {
    recorder_(k, stats);
  } else {
    report_.SimPrintLine(stats);
  }
}

void SimulatorRun::Pass(SlotData& d) {
  if (d.state != SlotState::BET) {
    SimulatorPick(slot_, profile_, position_);
    return;
  }
  position_ = 0;
  if (slot_.GetCredit() < TOP_UP_BELOW) slot_.AddDebugCredit(TOP_UP);
  // Both values must be read before Play, which can change them.
  const int64_t outBefore = d.creditOut;
  const int64_t handsBefore = d.hands;
  slot_.Play();
  // If creditOut was 500 before one hand and is 560 before the next, the first hand paid 60, its
  // bonus included. A Play that does not raise hands opens and closes nothing.
  if (d.hands != handsBefore) {
    // A new hand closes the previous one, whose bonus has been resolved by now.
    if (handOpen_) payouts_.Add(outBefore - handStartOut_);
    handStartOut_ = outBefore;
    handOpen_ = true;
  }
}

SimStep SimulatorRun::Finish() {
  report_.End(simBreak);
  simRunning = false;
  return SimStep::ENDED;
}

SimStats SimulatorRun::Stats() const {
  return stats_.Peek(slot_.GetData());
}

SimHandPayouts SimulatorRun::Payouts() const {
  // The open hand is added to a copy, otherwise it would be counted again when the next hand
  // closes it.
  SimHandPayouts all = payouts_;
  if (handOpen_) all.Add(slot_.GetData().creditOut - handStartOut_);
  return all;
}

}  // namespace fr
