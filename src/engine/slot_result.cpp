#include "engine/slot_result.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace fr {

void SlotResult::Clear() {
  betLines = 0;
  bonusMultiplier = 0;
  bet = 0;
  bonusId = 0;
  jackpotPrize = 0;
  senaPrize = 0;
  jackpotPrizeId = 0;
  slotPrize = 0;
  bonusPrize = 0;
  lineBet = nullptr;
  hasError = false;
  senaChanged = -1;
  // One 16-byte pattern stored over the lines in use only: the hand loop clears a result for
  // every draw, and most draws win on no line at all.
  static constexpr SlotResultLine EMPTY{};
  static_assert(sizeof(SlotResultLine) == 16);
  for (uint32_t used = linesUsed; used != 0; used &= used - 1) {
    std::memcpy(&lines[static_cast<size_t>(std::countr_zero(used))], &EMPTY, sizeof EMPTY);
  }
  linesUsed = 0;
}

void SlotResult::AddPrize(int line, int type, uint8_t icon, uint8_t iconCount, uint32_t prize,
                          int32_t mask) {
  SlotResultLine& l = lines[static_cast<size_t>(line)];
  if (l.hasPrize) {
    if (l.icon != icon) {
      hasError = true;
      return;
    }
    if (l.iconCount >= iconCount) return;
  }
  const uint32_t b = prize >> 24;
  if (b >= 101) {
    const uint32_t j = b - 100;
    if (jackpotPrizeId == 0 || jackpotPrizeId == j) {
      jackpotPrizeId = j;
      jackpotIcon = icon;
    } else if (jackpotIcon != icon) {
      hasError = true;
      return;
    } else if (j < jackpotPrizeId) {
      jackpotPrizeId = j;
    }
  } else if (b >= 1) {
    if (bonusId != 0 && bonusId != b) {
      hasError = true;
      return;
    }
    bonusId = b;
    l.bonusMultiplier = static_cast<uint8_t>((prize >> 16) & 0xFF);
  }
  l.icon = icon;
  l.iconCount = iconCount;
  l.mask = mask;
  l.type = static_cast<uint8_t>(type);
  l.value = static_cast<int32_t>(prize & 0xFFFF);
  l.hasPrize = true;
  linesUsed |= uint32_t{1} << line;
}

uint32_t SlotResult::GetSlotPrize() const {
  if (lineBet == nullptr) return static_cast<uint32_t>(bet) * basePrice * slotPrize;
  uint32_t sum = 0;
  // Only lines in linesUsed can hold a prize; of those, the lines bet on.
  const int bets = std::min<int>(betLines, SlotConfig::LINE_MAX);
  for (uint32_t used = linesUsed & ((uint32_t{1} << bets) - 1); used != 0; used &= used - 1) {
    const int i = std::countr_zero(used);
    const SlotResultLine& l = lines[static_cast<size_t>(i)];
    if (l.hasPrize) sum += static_cast<uint32_t>(l.value) * lineBet[i] * basePrice;
  }
  return sum;
}

}  // namespace fr
