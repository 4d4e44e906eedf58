#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace fr {

class Log;

// The settings a player or tester may change without a new build, read from settings.json in the
// data folder: the ad unit identifiers, the address of the store page of our other games, how
// the local ad stand-in behaves, whether the screens keep still, and the player's other choices
// from the settings screen (sound, quick spin, full screen). Every key is optional; a value that is
// missing or unusable keeps its default, and a file that cannot be read as settings gives one log
// line and the defaults.
//
//   {"adUnitBanner": "...", "adUnitInterstitial": "...", "adUnitRewarded": "...",
//    "storeUrl": "https://...", "adLoadDelay": 1.5, "adFillRate": 1.0,
//    "musicVolume": 0.8, "effectsVolume": 1.0, "mute": false, "quickSpin": false,
//    "fullscreen": false, "reduceMotion": false}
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
  // answers the player (fades, hover, counting credits) still moves; and nothing blinks faster
  // than three times a second or flashes.
  bool reduceMotion = false;

  // The player's choices.
  double musicVolume = 1.0;    // 0 to 1, of the music's own level
  double effectsVolume = 1.0;  // 0 to 1: every other sound
  bool mute = false;
  bool quickSpin = false;  // every hand stops its reels at once and holds its wins shorter
  bool fullscreen = false;

  // Settings from the text of a settings file; source names it in the log line.
  static Settings Parse(std::string_view json, std::string_view source, Log& log);
  // From a file; a missing file gives the defaults without a word.
  static Settings Load(const std::filesystem::path& file, Log& log);
  // Settings::Load of settings.json in the data folder, then Use.
  static void LoadFromDataDir(const std::filesystem::path& dataDir, Log& log);

  // Makes these the settings in use: the ad controller's unit ids and stand-in behaviour (read by
  // its next Init), the store address of the menu, the sound levels of every sound player at
  // once, and the window's full screen (through the control the window installed).
  static void Use(const Settings& settings);
  static const Settings& Current();

  // Writes the player's choices into the file, keeping every other key it holds. A file that is
  // not a settings file is first moved aside to settings.json.damaged (one log line). false with
  // a log line when the file could not be written.
  static bool Save(const Settings& settings, const std::filesystem::path& file, Log& log);
  // Use, then Save to the file LoadFromDataDir read (when there was one: a screenshot session
  // writes nothing).
  static void Change(const Settings& settings, Log& log);
  // Where Change writes; an empty path: nowhere.
  static void SetFile(std::filesystem::path file);

  // The window's full screen, for the settings screen: the window installs how to ask and how to
  // switch; without a window the setting alone is kept.
  struct FullscreenControl {
    std::function<bool()> get;
    std::function<void(bool)> set;
  };
  static void SetFullscreenControl(FullscreenControl control);
  static bool Fullscreen();
};

}  // namespace fr
