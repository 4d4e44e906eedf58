#pragma once

namespace fr {

// Paces a bonus screen's animation: the frame times are summed, and when the sum exceeds the
// tick length one step is due and the sum starts again from 0. At most one step per frame; the
// time beyond the tick length is dropped, so a slow frame slows the animation instead of making
// it jump.
struct BonusTick {
  float length = 0.05f;  // seconds per step
  float frameTimer = 0;  // time summed since the last step

  // Adds the frame time; true when a step is due in this frame.
  bool Step(float dt) {
    frameTimer += dt;
    if (frameTimer <= length) return false;
    frameTimer = 0;
    return true;
  }
};

}  // namespace fr
