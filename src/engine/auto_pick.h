#pragma once

#include <cstdint>
#include <optional>

namespace fr {

class SlotMachine;

// The automatic player's pick for the open bonus, shared by the simulator run, autoplay, the
// benchmarks and the tests: bonus 1 opens its boxes in turn (position counts the picks of the
// current bonus; the caller sets it to 0 at each hand), bonuses 2 and 3 take the hand count
// mod 5, the others have a single pick. Returns the pick's status, or nothing when the state
// has no pick (BET, DOUBLE, BONUS9).
std::optional<int32_t> AutoPick(SlotMachine& slot, int& position);

}  // namespace fr
