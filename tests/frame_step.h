#pragma once

// The step the tests drive the loop with: one frame at 60 frames a second of the virtual clock.

namespace fr::test {

inline constexpr float kDt = 1.0f / 60.0f;

}  // namespace fr::test
