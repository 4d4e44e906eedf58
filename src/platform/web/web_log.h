#pragma once

#include <string_view>

#include "platform/log.h"

namespace fr {

// The debug log in the browser: the console's log level (errors that a player or tester must see
// go to the console's error level through WebPage::Error).
class ConsoleLog final : public Log {
 public:
  void Write(std::string_view line) override;
};

// The page around the program.
class WebPage {
 public:
  // settings.json beside the page, or empty when there is none.
  static std::string Settings();
  // One line at the console's error level.
  static void Error(std::string_view line);
  // The page in full screen, and switching it (entering needs the player's press).
  static bool Fullscreen();
  static void SetFullscreen(bool on);
};

}  // namespace fr
