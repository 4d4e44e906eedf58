#pragma once

// A game screen opened headless on an in-memory save, with flat art, recorded sound, a fake ad
// service and scripted draws, driven by the virtual clock.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../frame_step.h"
#include "engine/slot_machine.h"
#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/audio/recording_audio.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "reels/slot_ctrl.h"
#include "screens/game_ctrl.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/art_provider.h"
#include "shell/buttons_ctrl.h"
#include "shell/dont_destroy.h"
#include "shell/resources.h"

namespace fr::test {

// Scripted draws first, then a seeded generator: a test forces a hand and lets the bonus it
// starts draw its hidden values freely.
class ScriptThenSeeded final : public RandomSource {
 public:
  explicit ScriptThenSeeded(ScriptedRandom& script) : script_(script) {}
  int32_t Range(int32_t min, int32_t max) override {
    return script_.Remaining() > 0 ? script_.Range(min, max) : rest_.Range(min, max);
  }

 private:
  ScriptedRandom& script_;
  Random rest_{5};
};

// A save in memory whose commits fail while `failing` is set, as a full disk makes them.
class FlakyStore final : public KeyValueStore {
 public:
  bool Has(std::string_view key) override { return values.find(key) != values.end(); }
  int32_t Get(std::string_view key, int32_t fallback) override {
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  void Set(std::string_view key, int32_t value) override {
    values.insert_or_assign(std::string(key), value);
    if (!InBatch()) Retry();
  }
  bool failing = false;
  std::map<std::string, int32_t, std::less<>> values;

 protected:
  bool CommitTransaction() override { return !failing; }
};

// Rows top to bottom, each the icons of reels 0 to 4.
using Rows = std::array<std::array<int, 5>, 3>;

class GameScreenRig : public ::testing::Test {
 protected:
  GameScreenRig() : random(11), services(store, clock, random, log), scope(services), app(log) {
    DontDestroy::ResetForTests();
    Resources::SetProvider(std::make_unique<FlatArt>());
    AudioBackend::Install(&sound);
    AdsCtrl::ResetForTests();
    auto owned = std::make_unique<FakeAdsService>();
    ads = owned.get();
    AdsCtrl::SetService(std::move(owned));
    AdsCtrl::Init();  // as the menu does when the app starts
  }
  ~GameScreenRig() override {
    random.SetSource(nullptr);
    AdsCtrl::ResetForTests();
    AudioBackend::Install(nullptr);
    Resources::SetProvider(nullptr);
    DontDestroy::ResetForTests();
  }

  // Loads the scene and runs its first frame.
  template <class Ctrl = GameCtrl>
  Ctrl& Open(const std::string& scene) {
    EXPECT_TRUE(app.LoadScene(scene));
    ctrl = app.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    EXPECT_NE(ctrl, nullptr) << scene;
    app.RunFrame(kDt);
    auto* typed = dynamic_cast<Ctrl*>(ctrl);
    EXPECT_NE(typed, nullptr) << scene;
    return *typed;
  }

  SlotMachine& Machine() { return *ctrl->slot; }
  SlotData& Data() { return ctrl->slot->GetData(); }
  SlotCredit& Wallet() { return *Machine().GetWallet(); }

  // The draw that gives `icon` under the machine's weights.
  int32_t DrawOf(int icon) {
    const SlotConfig& c = *Machine().GetConfig();
    int32_t r = 0;
    for (int i = 0; i < icon; ++i) r += int32_t(c.iconFrequence[size_t(i)]);
    return r;
  }

  // The draws of the next hand: the grid, reel by reel (top to bottom, or top, bottom, middle on
  // a machine whose middle cells never repeat their neighbours), then `more`.
  void Script(const Rows& rows, std::initializer_list<int32_t> more = {}) {
    random.SetSource(&script);
    PushRows(rows, more);
  }
  // As Script, and every draw after them from a seeded generator.
  void ScriptThenFree(const Rows& rows, std::initializer_list<int32_t> more = {}) {
    random.SetSource(&thenSeeded);
    PushRows(rows, more);
  }
  void PushRows(const Rows& rows, std::initializer_list<int32_t> more) {
    const bool middleLast = Machine().GetConfig()->shuffleMode == SlotShuffle::NOT_REPEAT;
    for (int reel = 0; reel < 5; ++reel) {
      const auto cell = [&](int row) { return DrawOf(rows[size_t(row)][size_t(reel)]); };
      if (middleLast)
        script.Push({cell(0), cell(2), cell(1)});
      else
        script.Push({cell(0), cell(1), cell(2)});
    }
    script.Push(more);
  }
  // A sena ball (1 to 90) that is none of the six numbers, as its draw.
  int32_t SenaMiss() {
    for (int ball = 90; ball >= 1; --ball) {
      bool hit = false;
      for (uint8_t n : Data().senaNumber) hit |= n == ball;
      if (!hit) return ball - 1;
    }
    return 0;
  }

  // A player's press of panel button `id` (an exit press: 9999), through a click on it.
  void Press(int id) {
    ButtonsCtrl& panel = *ctrl->buttonsCtrl;
    Node* button = id == ButtonsCtrl::EXIT_ID ? panel.btExit : panel.btList[size_t(id)];
    ASSERT_NE(button, nullptr);
    app.Tap(*button);
    app.RunFrame(kDt);
  }
  bool Pressable(int id) const {
    const Node* b = ctrl->buttonsCtrl->btList[size_t(id)];
    return b && b->GetButton() && b->GetButton()->interactable;
  }
  std::string Label(int id) const {
    const Node* l = ctrl->buttonsCtrl->btLabels[size_t(id)];
    return l && l->GetText() ? l->GetText()->text : "";
  }

  // Runs frames until the hand's sequences are over (betting again), at most `timeout` seconds.
  bool RunHand(double timeout = 60) {
    return app.RunUntil([this] { return !ctrl->animating; }, timeout);
  }

  // Runs frames until `done`, writing down each new value the text takes in the frames before.
  std::vector<std::string> Watch(const Text* text, const std::function<bool()>& done,
                                 double timeout = 60) {
    std::vector<std::string> seen;
    std::string last = text ? text->text : "";
    app.RunUntil(
        [&] {
          if (done()) return true;
          if (text && text->text != last) {
            last = text->text;
            seen.push_back(last);
          }
          return false;
        },
        timeout);
    return seen;
  }

  size_t Heard(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : sound.Lines()) n += l == line;
    return n;
  }

  FlakyStore store;
  FakeClock clock;
  Random random;
  ScriptedRandom script;
  ScriptThenSeeded thenSeeded{script};
  CapturingLog log;
  AppServices services;
  AppServicesScope scope;
  RecordingAudio sound;
  App app;
  FakeAdsService* ads = nullptr;
  GameCtrl* ctrl = nullptr;
};

}  // namespace fr::test
