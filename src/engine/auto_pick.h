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

// What one hand of automatic play came to.
enum class AutoHand {
  Saved,      // the hand and every pick of its bonus were played and committed
  NotPlayed,  // Play refused it (the balance, a configuration without lines)
  NotSaved,   // a commit failed: the store holds what the last one before it committed, and
              // the machine plays on only once a save succeeds again
  Stuck,      // the bonus was not finished within MAX_AUTO_PICKS picks
};

// No bonus takes more than a dozen picks; a refused pick would otherwise repeat for ever.
inline constexpr int MAX_AUTO_PICKS = 100;

// Plays one hand and resolves its bonus with AutoPick, as autoplay does.
AutoHand AutoplayHand(SlotMachine& slot);
// Finishes with AutoPick a bonus that the machine was restored in (a restart in the middle of
// one); Saved when no bonus is open.
AutoHand AutoplayOpenBonus(SlotMachine& slot);

}  // namespace fr
