/*
 * Builds one machine's payout table and turns its settings into the lookups the hand loop reads.
 * The prize table must be created first, then filled row by row; a bad row index sets an error
 * flag that nothing here clears. Init checks the whole configuration before it derives anything,
 * so a failed Init leaves the derived fields as they were. Settings changed later reach those
 * lookups only through another Init.
 */
#include "engine/slot_config.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/log.h"

namespace fr {

namespace {
// Weight sums up to this size get a direct lookup table (one byte per draw value).
constexpr uint32_t LOOKUP_MAX = 1u << 16;
}  // namespace

SlotConfig::SlotConfig()
    : jackpotSpeedUp(JACKPOT_COUNT_MAX, 0.0f),
      jackpotMin(JACKPOT_COUNT_MAX, 0),
      jackpotMax(JACKPOT_COUNT_MAX, 0) {}

SlotConfig::SlotConfig(Log& log) : SlotConfig() {
  // Only the pointer is kept, so the log must outlive this configuration.
  log_ = &log;
}

int32_t SlotConfig::SlotError(int32_t err, std::string_view msg) const {
  if (log_ != nullptr) log_->Write(msg);
  return err;
}

void SlotConfig::CreateEmptyPrizeTable(uint32_t iconCount) {
  if (iconCount > static_cast<uint32_t>(ICON_MAX)) return;
  // emplace replaces an existing table, so a second call wipes the prizes already entered.
  prizeTable.emplace(iconCount, PrizeRow{});
}

int32_t SlotConfig::CheckCPIndex(int pos) {
  if (!prizeTable || pos < 0 || static_cast<size_t>(pos) >= prizeTable->size()) {
    // The Add methods return nothing, so the flag carries the failure to Init, which then refuses
    // the configuration.
    hasError = true;
    return SlotError(-1, "Wrong prizeTable index");
  }
  return 0;
}

void SlotConfig::AddCommonPrize(int pos, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                uint32_t c5) {
  if (CheckCPIndex(pos) != 0) return;
  PrizeRow& row = (*prizeTable)[static_cast<size_t>(pos)];
  // Column n - 1 holds the prize for a run of n equal icons, counted from either end of the line.
  row[0] = c1;
  row[1] = c2;
  row[2] = c3;
  row[3] = c4;
  row[4] = c5;
}

void SlotConfig::AddExtraPrize(int pos, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                               uint32_t center3) {
  if (CheckCPIndex(pos) != 0) return;
  PrizeRow& row = (*prizeTable)[static_cast<size_t>(pos)];
  row[PRIZE_TABLE_ANY + 0] = c1;
  row[PRIZE_TABLE_ANY + 1] = c2;
  row[PRIZE_TABLE_ANY + 2] = c3;
  row[PRIZE_TABLE_ANY + 3] = c4;
  row[CENTER_THREE] = center3;
}

void SlotConfig::AddVerticalPrize(int pos, uint32_t c1, uint32_t c2, uint32_t c3) {
  if (CheckCPIndex(pos) != 0) return;
  PrizeRow& row = (*prizeTable)[static_cast<size_t>(pos)];
  row[PRIZE_TABLE_VERT + 0] = c1;
  row[PRIZE_TABLE_VERT + 1] = c2;
  row[PRIZE_TABLE_VERT + 2] = c3;
}

uint8_t SlotConfig::IconForDrawLinear(uint32_t r) const {
  // 64 bits keep the running sum from wrapping. With weights 3, 0, 2, a draw of 2 gives icon 0 and
  // a draw of 3 gives icon 2; a zero weight is never chosen.
  uint64_t sum = 0;
  for (size_t i = 0; i < iconFrequence.size(); ++i) {
    sum += iconFrequence[i];
    if (r < sum) return static_cast<uint8_t>(i);
  }
  return 0;
}

int32_t SlotConfig::Init() {
  if (hasError) return SlotError(-1, "Config has error");
  if (jackpotCount > JACKPOT_COUNT_MAX) return SlotError(-1, "Jackpot count error");
  if (iconFrequence.empty()) return SlotError(-1, "No icons frequency");
  if (lines.empty()) return SlotError(-1, "No lines definitions");
  if (!prizeTable) return SlotError(-1, "No prizeTable definition");
  if (prizeTable->size() != iconFrequence.size()) return SlotError(-1, "Icon count no match");
  // The row type fixes the column count; the check stays for configurations read elsewhere.
  if (std::tuple_size_v<PrizeRow> != static_cast<size_t>(PRIZE_TABLE_DIM2)) {
    return SlotError(-1, "Icon prize size error");
  }
  if (verticalLinesStart >= 0 && static_cast<size_t>(verticalLinesStart) != lines.size()) {
    return SlotError(-1, "This version accept only vertical lines at the end");
  }

  // Invariants the hand loop relies on; refused here rather than read out of bounds later.
  if (GetLineMax() > LINE_MAX || lines.size() > static_cast<size_t>(LINE_MAX)) {
    return SlotError(-1, "Too many lines: at most 25 with the vertical lines");
  }
  for (const LineRow& row : lines) {
    for (uint8_t cell : row) {
      if (cell > 2) return SlotError(-1, "Line row outside 0 to 2");
    }
  }
  if (jackpotCount > 0 && (jackpotSpeedUp.size() < static_cast<size_t>(jackpotCount) ||
                           jackpotMin.size() < static_cast<size_t>(jackpotCount) ||
                           jackpotMax.size() < static_cast<size_t>(jackpotCount))) {
    return SlotError(-1, "Jackpot arrays shorter than jackpot count");
  }
  uint64_t sum = 0;
  int nonZero = 0;
  for (uint32_t weight : iconFrequence) {
    sum += weight;
    if (weight != 0) ++nonZero;
  }
  // The sum is passed to the random draw as an int32_t bound.
  if (sum > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    return SlotError(-1, "Icon frequency sum too large");
  }
  // The middle cell is redrawn until it differs from both outer ones; with only two drawable
  // icons, differing outer cells would leave it no choice and the loop would not end.
  if (shuffleMode == SlotShuffle::NOT_REPEAT && nonZero < 3) {
    return SlotError(-1, "Not repeat shuffle needs three icons of nonzero weight");
  }

  iconFrequenceSum = static_cast<uint32_t>(sum);
  hasAny = false;
  hasCenterThree = false;
  anyIconMask = 0;
  minPaidRun = 6;
  minPaidAny = 6;
  for (size_t i = 0; i < prizeTable->size(); ++i) {
    const PrizeRow& row = (*prizeTable)[i];
    for (int c = 0; c < 5; ++c) {
      if (row[c] != 0) minPaidRun = std::min(minPaidRun, c + 1);
    }
    for (int c = PRIZE_TABLE_ANY; c < PRIZE_TABLE_ANY + 4; ++c) {
      if (row[c] != 0) {
        anyIconMask |= 1u << i;
        minPaidAny = std::min(minPaidAny, c - PRIZE_TABLE_ANY + 1);
      }
    }
    hasCenterThree |= row[CENTER_THREE] != 0;
  }
  hasAny = anyIconMask != 0;

  // Emptied first, because an empty lookup is what sends IconForDraw to the linear rule.
  iconLookup.clear();
  if (iconFrequenceSum <= LOOKUP_MAX) {
    iconLookup.reserve(iconFrequenceSum);
    for (size_t i = 0; i < iconFrequence.size(); ++i) {
      iconLookup.insert(iconLookup.end(), iconFrequence[i], static_cast<uint8_t>(i));
    }
  }
  lineCellBits.assign(lines.size(), {});
  lineRowMasks.assign(lines.size(), {});
  // Four neighbouring reel pairs, each with 512 patterns of nine match bits.
  linesMatching.assign(4 * 512, 0);
  for (size_t l = 0; l < lines.size(); ++l) {
    for (int r = 0; r < 5; ++r) {
      // Row 2 on reel 3 gives bit 13.
      lineCellBits[l][r] = 1 << (lines[l][r] * 5 + r);
      lineRowMasks[l][lines[l][r]] |= uint64_t{0xFF} << (8 * r);
    }
    for (size_t r = 0; r < 4; ++r) {
      const uint32_t pair = 1u << (lines[l][r] * 3 + lines[l][r + 1]);
      for (uint32_t matches = 0; matches < 512; ++matches) {
        // Line l is bit l of a 32-bit word, which the limit of 25 lines keeps in range.
        if ((matches & pair) != 0) linesMatching[r * 512 + matches] |= 1u << l;
      }
    }
  }
  return 0;
}

}  // namespace fr
