#pragma once

#include "platform/app/geometry.h"

namespace fr {

// Keys the game reacts to, independent of the backend's key codes. Letters and digits keep their
// ASCII codes ('A' to 'Z', '0' to '9').
enum class Key : int {
  Unknown = 0,
  Enter = 13,
  Escape = 27,
  Space = 32,
  Digit0 = '0',
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  A = 'A',
  Z = 'Z',
  Left = 256,
  Right,
  Up,
  Down,
  Backspace,
  Tab,
  F1 = 300,
  F11 = 310,
  F12 = 311,
};

// A key going down (auto-repeats have repeat set).
struct KeyEvent {
  Key key = Key::Unknown;
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool repeat = false;
};

// Mouse button or touch, in window pixels.
struct PointerEvent {
  enum class Kind { Down, Up, Move };
  Kind kind = Kind::Down;
  Vec2 window;
};

}  // namespace fr
