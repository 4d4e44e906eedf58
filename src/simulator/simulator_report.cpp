/*
 * Turns a machine's counters into the text of a controller's report. A SlotData snapshot becomes a
 * SimStats, either directly or through the tracker, which carries 32-bit counters on past their
 * wrap. SimulatorReport then picks a layout by the profile's format and writes shares and ratios
 * through FormatNumber in the profile's pattern. Three layouts only append to the text, while
 * GAME04 keeps a growing list and rewrites what follows it. A run calls Header first, then
 * SimPrintLine for each line, then End.
 */
#include "simulator/simulator_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/slot_data.h"

namespace fr {

// Copies the counters as they stand, so one that has already wrapped stays wrapped here. Only
// SimStatsTracker can carry a total past that point.
SimStats SimStats::From(const SlotData& data) {
  SimStats s;
  s.hands = data.hands;
  s.creditIn = data.creditIn;
  s.creditOut = data.creditOut;
  s.handsWithPrize = data.handsWithPrize;
  for (size_t i = 0; i < s.jackpotCount.size(); ++i) {
    s.jackpotCount[i] = data.jackpotCount[i];
    s.creditOutJackpot[i] = data.creditOutJackpot[i];
  }
  for (size_t i = 0; i < s.bonusCount.size(); ++i) {
    s.bonusCount[i] = data.bonusCount[i];
    s.creditOutBonus[i] = data.creditOutBonus[i];
  }
  s.senaCount = data.senaCount;
  s.creditOutSena = data.creditOutSena;
  return s;
}

SimStats& SimStats::operator+=(const SimStats& o) {
  hands += o.hands;
  creditIn += o.creditIn;
  creditOut += o.creditOut;
  handsWithPrize += o.handsWithPrize;
  for (size_t i = 0; i < jackpotCount.size(); ++i) {
    jackpotCount[i] += o.jackpotCount[i];
    creditOutJackpot[i] += o.creditOutJackpot[i];
  }
  for (size_t i = 0; i < bonusCount.size(); ++i) {
    bonusCount[i] += o.bonusCount[i];
    creditOutBonus[i] += o.creditOutBonus[i];
  }
  senaCount += o.senaCount;
  creditOutSena += o.creditOutSena;
  return *this;
}

// The starting values go both into the wide totals and into the 32-bit last values, so the first
// Update adds only what has moved since construction.
SimStatsTracker::SimStatsTracker(const SlotData& data) : wide_(SimStats::From(data)) {
  jackpotCount_ = data.jackpotCount;
  creditOutJackpot_ = data.creditOutJackpot;
  bonusCount_ = data.bonusCount;
  senaCount_ = data.senaCount;
  creditOutSena_ = data.creditOutSena;
}

const SimStats& SimStatsTracker::Update(const SlotData& data) {
  // Unsigned differences are taken modulo 2^32: a counter that wrapped still moved forward.
  const auto follow = [](int64_t& wide, uint32_t& last, uint32_t now) {
    // The cast back to 32 bits must come before the widening: from 4294967290 to 5 it adds 11, not
    // a large negative number.
    wide += static_cast<uint32_t>(now - last);
    last = now;
  };
  for (size_t i = 0; i < jackpotCount_.size(); ++i) {
    follow(wide_.jackpotCount[i], jackpotCount_[i], data.jackpotCount[i]);
    follow(wide_.creditOutJackpot[i], creditOutJackpot_[i], data.creditOutJackpot[i]);
  }
  for (size_t i = 0; i < bonusCount_.size(); ++i) {
    follow(wide_.bonusCount[i], bonusCount_[i], data.bonusCount[i]);
  }
  follow(wide_.senaCount, senaCount_, data.senaCount);
  follow(wide_.creditOutSena, creditOutSena_, data.creditOutSena);
  // These fields have no last value kept here and are taken over whole. Assigning creditOutBonus
  // as an array compiles only because the machine's array has the same 64-bit elements.
  wide_.hands = data.hands;
  wide_.creditIn = data.creditIn;
  wide_.creditOut = data.creditOut;
  wide_.handsWithPrize = data.handsWithPrize;
  wide_.creditOutBonus = data.creditOutBonus;
  return wide_;
}

// Update runs on a copy, so the last values kept here do not move and the next real Update still
// counts from the same point.
SimStats SimStatsTracker::Peek(const SlotData& data) const {
  SimStatsTracker copy = *this;
  return copy.Update(data);
}

// A zero world comes before any hand or credit is counted. The 0 returned then prints as "0.00" in
// the ZERO pattern and as nothing in HASH.
double GetPer(int64_t reference, int64_t world) {
  if (world == 0) return 0.0;
  return static_cast<double>(reference) / static_cast<double>(world) * 100.0;
}

double GetDiv(int64_t reference, int64_t world) {
  if (world == 0) return 0.0;
  return static_cast<double>(reference) / static_cast<double>(world);
}

// Works on decimal text instead of multiplying by 100 and rounding, which would bring binary error
// back in. The value becomes a string of hundredths, such as "1235" for 12.35, and the pattern
// then decides how the whole part and the fraction are written.
std::string FormatNumber(double value, SimNumberPattern pattern) {
  // NaN and infinity leave first, because their printed form has no digits or exponent for the
  // slicing below.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const bool negative = std::signbit(value);

  // Hundredths of the value as a digit string, rounded at 15 significant digits and then at
  // two decimals, both on the decimal digits so that 12.345 (binary 12.3449999...) gives 12.35.
  std::string hundredths;
  const double magnitude = std::fabs(value);
  if (magnitude != 0.0) {
    char buf[32];
    // 12.345 prints as "1.23450000000000e+01": one digit, the separator, 14 digits, 'e', then the
    // signed exponent from position 17. The digits are "123450000000000", the exponent is 1 and
    // keep is 4, so "1234" is kept and the next digit, 5, rounds it up to "1235".
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    std::string digits;
    digits.push_back(buf[0]);
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    const int keep = exponent + 1 + 2;  // digits up to the second decimal
    // From 1e12 upwards all 15 digits lie at or before the second decimal, so nothing is left to
    // round and zeros fill the missing places.
    if (keep >= static_cast<int>(digits.size())) {
      hundredths = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else if (keep >= 0) {
      // With keep at 0 the first digit already lies behind the second decimal: 0.005 keeps
      // nothing, and its 5 rounds up to "1", one hundredth. A negative keep, for values below
      // 0.001, leaves the string empty.
      hundredths = digits.substr(0, static_cast<size_t>(keep));
      if (digits[static_cast<size_t>(keep)] >= '5') {
        // The carry runs left through the nines. 9.996 keeps "999", which turns into "000", and
        // the inserted 1 makes "1000", that is 10.00.
        int i = static_cast<int>(hundredths.size()) - 1;
        while (i >= 0 && hundredths[static_cast<size_t>(i)] == '9') {
          hundredths[static_cast<size_t>(i)] = '0';
          --i;
        }
        if (i >= 0) {
          ++hundredths[static_cast<size_t>(i)];
        } else {
          hundredths.insert(hundredths.begin(), '1');
        }
      }
    }
  }
  // An empty string has no such character either, so a value too small to leave any digits also
  // counts as zero.
  const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
  // At least three digits guarantee a whole part to cut off: "5" becomes "005", split into "0" and
  // "05".
  if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
  std::string whole = hundredths.substr(0, hundredths.size() - 2);
  // When the whole part is all zeros the search gives npos, and min turns that into the full
  // length, so whole ends up empty. The same 0.05 is then "0.05" in ZERO and ".05" in HASH.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  std::string fraction = hundredths.substr(hundredths.size() - 2);

  std::string out = negative && !zero ? "-" : "";
  if (pattern == SimNumberPattern::ZERO) {
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += fraction;
    return out;
  }
  if (zero) return "";
  out += whole;
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // The separator is written only if a decimal is left: 12.50 gives "12.5" and 12.00 gives "12".
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
  return out;
}

std::string GetPerStr(int64_t reference, int64_t world, SimNumberPattern pattern) {
  return FormatNumber(GetPer(reference, world), pattern);
}

std::string GetDivStr(int64_t reference, int64_t world, SimNumberPattern pattern) {
  return FormatNumber(GetDiv(reference, world), pattern);
}

// The profile is held by reference and must outlive the report.
SimulatorReport::SimulatorReport(const SimulatorProfile& profile, bool useSena)
    : profile_(profile), useSena_(useSena) {}

std::string SimulatorReport::Per(int64_t reference, int64_t world) const {
  return GetPerStr(reference, world, profile_.pattern);
}

std::string SimulatorReport::Div(int64_t reference, int64_t world) const {
  return GetDivStr(reference, world, profile_.pattern);
}

void SimulatorReport::Header(int64_t iteraction, int bet, int lines) {
  text_ = "SIMULATOR. Wait " + std::to_string(iteraction) + " hands on bet " + std::to_string(bet);
  if (profile_.headerWithLines) text_ += " lines " + std::to_string(lines);
  if (profile_.format == SimReportFormat::GAME04) {
    // An empty list is trivially the start of any text. The first GAME04 print therefore cuts the
    // text back to length 0, and the header disappears once there is a line to show.
    simList_.clear();
    textStartsWithList_ = true;
  }
}

void SimulatorReport::End(bool stopped) {
  text_ += stopped ? "\nEND for STOP." : "\nEND.";
}

void SimulatorReport::SimPrintLine(const SlotData& data) {
  SimPrintLine(SimStats::From(data));
}

void SimulatorReport::SimPrintLine(const SimStats& stats) {
  switch (profile_.format) {
    case SimReportFormat::GAME01:
      PrintGame01(stats);
      break;
    case SimReportFormat::GAME02:
      PrintGame02(stats, false);
      break;
    case SimReportFormat::GAME03:
      PrintGame02(stats, true);
      break;
    case SimReportFormat::GAME04:
      PrintGame04(stats);
      break;
  }
}

namespace {
std::string Num(int64_t v) {
  return std::to_string(v);
}

// Rows 1 to 6 shared by the GAME01 to GAME03 layouts.
std::string HouseRows(const SimStats& s, SimNumberPattern pattern) {
  // The house result is negative when more was paid than taken in. With 1000 in and 950 out it is
  // 50, printed as "(50) 5" in HASH and "(50) 5.00" in ZERO.
  const int64_t house = s.creditIn - s.creditOut;
  return "\n" + Num(s.hands) + " " + Num(s.creditIn) + " " + Num(s.creditOut) + " (" + Num(house) +
         ") " + GetPerStr(house, s.creditIn, pattern) + " wPrz " +
         GetPerStr(s.handsWithPrize, s.hands, pattern);
}
}  // namespace

void SimulatorReport::PrintGame01(const SimStats& s) {
  text_ += HouseRows(s, profile_.pattern) + " JpQd " + Num(s.jackpotCount[0]) + " " +
           Per(s.creditOutJackpot[0], s.creditOut);
}

void SimulatorReport::PrintGame02(const SimStats& s, bool game03) {
  // GAME02 lists bonuses 1 to 5 and 7; GAME03 bonuses 1 to 5.
  static constexpr std::array<int, 6> kGame02Bonuses{0, 1, 2, 3, 4, 6};
  // The entries are array indexes, one below the bonus number. GAME03 uses just the first five, so
  // the order of the list matters to both layouts.
  const size_t count = game03 ? 5 : kGame02Bonuses.size();

  std::string line = HouseRows(s, profile_.pattern) + (game03 ? " bnGone " : " bnFreq ");
  // The bracket needs the summed count, since the separate ratios cannot be added: 1000 hands with
  // 10 and 40 entries give 100 and 25, but 20 together.
  int64_t entered = 0;
  for (size_t k = 0; k < count; ++k) {
    const int b = kGame02Bonuses[k];
    if (k > 0) line += ' ';
    line += Div(s.hands, s.bonusCount[b]);
    entered += s.bonusCount[b];
  }
  line += " (" + Div(s.hands, entered) + ")";

  line += "\n              bnPaid ";
  double total = 0.0;
  for (size_t k = 0; k < count; ++k) {
    const int b = kGame02Bonuses[k];
    if (k > 0) line += ' ';
    line += Per(s.creditOutBonus[b], s.creditOut);
    // Adds the unrounded shares, so the bracket can differ from the sum of the printed ones: two
    // shares of 0.004 each round to zero, yet their total prints as ".01".
    total += GetPer(s.creditOutBonus[b], s.creditOut);
  }
  // The total is in HASH whatever the profile's pattern, so a ZERO report can show "12.50" among
  // the shares and "(12.5)" here.
  line += " (" + FormatNumber(total, SimNumberPattern::HASH) + ")";
  for (int j = 0; j < 3; ++j) {
    line += " J" + Num(j + 1) + " " + Num(s.jackpotCount[j]) + " " +
            Per(s.creditOutJackpot[j], s.creditOut);
  }
  if (!game03 && useSena_) {
    line += " SENA " + Num(s.senaCount) + " " + Per(s.creditOutSena, s.creditOut);
  }
  text_ += line;
}

// Each print adds one short line to the lasting list and replaces the detail block below it.
// Indexes 2 and 7 are bonuses 3 and 8, and the bracket after bnGone is the hands per entry into
// either of them.
void SimulatorReport::PrintGame04(const SimStats& s) {
  const int64_t house = s.creditIn - s.creditOut;
  std::string shortLine = Num(s.hands) + " " + Num(s.creditIn) + " " + Num(s.creditOut) + " (" +
                          Num(house) + ") " + Per(house, s.creditIn) + " J1 " +
                          Num(s.jackpotCount[0]);
  const std::string detail =
      "\n WithPrirze " + Per(s.handsWithPrize, s.hands) + " bnGone (" +
      Div(s.hands, s.bonusCount[2] + s.bonusCount[7]) + ")  " + Div(s.hands, s.bonusCount[2]) +
      "  " + Div(s.hands, s.bonusCount[7]) + " [" + Per(s.creditOutBonus[2], s.creditOut) + " " +
      Per(s.creditOutBonus[7], s.creditOut) + "] " + Num(s.bonusCount[2]) + "\n J1 " +
      Num(s.jackpotCount[0]) + " " + Per(s.creditOutJackpot[0], s.creditOut);

  // Taken before the new line is added, because this is where the old detail block begins in
  // text_.
  const size_t oldListSize = simList_.size();
  // The line break goes between lines, so the first line of the list has none.
  if (!simList_.empty()) shortLine.insert(shortLine.begin(), '\n');
  simList_ += shortLine;
  // After Clear the flag is false and the whole list is copied back, so clearing hides the earlier
  // lines only until the next print. The size test keeps resize from ever lengthening the text.
  if (textStartsWithList_ && text_.size() >= oldListSize) {
    text_.resize(oldListSize);
    text_ += shortLine;
  } else {
    text_ = simList_;
  }
  text_ += detail;
  textStartsWithList_ = true;
}

}  // namespace fr
