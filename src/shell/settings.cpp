#include "shell/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/app/url_opener.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "shell/ads_ctrl.h"
#include "shell/game_audio.h"

namespace fr {

namespace {

constexpr std::uintmax_t kMaxFileSize = 64 * 1024;
constexpr size_t kMaxUnitId = 200;

Settings& InUse() {
  static Settings current;
  return current;
}

// The file LoadFromDataDir read, where Change writes; empty when there is none.
std::filesystem::path& DataFile() {
  static std::filesystem::path file;
  return file;
}

Settings::FullscreenControl& Control() {
  static Settings::FullscreenControl control;
  return control;
}

bool UsableUnitId(const std::string& id) {
  if (id.empty() || id.size() > kMaxUnitId) return false;
  for (char c : id)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  return true;
}

}  // namespace

Settings Settings::Parse(std::string_view json, std::string_view source, Log& log) {
  Settings s;
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    log.Write("Settings: " + std::string(source) +
              " is not a settings file (a JSON object); using the defaults");
    return s;
  }
  std::vector<std::string> ignored;
  const auto text = [&](const char* key, std::string& field, bool (*usable)(const std::string&)) {
    if (!root.contains(key)) return;
    const auto& v = root[key];
    if (v.is_string() && usable(v.get_ref<const std::string&>()))
      field = v.get<std::string>();
    else
      ignored.emplace_back(key);
  };
  const auto number = [&](const char* key, double& field, double lo, double hi) {
    if (!root.contains(key)) return;
    const auto& v = root[key];
    if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi)
      field = v.get<double>();
    else
      ignored.emplace_back(key);
  };
  const auto flag = [&](const char* key, bool& field) {
    if (!root.contains(key)) return;
    if (root[key].is_boolean())
      field = root[key].get<bool>();
    else
      ignored.emplace_back(key);
  };
  text("adUnitBanner", s.adUnitBanner, UsableUnitId);
  text("adUnitInterstitial", s.adUnitInterstitial, UsableUnitId);
  text("adUnitRewarded", s.adUnitRewarded, UsableUnitId);
  text("storeUrl", s.storeUrl, [](const std::string& url) { return UrlOpener::IsAllowed(url); });
  number("adLoadDelay", s.adLoadDelay, 0, 60);
  number("adFillRate", s.adFillRate, 0, 1);
  number("musicVolume", s.musicVolume, 0, 1);
  number("effectsVolume", s.effectsVolume, 0, 1);
  flag("mute", s.mute);
  flag("quickSpin", s.quickSpin);
  flag("fullscreen", s.fullscreen);
  flag("reduceMotion", s.reduceMotion);
  if (!ignored.empty()) {
    std::string names;
    for (const auto& n : ignored) names += (names.empty() ? "" : ", ") + n;
    log.Write("Settings: " + std::string(source) + ": unusable " + names +
              " (ad unit ids are printable text, storeUrl an https:// address, adLoadDelay 0 to "
              "60, adFillRate, musicVolume and effectsVolume 0 to 1, mute, quickSpin, fullscreen "
              "and reduceMotion true or false); using the defaults for them");
  }
  return s;
}

Settings Settings::Load(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  const std::string name = file.string();
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileSize) {
    log.Write("Settings: " + name + " cannot be read or is too large; using the defaults");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    log.Write("Settings: " + name + " cannot be read; using the defaults");
    return {};
  }
  return Parse(text.str(), name, log);
}

void Settings::LoadFromDataDir(const std::filesystem::path& dataDir, Log& log) {
  DataFile() = dataDir / std::string(kFile);
  Use(Load(DataFile(), log));
}

void Settings::Use(const Settings& settings) {
  InUse() = settings;
  AdsCtrl::android_banner = settings.adUnitBanner;
  AdsCtrl::android_interstitial = settings.adUnitInterstitial;
  AdsCtrl::android_rewarded = settings.adUnitRewarded;
  AdsCtrl::localLoadDelay = settings.adLoadDelay;
  AdsCtrl::localFillRate = settings.adFillRate;
  GameAudio::SetLevels({.music = float(settings.musicVolume),
                        .effects = float(settings.effectsVolume),
                        .mute = settings.mute});
  const FullscreenControl& control = Control();
  if (control.get && control.set && control.get() != settings.fullscreen)
    control.set(settings.fullscreen);
}

bool Settings::Save(const Settings& settings, const std::filesystem::path& file, Log& log) {
  const std::string name = file.string();
  nlohmann::json root = nlohmann::json::object();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json old = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!old.is_discarded() && old.is_object()) {
      root = std::move(old);
    } else {
      // What the player or a tester wrote there is kept for them to look at.
      std::filesystem::path aside = file;
      aside += ".damaged";
      std::filesystem::rename(file, aside, ec);
      if (ec)
        log.Write("Settings: " + name + " is not a settings file and could not be moved to " +
                  aside.string() + " (" + ec.message() + "); it is replaced");
      else
        log.Write("Settings: " + name + " is not a settings file; kept as " + aside.string());
    }
  }
  root["musicVolume"] = settings.musicVolume;
  root["effectsVolume"] = settings.effectsVolume;
  root["mute"] = settings.mute;
  root["quickSpin"] = settings.quickSpin;
  root["fullscreen"] = settings.fullscreen;
  root["reduceMotion"] = settings.reduceMotion;
  const std::string text = root.dump(2) + "\n";
  std::string error;
  if (!WriteFileAtomically(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                           error)) {
    log.Write("Settings: " + name + " could not be written (" + error + ")");
    return false;
  }
  return true;
}

void Settings::Change(const Settings& settings, Log& log) {
  Use(settings);
  if (!DataFile().empty()) Save(settings, DataFile(), log);
}

void Settings::SetFile(std::filesystem::path file) {
  DataFile() = std::move(file);
}

void Settings::SetFullscreenControl(FullscreenControl control) {
  Control() = std::move(control);
}

bool Settings::Fullscreen() {
  const FullscreenControl& control = Control();
  return control.get ? control.get() : Current().fullscreen;
}

const Settings& Settings::Current() {
  return InUse();
}

}  // namespace fr
