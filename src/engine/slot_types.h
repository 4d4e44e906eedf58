#pragma once

#include <cstdint>

namespace fr {

// What a machine is waiting for: a bet, or the picks of bonus N (state = 10 + N).
enum class SlotState : int32_t {
  BET = 0,
  DOUBLE = 1,  // declared; nothing enters it
  BONUS1 = 11,
  BONUS2 = 12,
  BONUS3 = 13,
  BONUS4 = 14,
  BONUS5 = 15,
  BONUS6 = 16,
  BONUS7 = 17,
  BONUS8 = 18,
  BONUS9 = 19,
};

// How the reels are drawn.
enum class SlotShuffle : int32_t {
  COMMON = 0,      // every cell drawn on its own
  NOT_REPEAT = 1,  // a reel's middle cell never equals the cell above or below it
};

// The state of bonus n (1 to 9).
constexpr SlotState BonusState(int n) {
  return static_cast<SlotState>(10 + n);
}

}  // namespace fr
