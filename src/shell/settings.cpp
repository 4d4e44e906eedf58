/*
 * Reads the settings file, checks each value on its own and puts the result into use.
 * LoadFromDataDir runs the whole path: Load guards the file's size and reads it, Parse turns the
 * text into a Settings, and Use stores that and copies the ad values into AdsCtrl. Problems end in
 * a log line and default values, not in an error for the caller.
 */
#include "shell/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/app/url_opener.h"
#include "platform/log.h"
#include "shell/ads_ctrl.h"

namespace fr {

namespace {

constexpr std::uintmax_t kMaxFileSize = 64 * 1024;
constexpr size_t kMaxUnitId = 200;

// Built with the defaults on first use, so Current() is valid even before Use has been called.
Settings& InUse() {
  static Settings current;
  return current;
}

// Accepts 1 to 200 bytes of printable ASCII, space included. A UTF-8 letter such as é fails, since
// its first byte, 0xC3, reads as 195.
bool UsableUnitId(const std::string& id) {
  if (id.empty() || id.size() > kMaxUnitId) return false;
  for (char c : id)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  return true;
}

}  // namespace

Settings Settings::Parse(std::string_view json, std::string_view source, Log& log) {
  Settings s;
  // With exceptions off, malformed text comes back as a discarded value, which the next check
  // turns into the defaults.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    log.Write("Settings: " + std::string(source) +
              " is not a settings file (a JSON object); using the defaults");
    return s;
  }
  // Collects the keys whose values were refused, so that one log line can name them together. Keys
  // that Parse does not know are passed over silently.
  std::vector<std::string> ignored;
  const auto text = [&](const char* key, std::string& field, bool (*usable)(const std::string&)) {
    // The key must be tested first: root is const, and operator[] on a const object requires the
    // key to exist.
    if (!root.contains(key)) return;
    const auto& v = root[key];
    // The type test has to come before get_ref, which throws on a value that is not a string.
    if (v.is_string() && usable(v.get_ref<const std::string&>()))
      field = v.get<std::string>();
    else
      ignored.emplace_back(key);
  };
  const auto number = [&](const char* key, double& field, double lo, double hi) {
    if (!root.contains(key)) return;
    const auto& v = root[key];
    // Both limits are inclusive, and whole numbers count: an adLoadDelay of 60 is taken, 60.5 or
    // "2" in quotes is not.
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
  flag("reduceMotion", s.reduceMotion);
  if (!ignored.empty()) {
    std::string names;
    for (const auto& n : ignored) names += (names.empty() ? "" : ", ") + n;
    log.Write("Settings: " + std::string(source) + ": unusable " + names +
              " (ad unit ids are printable text, storeUrl an https:// address, adLoadDelay 0 to "
              "60, adFillRate 0 to 1, reduceMotion true or false); using the defaults for them");
  }
  return s;
}

Settings Settings::Load(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  const std::string name = file.string();
  // The size is checked before reading, so an oversized file is never pulled into memory; exactly
  // 65536 bytes still passes.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileSize) {
    log.Write("Settings: " + name + " cannot be read or is too large; using the defaults");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open is caught here. An empty file gets through and is then refused by Parse, as
  // empty text is not a JSON object.
  if (!in && !in.eof()) {
    log.Write("Settings: " + name + " cannot be read; using the defaults");
    return {};
  }
  return Parse(text.str(), name, log);
}

void Settings::LoadFromDataDir(const std::filesystem::path& dataDir, Log& log) {
  Use(Load(dataDir / std::string(kFile), log));
}

void Settings::Use(const Settings& settings) {
  InUse() = settings;
  AdsCtrl::android_banner = settings.adUnitBanner;
  AdsCtrl::android_interstitial = settings.adUnitInterstitial;
  AdsCtrl::android_rewarded = settings.adUnitRewarded;
  AdsCtrl::localLoadDelay = settings.adLoadDelay;
  AdsCtrl::localFillRate = settings.adFillRate;
}

const Settings& Settings::Current() {
  return InUse();
}

}  // namespace fr
