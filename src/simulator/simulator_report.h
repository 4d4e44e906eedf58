#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/simulator_profile.h"

namespace fr {

struct SlotData;

// The running statistics of a machine that the report reads, widened to 64 bits so that the
// statistics of several runs can be summed without overflow.
struct SimStats {
  int64_t hands = 0;
  int64_t creditIn = 0;
  int64_t creditOut = 0;
  int64_t handsWithPrize = 0;
  std::array<int64_t, 5> jackpotCount{};
  std::array<int64_t, 5> creditOutJackpot{};
  std::array<int64_t, 10> bonusCount{};
  std::array<int64_t, 10> creditOutBonus{};
  int64_t senaCount = 0;
  int64_t creditOutSena = 0;

  static SimStats From(const SlotData& data);
  SimStats& operator+=(const SimStats& other);
  bool operator==(const SimStats&) const = default;
};

// Follows a machine's statistics across the wrap of its 32-bit counters (jackpot and bonus counts
// and pay-outs, the sena): each Update adds how far every counter moved since the one before,
// modulo 2^32. The totals stay right as long as no counter moves by 2^32 between two updates,
// which a few hundred thousand hands never do; a long run's own counters would wrap and print
// nonsense (the sena's pay-out of one machine passes 2^32 in a few hundred million hands).
class SimStatsTracker {
 public:
  explicit SimStatsTracker(const SlotData& data);
  const SimStats& Update(const SlotData& data);
  // What Update would give, without taking it.
  SimStats Peek(const SlotData& data) const;

 private:
  SimStats wide_;
  std::array<uint32_t, 5> jackpotCount_{};
  std::array<uint32_t, 5> creditOutJackpot_{};
  std::array<uint32_t, 10> bonusCount_{};
  uint32_t senaCount_ = 0;
  uint32_t creditOutSena_ = 0;
};

// reference / world x 100; 0 when world is 0.
double GetPer(int64_t reference, int64_t world);
// reference / world; 0 when world is 0.
double GetDiv(int64_t reference, int64_t world);
// The value with two decimals at most, rounded as the report's number patterns round: first to 15
// significant digits, then to two decimals with ties away from zero. A value that rounds to zero
// carries no minus sign.
std::string FormatNumber(double value, SimNumberPattern pattern);
std::string GetPerStr(int64_t reference, int64_t world, SimNumberPattern pattern);
std::string GetDivStr(int64_t reference, int64_t world, SimNumberPattern pattern);

// The text of a controller's simulator panel: the header of a run, a statistics line every
// 100000 hands in the controller's layout, and the end of the run.
class SimulatorReport {
 public:
  // The text shown before the first run.
  static constexpr std::string_view IDLE_TEXT = "SUMULATOR.";

  // useSena: the machine runs the sena draw, so the GAME02 layout prints the SENA rows.
  SimulatorReport(const SimulatorProfile& profile, bool useSena);

  const std::string& Text() const { return text_; }
  const std::string& SimList() const { return simList_; }

  // Replaces the text with the run's header; GAME04 also starts a new line list.
  void Header(int64_t iteraction, int bet, int lines);
  // Prints the statistics: appended (GAME01 to GAME03), or the line list and the detail block
  // (GAME04).
  void SimPrintLine(const SimStats& stats);
  void SimPrintLine(const SlotData& data);
  // "\nEND for STOP." or "\nEND.".
  void End(bool stopped);
  void Append(std::string_view more) { text_ += more; }
  // Empties the text; GAME04's line list stays.
  void Clear() {
    text_.clear();
    textStartsWithList_ = false;
  }

 private:
  std::string Per(int64_t reference, int64_t world) const;
  std::string Div(int64_t reference, int64_t world) const;
  void PrintGame01(const SimStats& s);
  void PrintGame02(const SimStats& s, bool game03);
  void PrintGame04(const SimStats& s);

  const SimulatorProfile& profile_;
  bool useSena_;
  std::string text_{IDLE_TEXT};
  std::string simList_;
  // The text is simList_ followed by the latest detail block (and perhaps a pause mark), so the
  // next GAME04 print can cut it back to the list instead of copying the whole list again.
  bool textStartsWithList_ = false;
};

}  // namespace fr
