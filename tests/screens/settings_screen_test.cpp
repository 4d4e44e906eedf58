// The settings screen: each change takes effect at once and is in settings.json at once, so the
// next start finds it; BACK and Escape go back to the menu.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_screen_rig.h"
#include "screens/settings_ctrl.h"
#include "shell/game_audio.h"
#include "shell/settings.h"

namespace fr::test {
namespace {

class SettingsScreenTest : public GameScreenRig {
 protected:
  SettingsScreenTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Settings::SetFullscreenControl(
        {.get = [this] { return fullscreen; }, .set = [this](bool on) { fullscreen = on; }});
  }
  ~SettingsScreenTest() override {
    Settings::SetFullscreenControl({});
    Settings::SetFile({});
    Settings::Use(Settings{});
    std::filesystem::remove_all(dir);
  }
  nlohmann::json OnDisk() const {
    std::ifstream in(dir / "settings.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
  void Key(fr::Key key) {
    app.PressKey(key);
    app.RunFrame(kDt);
  }

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "fivereels-settings-screen";
  bool fullscreen = false;
};

TEST_F(SettingsScreenTest, EachChangeTakesEffectAtOnceAndIsKept) {
  std::ofstream(dir / "settings.json") << R"({"musicVolume": 0.5, "adUnitBanner": "b-7"})";
  Settings::LoadFromDataDir(dir, log);
  ASSERT_TRUE(app.LoadScene("Settings"));
  app.RunFrame(kDt);
  auto* screen = app.SceneRoot().GetBehaviourInChildren<SettingsCtrl>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->values[SettingsCtrl::MUSIC]->text, "50%");
  EXPECT_EQ(Heard("loop sndMusicMenu vol 0.15"), 1u) << "the menu's music at half its level";

  // The music a step down with the keys: heard at once, written at once.
  sound.Clear();
  Key(Key::Left);
  EXPECT_EQ(screen->values[SettingsCtrl::MUSIC]->text, "40%");
  ASSERT_FALSE(sound.Lines().empty());
  EXPECT_EQ(sound.Lines()[0].rfind("volume sndMusicMenu 0.12", 0), 0u) << sound.Joined();
  EXPECT_DOUBLE_EQ(OnDisk()["musicVolume"].get<double>(), 0.4);
  // Effects three steps down, then the full screen and reduced motion switched on.
  Key(Key::Down);
  for (int i = 0; i < 3; ++i) Key(Key::Left);
  EXPECT_FLOAT_EQ(GameAudio::CurrentLevels().effects, 0.7f);
  for (int i = 0; i < 3; ++i) Key(Key::Down);
  EXPECT_EQ(screen->Selected(), SettingsCtrl::FULLSCREEN);
  Key(Key::Enter);
  EXPECT_TRUE(fullscreen) << "the window switched";
  Key(Key::Down);
  Key(Key::Space);
  // Mute and quick spin by their buttons.
  for (SettingsCtrl::Row row : {SettingsCtrl::MUTE, SettingsCtrl::QUICK_SPIN})
    app.Tap(*screen->switches[row]);
  app.RunFrame(kDt);
  EXPECT_TRUE(GameAudio::CurrentLevels().mute);

  const nlohmann::json saved = OnDisk();
  EXPECT_DOUBLE_EQ(saved["effectsVolume"].get<double>(), 0.7);
  EXPECT_TRUE(saved["fullscreen"].get<bool>());
  EXPECT_TRUE(saved["reduceMotion"].get<bool>());
  EXPECT_TRUE(saved["mute"].get<bool>());
  EXPECT_TRUE(saved["quickSpin"].get<bool>());
  EXPECT_EQ(saved["adUnitBanner"], "b-7");

  // The next start finds them, and a game screen takes quick spin and reduced motion from them.
  Settings::Use(Settings{});
  Settings::LoadFromDataDir(dir, log);
  EXPECT_TRUE(Settings::Current().quickSpin);
  EXPECT_DOUBLE_EQ(Settings::Current().musicVolume, 0.4);
  Open("GameEX");
  EXPECT_TRUE(ctrl->quickSpin);
  EXPECT_TRUE(ctrl->reduceMotion);

  // Escape on the settings screen goes back to the menu.
  ASSERT_TRUE(app.LoadScene("Settings"));
  app.RunFrame(kDt);
  Key(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu");
}

}  // namespace
}  // namespace fr::test
