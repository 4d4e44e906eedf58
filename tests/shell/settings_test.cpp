/*
 * Checks how settings JSON becomes a Settings value and how that value reaches the ad controller.
 * Parse falls back to defaults, for the whole text when it is damaged and per field when a value
 * is unusable, and reports through the log passed in. LoadFromDataDir reads the file and makes the
 * result current, which also sets static fields of AdsCtrl. That state is shared by the process,
 * so the test that changes it puts the earlier settings back.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"
#include "shell/ads_ctrl.h"

namespace fr {
namespace {

TEST(SettingsTest, MissingFileGivesTheDefaultsQuietly) {
  CapturingLog log;
  const Settings s = Settings::Load("/nonexistent/fivereels/settings.json", log);
  const Settings defaults;
  EXPECT_EQ(s.storeUrl, defaults.storeUrl);
  EXPECT_EQ(s.adUnitBanner, defaults.adUnitBanner);
  EXPECT_TRUE(log.Lines().empty());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(defaults.storeUrl.rfind("https://", 0), 0u);
}

TEST(SettingsTest, DamagedFileGivesOneLineAndTheDefaults) {
  // Valid JSON that is not an object counts as damaged too. The case with a zero byte passes its
  // length, since the string would otherwise end at that byte. In the last case the trailing comma
  // spoils the text, so even its well-formed address is dropped.
  const std::string cases[] = {"",
                               "{",
                               "[1, 2]",
                               "null",
                               "\"text\"",
                               std::string("\x00\xff{", 3),
                               "{\"storeUrl\": \"https://a.example/x\",}"};
  for (const std::string& text : cases) {
    CapturingLog log;
    const Settings s = Settings::Parse(text, "settings.json", log);
    EXPECT_EQ(s.storeUrl, Settings{}.storeUrl) << text;
    EXPECT_EQ(s.adFillRate, Settings{}.adFillRate) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_NE(log.Lines()[0].find("settings.json"), std::string::npos);
  }
}

// A wrong type, an empty string and a number out of range each cost only their own field. The
// refused names share one log line, and the unknown key adds no line of its own.
TEST(SettingsTest, UsableValuesAreTakenAndUnusableOnesKeepTheirDefault) {
  CapturingLog log;
  const Settings s = Settings::Parse(R"({
      "adUnitBanner": "unit/banner-7", "adUnitInterstitial": 12, "adUnitRewarded": "",
      "storeUrl": "https://store.example/dev?id=5", "adLoadDelay": 0.25, "adFillRate": 1.5,
      "reduceMotion": true, "unknown": true})",
                                     "settings.json", log);
  EXPECT_EQ(s.adUnitBanner, "unit/banner-7");
  EXPECT_EQ(s.adUnitInterstitial, Settings{}.adUnitInterstitial);
  EXPECT_EQ(s.adUnitRewarded, Settings{}.adUnitRewarded);
  EXPECT_EQ(s.storeUrl, "https://store.example/dev?id=5");
  EXPECT_DOUBLE_EQ(s.adLoadDelay, 0.25);
  EXPECT_DOUBLE_EQ(s.adFillRate, Settings{}.adFillRate);
  EXPECT_TRUE(s.reduceMotion);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("adUnitInterstitial, adUnitRewarded, adFillRate"),
            std::string::npos)
      << log.Lines()[0];

  // A switch is true or false; anything else keeps the screens moving.
  log.Clear();
  EXPECT_FALSE(Settings::Parse(R"({"reduceMotion": "yes"})", "settings.json", log).reduceMotion);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("unusable reduceMotion"), std::string::npos) << log.Lines()[0];
}

TEST(SettingsTest, StoreAddressMustBeHttps) {
  const char* refused[] = {"http://store.example/",         "file:///etc/passwd",
                           "javascript:alert(1)",           "https://a.example/x y",
                           "https://a.example/\";rm -rf ~", "https://"};
  for (const char* url : refused) {
    CapturingLog log;
    // Built by the JSON library so that quotes in an address are escaped; the text stays valid and
    // only the address can be refused.
    const std::string json = nlohmann::json{{"storeUrl", url}}.dump();
    const Settings s = Settings::Parse(json, "settings.json", log);
    EXPECT_EQ(s.storeUrl, Settings{}.storeUrl) << url;
    EXPECT_EQ(log.Lines().size(), 1u) << url;
  }
}

TEST(SettingsTest, FileIsReadAndUseReachesTheAdController) {
  const auto dir = std::filesystem::temp_directory_path() / "fivereels-settings-test";
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream, so the content is written out before the file is loaded.
    std::ofstream out(dir / "settings.json");
    out << R"({"adUnitRewarded": "rw-1", "adFillRate": 0.5})";
  }
  // Kept before loading, because LoadFromDataDir replaces the current settings for the whole
  // process.
  const Settings before = Settings::Current();
  CapturingLog log;
  Settings::LoadFromDataDir(dir, log);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Settings::Current().adUnitRewarded, "rw-1");
  EXPECT_EQ(AdsCtrl::android_rewarded, "rw-1");
  EXPECT_DOUBLE_EQ(AdsCtrl::localFillRate, 0.5);
  // Restores the earlier settings for later tests, and shows that Use alone updates the ad
  // controller.
  Settings::Use(before);
  EXPECT_EQ(AdsCtrl::android_rewarded, before.adUnitRewarded);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fr
