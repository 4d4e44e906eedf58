#pragma once

#include <array>
#include <cstdint>

#include "engine/slot_types.h"

namespace fr {

// One machine's changing state between hands. The jackpots and the sena are saved, and while a
// bonus is open its state, boards and the reels, bet and lines of its hand; the rest starts
// afresh at each program start. Plain data: screens and the simulator read it.
struct SlotData {
  static constexpr int BONUS_VALUES = 20;
  static constexpr int LINE_BETS = 40;

  uint32_t creditNoPrize = 0;                       // wallet minus the price of the hand in play
  std::array<int32_t, BONUS_VALUES> bonusValues{};  // revealed bonus board; 0 = not revealed
  std::array<int32_t, BONUS_VALUES> bonusValuesRand{};  // hidden bonus values
  std::array<uint32_t, 5> jackpot{};                    // hundredths of a credit
  int64_t creditIn = 0;                                 // credits taken as prices
  int64_t creditOut = 0;                                // credits paid, every kind
  int64_t hands = 0;
  int64_t handsWithPrize = 0;
  std::array<uint32_t, 5> jackpotCount{};  // times each jackpot was paid
  std::array<uint32_t, 5> creditOutJackpot{};
  std::array<uint32_t, 10> bonusCount{};     // entries into bonus N at index N - 1
  std::array<int64_t, 10> creditOutBonus{};  // paid by bonus N at index N - 1
  SlotState state = SlotState::BET;
  uint16_t lines = 0;                         // lines played
  uint16_t bet = 0;                           // bet per line
  std::array<uint16_t, LINE_BETS> lineBet{};  // per-line bets, 0 = line not played
  uint16_t lastSena = 0;
  uint16_t senaMask = 0;   // bit i: sena number i hit; 63 = all six
  uint32_t senaValue = 0;  // hundredths of a credit
  uint32_t creditOutSena = 0;
  uint32_t senaCount = 0;
  std::array<std::array<uint8_t, 3>, 5> slot{};  // slot[reel][row], row 0 at the top
  std::array<uint8_t, 6> senaNumber{};
};

}  // namespace fr
