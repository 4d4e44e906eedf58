#pragma once

#include <array>
#include <cstdint>

#include "engine/slot_config.h"

namespace fr {

// One line's win inside a hand result.
struct SlotResultLine {
  bool hasPrize = false;
  int32_t mask = 0;    // cells of the win: bit = row x 5 + reel
  int32_t value = 0;   // line prize in bet units
  uint8_t icon = 255;  // 255: no win
  uint8_t iconCount = 0;
  uint8_t bonusMultiplier = 0;
  uint8_t type =
      0;  // 0 from the left, 1 from the right, 3 center three, 4 any position, 5 vertical
};

// The outcome of one hand: a plain value with fixed-size storage, so evaluating a draw
// allocates nothing.
struct SlotResult {
  uint32_t slotPrize = 0;   // sum of the won lines' values, in bet units
  uint32_t bonusPrize = 0;  // credits the hand's bonus has paid so far
  uint32_t bonusId = 0;
  uint32_t jackpotPrize = 0;  // credits paid by a jackpot in this hand
  uint32_t senaPrize = 0;     // credits paid by the sena in this hand
  uint32_t jackpotPrizeId = 0;
  uint16_t jackpotIcon = 0;
  uint16_t bet = 0;
  // The machine's own per-line bets (not owned, not copied); nullptr without per-line bets.
  const uint16_t* lineBet = nullptr;
  uint16_t basePrice = 0;
  uint16_t betLines = 0;
  uint16_t bonusMultiplier = 0;
  bool hasError = false;  // the draw made wins one result cannot hold
  int32_t senaChanged = -1;
  // Bit i set for each line that AddPrize has written; the other lines are empty, so Clear and
  // GetSlotPrize touch only these (most hands win on none). Code that writes `lines` directly
  // must set their bits too.
  uint32_t linesUsed = 0;
  std::array<SlotResultLine, SlotConfig::LINE_MAX> lines{};

  // Resets everything but jackpotIcon and basePrice.
  void Clear();
  // Records a win on a line, merging it with the line's earlier win.
  void AddPrize(int line, int type, uint8_t icon, uint8_t iconCount, uint32_t prize, int32_t mask);
  // Credits that the hand's lines pay.
  uint32_t GetSlotPrize() const;
  uint32_t GetPrize() const { return GetSlotPrize() + bonusPrize; }
};

}  // namespace fr
