#include "shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log.h"
#include "shell/ads_ctrl.h"
#include "shell/game_audio.h"

namespace fr {
namespace {

TEST(SettingsTest, MissingFileGivesTheDefaultsQuietly) {
  CapturingLog log;
  const Settings s = Settings::Load("/nonexistent/fivereels/settings.json", log);
  const Settings defaults;
  EXPECT_EQ(s.storeUrl, defaults.storeUrl);
  EXPECT_EQ(s.adUnitBanner, defaults.adUnitBanner);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(defaults.storeUrl.rfind("https://", 0), 0u);
}

TEST(SettingsTest, DamagedFileGivesOneLineAndTheDefaults) {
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
    std::ofstream out(dir / "settings.json");
    out << R"({"adUnitRewarded": "rw-1", "adFillRate": 0.5})";
  }
  const Settings before = Settings::Current();
  CapturingLog log;
  Settings::LoadFromDataDir(dir, log);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Settings::Current().adUnitRewarded, "rw-1");
  EXPECT_EQ(AdsCtrl::android_rewarded, "rw-1");
  EXPECT_DOUBLE_EQ(AdsCtrl::localFillRate, 0.5);
  Settings::Use(before);
  EXPECT_EQ(AdsCtrl::android_rewarded, before.adUnitRewarded);
  std::filesystem::remove_all(dir);
}

// A folder of the test's own, removed at the end.
class SettingsFolder {
 public:
  explicit SettingsFolder(const char* name) : dir_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~SettingsFolder() { std::filesystem::remove_all(dir_); }
  std::filesystem::path File() const { return dir_ / "settings.json"; }
  void Write(const std::string& text) const { std::ofstream(File()) << text; }
  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path dir_;
};

TEST(SettingsTest, ThePlayersChoicesAreWrittenBackWithTheOtherKeysKept) {
  const SettingsFolder folder("fivereels-settings-kept");
  folder.Write(R"({"adUnitRewarded": "rw-1", "fromATester": [1, 2]})");
  CapturingLog log;
  Settings s = Settings::Load(folder.File(), log);
  s.musicVolume = 0.3;
  s.effectsVolume = 0.7;
  s.mute = true;
  s.quickSpin = true;
  s.fullscreen = true;
  s.reduceMotion = true;
  ASSERT_TRUE(Settings::Save(s, folder.File(), log));
  EXPECT_TRUE(log.Lines().empty());
  const nlohmann::json saved = nlohmann::json::parse(folder.Read(folder.File()));
  EXPECT_EQ(saved["adUnitRewarded"], "rw-1");
  EXPECT_EQ(saved["fromATester"], nlohmann::json({1, 2})) << "a key we do not know stays";

  const Settings again = Settings::Load(folder.File(), log);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(again.adUnitRewarded, "rw-1");
  EXPECT_DOUBLE_EQ(again.musicVolume, 0.3);
  EXPECT_DOUBLE_EQ(again.effectsVolume, 0.7);
  EXPECT_TRUE(again.mute);
  EXPECT_TRUE(again.quickSpin);
  EXPECT_TRUE(again.fullscreen);
  EXPECT_TRUE(again.reduceMotion);
}

TEST(SettingsTest, ADamagedFileGivesTheDefaultsAndIsKeptAsideWhenTheChoicesAreSaved) {
  const SettingsFolder folder("fivereels-settings-damaged");
  folder.Write("{\"quickSpin\": tru");
  CapturingLog log;
  Settings s = Settings::Load(folder.File(), log);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_FALSE(s.quickSpin);
  EXPECT_DOUBLE_EQ(s.musicVolume, 1.0);
  log.Clear();
  s.quickSpin = true;
  ASSERT_TRUE(Settings::Save(s, folder.File(), log));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("settings.json.damaged"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(folder.Read(folder.File().string() + ".damaged"), "{\"quickSpin\": tru");
  log.Clear();
  EXPECT_TRUE(Settings::Load(folder.File(), log).quickSpin);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsTest, UnusableChoicesKeepTheirDefaultsAndAreNamedInOneLine) {
  CapturingLog log;
  const Settings s = Settings::Parse(
      R"({"musicVolume": 2, "effectsVolume": 0.5, "mute": "yes", "quickSpin": true,
          "fullscreen": 1, "reduceMotion": false})",
      "settings.json", log);
  EXPECT_DOUBLE_EQ(s.musicVolume, 1.0);
  EXPECT_DOUBLE_EQ(s.effectsVolume, 0.5);
  EXPECT_FALSE(s.mute);
  EXPECT_TRUE(s.quickSpin);
  EXPECT_FALSE(s.fullscreen);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("unusable musicVolume, mute, fullscreen"), std::string::npos)
      << log.Lines()[0];
}

TEST(SettingsTest, UseReachesTheSoundPlayersAndTheWindow) {
  std::vector<bool> switched;
  bool fullscreen = false;
  Settings::SetFullscreenControl({.get = [&] { return fullscreen; },
                                  .set =
                                      [&](bool on) {
                                        switched.push_back(on);
                                        fullscreen = on;
                                      }});
  Settings s;
  s.musicVolume = 0.4;
  s.effectsVolume = 0.6;
  s.mute = true;
  s.fullscreen = true;
  Settings::Use(s);
  EXPECT_FLOAT_EQ(GameAudio::CurrentLevels().music, 0.4f);
  EXPECT_FLOAT_EQ(GameAudio::CurrentLevels().effects, 0.6f);
  EXPECT_TRUE(GameAudio::CurrentLevels().mute);
  EXPECT_TRUE(Settings::Fullscreen());
  Settings::Use(s);  // already so: the window is left alone
  EXPECT_EQ(switched, std::vector<bool>{true});
  Settings::Use(Settings{});
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
  Settings::SetFullscreenControl({});
  EXPECT_FALSE(GameAudio::CurrentLevels().mute);
}

}  // namespace
}  // namespace fr
