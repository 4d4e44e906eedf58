#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fr {

class Log;

// The settings a player or tester may change without a new build, read from settings.json in the
// data folder: the ad unit identifiers, the address of the store page of our other games, how
// the local ad stand-in behaves, and whether the screens keep still. Every key is optional; a value
// that is missing or unusable keeps its default, and a file that cannot be read as settings gives
// one log line and the defaults.
//
//   {"adUnitBanner": "...", "adUnitInterstitial": "...", "adUnitRewarded": "...",
//    "storeUrl": "https://...", "adLoadDelay": 1.5, "adFillRate": 1.0, "reduceMotion": true}
struct Settings {
  static constexpr std::string_view kFile = "settings.json";

  std::string adUnitBanner = "local-banner-bottom";
  std::string adUnitInterstitial = "local-interstitial";
  std::string adUnitRewarded = "local-rewarded-video";
  // Opened in the system's browser: only an https:// address is accepted.
  std::string storeUrl = "https://example.com/fivereels/more-games";
  double adLoadDelay = 1.5;  // seconds, 0 to 60
  double adFillRate = 1.0;   // 0 to 1
  // The screens' ambient motion (twinkling stars, the sheen over the title) stays still; what
  // answers the player (fades, hover, counting credits) still moves.
  bool reduceMotion = false;

  // Settings from the text of a settings file; source names it in the log line.
  static Settings Parse(std::string_view json, std::string_view source, Log& log);
  // From a file; a missing file gives the defaults without a word.
  static Settings Load(const std::filesystem::path& file, Log& log);
  // Settings::Load of settings.json in the data folder, then Use.
  static void LoadFromDataDir(const std::filesystem::path& dataDir, Log& log);

  // Makes these the settings in use: the ad controller's unit ids and stand-in behaviour (read by
  // its next Init) and the store address of the menu.
  static void Use(const Settings& settings);
  static const Settings& Current();
};

}  // namespace fr
