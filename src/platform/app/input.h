#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The key's name as scripts and records write it: "Space", "Enter", "Escape", "0" to "9", "A" to
// "Z", "Left", "Right", "Up", "Down", "Backspace", "Tab", "F1" to "F12"; "Unknown" for others.
std::string KeyName(Key key);
// The key of a name (any case; digits also as "Digit1"), or nothing.
std::optional<Key> KeyFromName(std::string_view name);
// The event as written: the modifiers then the name, "Alt+Enter", "Ctrl+Shift+A".
std::string KeyEventName(const KeyEvent& event);
// The event of such a text (modifiers in any order and case), or nothing.
std::optional<KeyEvent> KeyEventFromName(std::string_view text);

// Mouse button or touch, in window pixels. Move is the mouse moving with or without a button
// held (touches do not hover); a Move to a point outside the window (the pointer left it) ends
// any hover.
struct PointerEvent {
  enum class Kind { Down, Up, Move };
  Kind kind = Kind::Down;
  Vec2 window;
};

}  // namespace fr
