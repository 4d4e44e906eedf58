/*
 * Plays one share of a simulation on its own machine, wallet and random source, and puts the
 * shares' results back together. PlaySimulatorShare either prints its own report or passes each
 * line's statistics to a callback. SimLineSums adds up line k of the shares, and SplitReportText
 * prints the sums as one report. The merge functions total the final statistics and pay-outs.
 */
#include "simulator/simulator_session.h"

#include <algorithm>

namespace fr {

SimulatorSession::SimulatorSession(const SimulatorProfile& profile, uint64_t seed)
    : random_(seed), wallet_(store_, clock_, log_) {
  wallet_.isSimulator = true;
  wallet_.Init();
  // An ID without a machine gives null, and then no run is built. PlaySimulatorShare checks Ok
  // before it touches the run and returns just the log.
  machine_ = MakeSlotMachine(profile.gameID, wallet_, random_, store_, log_);
  if (machine_ != nullptr) run_ = std::make_unique<SimulatorRun>(*machine_, profile);
}

SimShareResult PlaySimulatorShare(const SimulatorProfile& profile, int64_t hands, int index,
                                  int shares, uint64_t seed, bool printDirect,
                                  const SimBatchCallback& onBatch,
                                  const SimulatorRun::LineRecorder& onLine) {
  SimShareResult out;
  SimulatorSession session(profile, seed);
  if (!session.Ok()) {
    out.logCount = session.EngineLog().Count();
    out.logLines = session.EngineLog().Lines();
    return out;
  }
  out.ok = true;
  SimulatorRun& run = session.Run();
  run.SetTarget(printDirect ? hands : ShareHands(hands, index, shares));
  if (!printDirect) {
    run.SetLinePoints({profile.lineUpdateEvery, index, shares});
    // An empty recorder would make the run print its lines, so a callback that does nothing stands
    // in when none is given.
    run.RecordLines(onLine ? onLine : [](int64_t, const SimStats&) {});
  }
  run.Start();
  run.SetUpBet();
  const SlotData& d = session.Machine().GetData();
  int64_t handsBefore = d.hands;
  while (run.RunPasses(SIM_FREE_BATCH) != SimStep::ENDED) {
    // A whole batch without a hand: a bonus that the controller's picks cannot finish.
    if (d.hands == handsBefore) {
      // Stop also raises the flag that is read into stopped below, so a stalled share reports
      // both.
      out.stalled = true;
      out.stalledState = static_cast<int>(d.state);
      run.Stop();
    }
    handsBefore = d.hands;
    if (onBatch && !onBatch(d.hands)) run.Stop();
  }
  // The last RunPasses returns ENDED and skips the loop body, so the final hand count is passed on
  // here. Its answer no longer matters.
  if (onBatch) onBatch(d.hands);

  out.stats = run.Stats();
  out.payouts = run.Payouts();
  out.stopped = run.IsStopRequested();
  out.bet = d.bet;
  out.linesPlayed = d.lines;
  out.useSena = session.Machine().UseSena();
  if (printDirect) out.text = run.Text();
  out.logCount = session.EngineLog().Count();
  out.logLines = session.EngineLog().Lines();
  return out;
}

void SimLineSums::Add(int64_t k, const SimStats& stats) {
  if (k < 1) return;
  const auto i = static_cast<size_t>(k - 1);
  // Shares may reach a line at different times, so the first to arrive makes room, and the new
  // entries start at zero.
  if (sums_.size() <= i) {
    sums_.resize(i + 1);
    parts_.resize(i + 1, 0);
  }
  sums_[i] += stats;
  ++parts_[i];
}

std::vector<SimStats> SimLineSums::Complete() const {
  std::vector<SimStats> lines;
  // Stops at the first line that some share has not delivered: with 4 shares and part counts 4, 4,
  // 3 two lines come out. A sum with a share missing would stand for too few hands.
  for (size_t i = 0; i < sums_.size() && parts_[i] == shares_; ++i) lines.push_back(sums_[i]);
  return lines;
}

std::string SplitReportText(const SimulatorProfile& profile, int64_t hands,
                            const std::vector<SimShareResult>& shares, const SimLineSums& lines) {
  if (shares.empty()) return {};
  SimulatorReport report(profile, shares.front().useSena);
  report.Header(hands, shares.front().bet, shares.front().linesPlayed);
  for (const SimStats& line : lines.Complete()) report.SimPrintLine(line);
  bool stopped = false;
  // One stopped share is enough for the whole report to end as stopped.
  for (const auto& s : shares) stopped |= s.stopped;
  report.End(stopped);
  return report.Text();
}

SimStats MergedStats(const std::vector<SimShareResult>& shares) {
  SimStats sum;
  for (const auto& s : shares) sum += s.stats;
  return sum;
}

SimHandPayouts MergedPayouts(const std::vector<SimShareResult>& shares) {
  SimHandPayouts sum;
  for (const auto& s : shares) sum += s.payouts;
  return sum;
}

}  // namespace fr
