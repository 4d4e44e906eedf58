#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/slot_types.h"

namespace fr {

// How a controller writes the shares and ratios of its report.
enum class SimNumberPattern {
  HASH,  // "#.##": trailing zeros dropped, no leading zero, 0 is written as nothing
  ZERO,  // "0.00": always one digit before and two after the separator
};

// Which report layout a controller prints.
enum class SimReportFormat {
  GAME01,  // one line appended: house result, hit share, jackpot
  GAME02,  // two lines appended: bonus frequencies and shares of bonuses 1-5 and 7, jackpots, sena
  GAME03,  // two lines appended: as GAME02 for bonuses 1-5, no sena
  GAME04,  // the list of short lines and the latest detail block, replacing the text
};

// What sets the five screen controllers' simulator runs apart. Everything else is shared.
struct SimulatorProfile {
  std::string_view name;     // the controller: "Game01Ctrl", ...
  std::string_view gameID;   // the machine it plays
  int64_t iteraction;        // the run's target in hands
  uint16_t bet;              // bet written into SlotData at the start of a run
  bool setLineBets;          // also write the bet into lineBet entries 0 to 4
  bool headerWithLines;      // the header ends with " lines " and the played lines
  uint32_t resolvedBonuses;  // bit n set: the run picks in state BONUSn
  SimReportFormat format;
  SimNumberPattern pattern;
  int64_t lineUpdateEvery;  // a report line whenever hands reaches a multiple of this

  bool Resolves(SlotState state) const {
    const int n = static_cast<int>(state) - 10;
    return n >= 1 && n <= 9 && ((resolvedBonuses >> n) & 1u) != 0;
  }
};

// The five controllers, in the order Game01Ctrl, Game02Ctrl, Game02Ctrl_n, Game03Ctrl, Game04Ctrl.
std::span<const SimulatorProfile> SimulatorProfiles();
// nullptr for an unknown name.
const SimulatorProfile* FindSimulatorProfile(std::string_view controllerName);
// The controller of the machine's own screen ("G03" -> Game03Ctrl); nullptr for an unknown ID.
const SimulatorProfile* DefaultSimulatorProfile(std::string_view gameID);

}  // namespace fr
