// The bonus preview scenes: each opens on its bonus, plays it with the keys to its end on a
// machine of its own, says what it paid, and plays the next one on PLAY.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../frame_step.h"
#include "bonus_screens/bonus_ctrl.h"
#include "bonus_screens/bonus_g04b08.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/audio/recording_audio.h"
#include "platform/log.h"
#include "shell/art_provider.h"
#include "shell/resources.h"

namespace fr {
namespace {

using test::kDt;

class BonusPreviewTest : public ::testing::Test {
 protected:
  BonusPreviewTest() : app(log) {
    Resources::SetProvider(std::make_unique<FlatArt>());
    AudioBackend::Install(&sound);
  }
  ~BonusPreviewTest() override {
    AudioBackend::Install(nullptr);
    Resources::SetProvider(nullptr);
  }
  BonusCtrl& Open(const char* scene) {
    EXPECT_TRUE(app.LoadScene(scene));
    app.RunFrame(kDt);
    BonusCtrl* screen = app.SceneRoot().GetBehaviourInChildren<BonusCtrl>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  std::string Message() { return app.Find("message")->GetText()->text; }

  CapturingLog log;
  RecordingAudio sound;
  App app;
};

TEST_F(BonusPreviewTest, EachSceneOpensOnItsBonusAndPlaysItThrough) {
  struct Case {
    const char* scene;
    Key key;            // the screen's button: SPIN, REVEAL, or the first horse
    const char* sound;  // a clip the bonus plays on the way
  };
  for (const Case& c : {Case{"BonusDigits", Key::Space, "sndBn6Hit2"},
                        Case{"BonusReveal", Key::Space, "sndBn5Music"},
                        Case{"BonusRace", Key::Digit1, "sndBn1Race"}}) {
    SCOPED_TRACE(c.scene);
    BonusCtrl& screen = Open(c.scene);
    ASSERT_TRUE(screen.IsShown());
    EXPECT_EQ(Message(), "");
    // Races go on until a horse finishes fourth or fifth: bet again whenever the race is set up.
    for (int k = 0; k < 10 && screen.IsShown(); ++k) {
      app.PressKey(c.key);
      app.RunFrame(kDt);
      app.RunUntil(
          [&] {
            const auto* race = dynamic_cast<const BonusG04B08*>(&screen);
            return !screen.IsShown() || (race && !race->Racing());
          },
          25);
    }
    ASSERT_FALSE(screen.IsShown());
    EXPECT_EQ(Message().rfind("BÔNUS GANHO: ", 0), 0u) << Message();
    EXPECT_NE(sound.Joined().find(c.sound), std::string::npos) << sound.Joined();
    // PLAY plays on to the next bonus of the kind.
    app.PressKey(Key::Space);
    app.RunFrame(kDt);
    EXPECT_TRUE(screen.IsShown());
    sound.Clear();
  }
}

}  // namespace
}  // namespace fr
