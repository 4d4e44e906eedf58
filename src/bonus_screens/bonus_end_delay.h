#pragma once

namespace fr {

// The pause between a bonus's last pick and its screen closing, so the player sees the outcome.
// Started (or started again, at its full length) after a pick; it counts down only in frames in
// which the screen animates.
struct BonusEndDelay {
  bool bonusEnd = false;    // the end flag
  float bonusEndTimer = 0;  // seconds left

  void Start(float seconds) {
    bonusEnd = true;
    bonusEndTimer = seconds;
  }
  void Clear() {
    bonusEnd = false;
    bonusEndTimer = 0;
  }
  // Counts the frame time off while the flag is set and time is left; true in the frame the
  // delay runs out, once.
  bool Run(float dt) {
    if (!bonusEnd || bonusEndTimer <= 0) return false;
    bonusEndTimer -= dt;
    return bonusEndTimer <= 0;
  }
};

}  // namespace fr
