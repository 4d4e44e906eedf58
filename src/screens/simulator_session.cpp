/*
 * Builds slot machines by id and plays a simulation in shares, each in a session of its own with
 * its own seed. PlaySimulatorShare runs one share to its end and copies out the counters, payouts,
 * report lines and log. SplitReportText, MergedStats and MergedPayouts then add up the shares'
 * results. Line k of one share is summed with line k of the others, so the shares must come from
 * the same profile and split.
 */
#include "screens/simulator_session.h"

#include <algorithm>

#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"

namespace fr {

namespace {
template <typename Machine>
std::unique_ptr<SlotMachine> Make(std::string_view gameID, SlotCredit& wallet, Random& random,
                                  KeyValueStore& store, Log& log) {
  auto m = std::make_unique<Machine>(random, store, log);
  // Any result but 0 is a failure: the half-made machine is destroyed and the caller gets null,
  // just as for an unknown id.
  if (m->Init(wallet, std::string(gameID)) != 0) return nullptr;
  return m;
}
}  // namespace

std::unique_ptr<SlotMachine> MakeSlotMachine(std::string_view gameID, SlotCredit& wallet,
                                             Random& random, KeyValueStore& store, Log& log) {
  if (gameID == "G01") return Make<SlotGame01>(gameID, wallet, random, store, log);
  if (gameID == "G02") return Make<SlotAmaz>(gameID, wallet, random, store, log);
  if (gameID == "G03") return Make<SlotHalloEX2>(gameID, wallet, random, store, log);
  if (gameID == "G04") return Make<SlotTurfe>(gameID, wallet, random, store, log);
  return nullptr;
}

SimulatorSession::SimulatorSession(const SimulatorProfile& profile, uint64_t seed)
    : random_(seed), wallet_(store_, clock_, log_) {
  // Set before Init, so that Init already runs with the flag in place.
  wallet_.isSimulator = true;
  wallet_.Init();
  machine_ = MakeSlotMachine(profile.gameID, wallet_, random_, store_, log_);
  // Without a machine run_ stays null, so the session must be checked before its run is used.
  if (machine_ != nullptr) run_ = std::make_unique<SimulatorRun>(*machine_, profile);
}

SimShareResult PlaySimulatorShare(const SimulatorProfile& profile, int64_t hands, int index,
                                  int shares, uint64_t seed, bool printDirect,
                                  const SimBatchCallback& onBatch) {
  SimShareResult out;
  SimulatorSession session(profile, seed);
  // Returns before ok is set, with the log to tell what went wrong.
  if (!session.Ok()) {
    out.logCount = session.EngineLog().Count();
    out.logLines = session.EngineLog().Lines();
    return out;
  }
  out.ok = true;
  SimulatorRun& run = session.Run();
  // A direct print plays all the hands in this one run and returns its text. Otherwise only this
  // share's part is played, and its lines are recorded for merging.
  run.SetTarget(printDirect ? hands : ShareHands(hands, index, shares));
  if (!printDirect) {
    run.SetLinePoints({profile.lineUpdateEvery, index, shares});
    // The run writes through this pointer, so out must stay in place until the loop has ended.
    run.RecordLinesTo(&out.lines);
  }
  run.Start();
  run.SetUpBet();
  const SlotData& d = session.Machine().GetData();
  // A false answer from the callback only requests a stop; the loop goes on until the run itself
  // reports ENDED.
  while (run.RunPasses(SIM_FREE_BATCH) != SimStep::ENDED) {
    if (onBatch && !onBatch(d.hands)) run.Stop();
  }
  // Reports the final count once more; the answer no longer matters.
  if (onBatch) onBatch(d.hands);

  out.stats = SimStats::From(d);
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

std::string SplitReportText(const SimulatorProfile& profile, int64_t hands,
                            const std::vector<SimShareResult>& shares) {
  if (shares.empty()) return {};
  // The first share speaks for all in bet, lines and sena.
  SimulatorReport report(profile, shares.front().useSena);
  report.Header(hands, shares.front().bet, shares.front().linesPlayed);
  // Only lines that every share reached are printed: shares with 10, 10 and 7 lines give 7, so no
  // sum lacks a share.
  size_t lineCount = shares.front().lines.size();
  bool stopped = false;
  for (const auto& s : shares) {
    lineCount = std::min(lineCount, s.lines.size());
    // One stopped share marks the whole report as stopped.
    stopped |= s.stopped;
  }
  for (size_t k = 0; k < lineCount; ++k) {
    SimStats sum;
    for (const auto& s : shares) sum += s.lines[k];
    report.SimPrintLine(sum);
  }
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
