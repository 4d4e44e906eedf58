/*
 * Converts keys and key events to text and back. The event functions handle the modifier prefixes
 * and leave the key itself to KeyName and KeyFromName, which share one table for the keys whose
 * names are words. Parsing is strict: text that does not match completely gives nothing instead of
 * a partial event.
 */
#include "platform/app/input.h"

#include <array>
#include <cctype>
#include <utility>

namespace fr {

namespace {

struct NamedKey {
  Key key;
  std::string_view name;
};

constexpr std::array<NamedKey, 10> kNamed{{
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Unknown, "Unknown"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string KeyName(Key key) {
  const int k = int(key);
  // Digits and letters carry their ASCII codes, so the code is itself the one-character name.
  if (k >= int(Key::Digit0) && k <= int(Key::Digit9)) return std::string(1, char(k));
  if (k >= int(Key::A) && k <= int(Key::Z)) return std::string(1, char(k));
  if (k >= int(Key::F1) && k <= int(Key::F12)) return "F" + std::to_string(k - int(Key::F1) + 1);
  for (const auto& named : kNamed)
    if (named.key == key) return std::string(named.name);
  return "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
  // Single characters are settled here, so "F" is the letter and never reaches the function key
  // branch below.
  if (name.size() == 1) {
    const char c = char(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return Key(int(c));
    return std::nullopt;
  }
  if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "Digit") && name[5] >= '0' &&
      name[5] <= '9')
    return Key(int(name[5]));
  if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // "F10" gives n = 10 and the code 300 + 10 - 1 = 309. The check on name[1] refuses a leading
    // zero such as "F01".
    if (n >= 1 && n <= 12 && name[1] != '0') return Key(int(Key::F1) + n - 1);
    return std::nullopt;
  }
  // "Unknown" is written by KeyName but not read back, so a key that had no name does not return
  // as a valid event.
  for (const auto& named : kNamed)
    if (named.key != Key::Unknown && SameIgnoringCase(name, named.name)) return named.key;
  return std::nullopt;
}

// The repeat flag is not written, so an auto-repeat reads back as a first press.
std::string KeyEventName(const KeyEvent& event) {
  std::string out;
  if (event.ctrl) out += "Ctrl+";
  if (event.alt) out += "Alt+";
  if (event.shift) out += "Shift+";
  return out + KeyName(event.key);
}

std::optional<KeyEvent> KeyEventFromName(std::string_view text) {
  KeyEvent event;
  // Every part before the last '+' is a modifier; "+" alone is no key we know.
  while (true) {
    const size_t plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const std::string_view modifier = text.substr(0, plus);
    bool* flag = SameIgnoringCase(modifier, "Alt")     ? &event.alt
                 : SameIgnoringCase(modifier, "Ctrl")  ? &event.ctrl
                 : SameIgnoringCase(modifier, "Shift") ? &event.shift
                                                       : nullptr;
    // An unrecognised or repeated modifier refuses the whole text: "Alt+Alt+A" gives nothing,
    // while "shift+ctrl+a" sets both flags and leaves "a" for the key.
    if (!flag || *flag) return std::nullopt;
    *flag = true;
    text.remove_prefix(plus + 1);
  }
  const std::optional<Key> key = KeyFromName(text);
  if (!key) return std::nullopt;
  event.key = *key;
  return event;
}

}  // namespace fr
