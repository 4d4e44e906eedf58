#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/machine_catalog.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "simulator/simulator_profile.h"
#include "simulator/simulator_report.h"
#include "simulator/simulator_run.h"

namespace fr {

// A log for runs of millions of hands: disabled, so the engine formats no debug lines, yet it
// keeps the first few lines written anyway (a failed hand) and counts them all.
class KeptLinesLog final : public Log {
 public:
  static constexpr size_t KEPT = 5;
  void Write(std::string_view line) override {
    ++count_;
    if (lines_.size() < KEPT) lines_.emplace_back(line);
  }
  bool Enabled() const override { return false; }
  int64_t Count() const { return count_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  int64_t count_ = 0;
};

// A controller's machine of its own for the simulator, with a wallet in an in-memory store: the
// player's save is never opened.
class SimulatorSession {
 public:
  SimulatorSession(const SimulatorProfile& profile, uint64_t seed);

  // false when the machine could not be made (then Run() must not be used).
  bool Ok() const { return machine_ != nullptr; }
  SlotMachine& Machine() { return *machine_; }
  SlotCredit& Wallet() { return wallet_; }
  SimulatorRun& Run() { return *run_; }
  const KeptLinesLog& EngineLog() const { return log_; }

 private:
  MemoryKeyValueStore store_;
  FakeClock clock_;
  KeptLinesLog log_;
  Random random_;
  SlotCredit wallet_;
  std::unique_ptr<SlotMachine> machine_;
  std::unique_ptr<SimulatorRun> run_;
};

// What one share of a split run leaves behind.
struct SimShareResult {
  bool ok = false;  // the machine was made and played
  SimStats stats;   // the machine's statistics at the end
  SimHandPayouts payouts;
  std::string text;      // the report, when the share printed it itself
  bool stopped = false;  // ended by STOP
  bool stalled = false;  // stopped because a whole batch of passes played no hand
  int stalledState = 0;
  int bet = 0;  // bet and lines of the run's header
  int linesPlayed = 0;
  bool useSena = false;
  int64_t logCount = 0;  // engine log lines, the first few of them kept
  std::vector<std::string> logLines;
};

// Called after every batch with the share's hands so far; returning false presses STOP.
using SimBatchCallback = std::function<bool(int64_t hands)>;

// Passes per batch when nobody waits for a frame: small enough for a responsive STOP and
// progress bar, large enough that the call between batches costs nothing.
inline constexpr int64_t SIM_FREE_BATCH = 1 << 16;

// Plays share `index` (0 to shares - 1) of a run of `hands` hands on a machine of its own,
// seeded with `seed`. The share plays ShareHands(hands, index, shares) hands and hands its
// statistics at its line points to onLine, so that the shares' statistics summed line by line
// are the lines of the whole run. With printDirect, the share prints its report itself, as a
// screen would (the whole run in one share), and onLine is not called.
SimShareResult PlaySimulatorShare(const SimulatorProfile& profile, int64_t hands, int index,
                                  int shares, uint64_t seed, bool printDirect,
                                  const SimBatchCallback& onBatch,
                                  const SimulatorRun::LineRecorder& onLine);

// The shares' statistics at their line points, summed line by line as they come. Not
// synchronised: callers on several threads serialise Add.
class SimLineSums {
 public:
  explicit SimLineSums(int shares) : shares_(shares) {}
  void Add(int64_t k, const SimStats& stats);
  // Lines 1, 2, ... as far as every share has given its part, summed.
  std::vector<SimStats> Complete() const;

 private:
  int shares_;
  std::vector<SimStats> sums_;
  std::vector<int> parts_;
};

// The hands of share `index` of `shares`: the shares differ by one hand at most and add up to
// `hands`.
inline int64_t ShareHands(int64_t hands, int index, int shares) {
  return (hands + index) / shares;
}

// The report of a split run: the header for all the hands, the summed lines, and the end text.
std::string SplitReportText(const SimulatorProfile& profile, int64_t hands,
                            const std::vector<SimShareResult>& shares, const SimLineSums& lines);

// The shares' final statistics and pay-outs, summed.
SimStats MergedStats(const std::vector<SimShareResult>& shares);
SimHandPayouts MergedPayouts(const std::vector<SimShareResult>& shares);

}  // namespace fr
