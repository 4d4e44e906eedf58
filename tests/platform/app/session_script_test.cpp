/*
 * Parses small text scripts of input steps and plays them against an App on a headless backend,
 * comparing the recorded events with their times. Parsing is checked alone first: the steps with
 * their line numbers, then the exact error texts. The run tests build a scene with one button, and
 * each call of Run makes a new App, so no state passes from one script to the next. Waits turn
 * into frames of 1/60 s, and the input of a step is seen by the game on the frame after it.
 */
#include "platform/headless/session_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/scene_registry.h"
#include "platform/audio/audio_backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"

namespace fr {
namespace {

using Kind = SessionScript::Step::Kind;

TEST(SessionScriptParse, ReadsEveryStepWithItsLineAndSkipsCommentsAndBlankLines) {
  const SessionScript script = SessionScript::Parse(
      "# a whole hand\n"
      "\n"
      "key Space   # PLAY\r\n"
      "key alt+enter\n"
      "click 960 540\n"
      "click 10.5,20\n"
      "tap GameEX/buttons/PLAY\n"
      "wait 2.5\n"
      "shot out/first hand.png\n"
      "tap panel/#4\n",  // '#' inside a word is no comment
      "hand.txt");
  ASSERT_TRUE(script.Ok()) << script.Error();
  const auto& s = script.Steps();
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(s[0].kind, Kind::Key);
  EXPECT_EQ(s[0].key.key, Key::Space);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_TRUE(s[1].key.alt);
  EXPECT_EQ(s[1].key.key, Key::Enter);
  EXPECT_EQ(s[2].kind, Kind::Click);
  EXPECT_EQ(s[2].at, (Vec2{960, 540}));
  EXPECT_EQ(s[3].at, (Vec2{10.5f, 20}));
  EXPECT_EQ(s[4].kind, Kind::Tap);
  EXPECT_EQ(s[4].text, "GameEX/buttons/PLAY");
  EXPECT_EQ(s[5].kind, Kind::Wait);
  EXPECT_EQ(s[5].seconds, 2.5);
  EXPECT_EQ(s[6].kind, Kind::Shot);
  EXPECT_EQ(s[6].text, "out/first hand.png");
  EXPECT_EQ(s[7].text, "panel/#4");
  EXPECT_EQ(s[7].line, 10);

  // With ';' as separator the number counts pieces instead of lines. The empty piece between the
  // two semicolons yields no step but is counted, so the shot is the third step and has number 4.
  const SessionScript oneLine =
      SessionScript::Parse("key 1; wait 0.5;; shot x.png", "--steps", ';');
  ASSERT_TRUE(oneLine.Ok()) << oneLine.Error();
  ASSERT_EQ(oneLine.Steps().size(), 3u);
  EXPECT_EQ(oneLine.Steps()[2].line, 4);
  EXPECT_TRUE(SessionScript::Parse("", "empty.txt").Ok());
}

TEST(SessionScriptParse, AFaultIsOneLineNamingWhereItStands) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"wait 1\njump 3",
       "s.txt line 2: unknown step \"jump\" (steps: key, click, tap, wait, shot)"},
      {"key", "s.txt line 1: key wants one key name, such as Space, Enter, 1 or Alt+Enter"},
      {"key Space Enter",
       "s.txt line 1: key wants one key name, such as Space, Enter, 1 or Alt+Enter"},
      {"key Hyper", "s.txt line 1: unknown key \"Hyper\""},
      {"click 960",
       "s.txt line 1: click wants a point X Y of the design space, such as click 960 540"},
      {"click 9x0 540", "s.txt line 1: bad number in click \"9x0 540\""},
      {"click 1921 5", "s.txt line 1: click 1921 5 is outside the 1920 x 1080 design space"},
      {"\n\n  wait", "s.txt line 3: wait wants a number of seconds, such as wait 2.5"},
      {"wait 1,5", "s.txt line 1: bad number in wait \"1,5\""},
      {"wait nan", "s.txt line 1: bad number in wait \"nan\""},
      {"wait -1", "s.txt line 1: wait -1 is not from 0 to 3600 seconds"},
      {"wait 3601", "s.txt line 1: wait 3601 is not from 0 to 3600 seconds"},
      {"tap   # nothing", "s.txt line 1: tap wants the path of a node, such as tap buttons/PLAY"},
      {"shot", "s.txt line 1: shot wants a file to write, such as shot hand.png"},
  };
  for (const Case& c : cases) {
    const SessionScript script = SessionScript::Parse(c.text, "s.txt");
    EXPECT_FALSE(script.Ok()) << c.text;
    EXPECT_EQ(script.Error(), c.error);
    // One fault empties the whole script: in the first case the valid "wait 1" before the bad line
    // is dropped too, so no half of a script can run.
    EXPECT_TRUE(script.Steps().empty());
  }
  EXPECT_EQ(SessionScript::Parse("wait 1; wiat 2", "--steps", ';').Error(),
            "--steps step 2: unknown step \"wiat\" (steps: key, click, tap, wait, shot)");
}

// A button that counts its presses into a text, a key counter, and a beep on each press.
class Pad : public Behaviour {
 public:
  // The source comes from the backend that is current at this moment, so Run creates its
  // HeadlessBackend before it loads the scene.
  void Start() override { beep_ = AudioBackend::Current().NewOneShotSource(); }
  void OnKey(const KeyEvent& key) override {
    if (key.key == Key::Space) GetNode().FindChild("keys")->GetText()->text = "space";
  }
  void Press() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->SetSamples(AudioClip::Pcm(10, 100));
    beep_->PlayOneShot(clip, 1);
    // Counts before writing, so the first press turns "0" into "1".
    GetNode().FindChild("count")->GetText()->text = std::to_string(++presses_);
  }

 private:
  std::unique_ptr<OneShotSource> beep_;
  int presses_ = 0;
};

void BuildPad(Node& root) {
  Node& pad = root.AddChild("pad");
  Pad& behaviour = pad.AddBehaviour<Pad>();
  Node& button = pad.AddChild("button");
  button.position = {400, 300};
  button.AddImage().size = {200, 100};
  // Captures the behaviour by reference. This holds because the button is a child of the node that
  // owns the behaviour.
  button.AddButton().onPress = [&behaviour] { behaviour.Press(); };
  pad.AddChild("count").AddText("0");
  pad.AddChild("keys").AddText("none");
}

class SessionRunTest : public ::testing::Test {
 protected:
  SessionRunTest() { SceneRegistry::Add("TestPad", BuildPad); }
  ~SessionRunTest() override { SceneRegistry::Remove("TestPad"); }

  // A fresh App for each run: the record of one script.
  struct Ran {
    SessionScript::Outcome outcome;
    std::vector<std::string> record;
    double time = 0;
  };
  // Recording starts before the load so that the scene line at 0.000 is caught. The backend is 192
  // x 108 pixels while scripts use the 1920 x 1080 design space, so a click at 400,300 is valid
  // here.
  static Ran Run(const std::string& text) {
    CapturingLog log;
    App app(log);
    HeadlessBackend backend(app, 192, 108);
    backend.StartRecording();
    app.LoadScene("TestPad");
    const SessionScript script = SessionScript::Parse(text, "t.txt");
    // Braces evaluate from left to right: the script runs first, then its record and end time are
    // read. The order of the fields in Ran matters for this.
    Ran ran{script.Run(app, backend), backend.recorder().Lines(), app.Time()};
    return ran;
  }
  // The process id keeps test processes that run side by side from writing the same file.
  static std::string TempPng(const std::string& stem) {
    return (std::filesystem::temp_directory_path() /
            (stem + "_" + std::to_string(getpid()) + ".png"))
        .string();
  }
};

TEST_F(SessionRunTest, PressesKeysWaitsAndPicturesLandInTheRecordAtTheirTimes) {
  const std::string png = TempPng("fivereels_session");
  const Ran ran =
      Run("wait 0.5\nclick 400 300\nwait 0.25\ntap pad/button\nkey Space\n"
          "click 10 10\nwait 0.1\nshot " +
          png);
  ASSERT_EQ(ran.outcome.status, 0) << ran.outcome.message;
  EXPECT_TRUE(std::filesystem::exists(png));
  std::filesystem::remove(png);
  // The wait of 0.5 s takes 30 frames, so the click lands on frame 31, at 0.517. Fifteen more
  // frames end at 0.75 and the next inputs share frame 46, at 0.767. Six frames later, at 51/60,
  // comes the picture. Within a frame clicks are handled before keys, whatever their order in the
  // script, and changed texts are written last, once each with their final value.
  const std::vector<std::string> expected{
      "0.000 scene TestPad",
      "0.017 text TestPad/pad/count = 0",
      "0.017 text TestPad/pad/keys = none",
      "0.517 click 400,300",  // input of a step reaches the game on the next frame
      "0.517 press TestPad/pad/button",
      "0.517 sound play beep vol 1",
      "0.517 text TestPad/pad/count = 1",
      "0.767 click 400,300",
      "0.767 press TestPad/pad/button",
      "0.767 sound play beep vol 1",
      "0.767 click 10,10",  // on nothing: no press
      "0.767 key Space",
      "0.767 text TestPad/pad/count = 2",
      "0.767 text TestPad/pad/keys = space",
      "0.850 shot " + png,
  };
  EXPECT_EQ(ran.record, expected);
  // A second run must repeat the record exactly, times included. The file name stays the same
  // within one process, so the last line matches too.
  EXPECT_EQ(Run("wait 0.5\nclick 400 300\nwait 0.25\ntap pad/button\nkey Space\n"
                "click 10 10\nwait 0.1\nshot " +
                png)
                .record,
            expected);
  std::filesystem::remove(png);
}

TEST_F(SessionRunTest, PressesAtTheEndGetOneMoreFrame) {
  const Ran ran = Run("wait 0.5\ntap pad/button");
  // Thirty frames for the wait, and one more so that the tap is not lost when the script ends. In
  // the third run the following wait delivers the tap in its first frame, so the total stays at 60
  // frames.
  EXPECT_NEAR(ran.time, 0.5 + 1.0 / 60, 1e-5);
  ASSERT_FALSE(ran.record.empty());
  EXPECT_EQ(ran.record.back(), "0.517 text TestPad/pad/count = 1");
  EXPECT_NEAR(Run("wait 0.5\ntap pad/button\nwait 0.5").time, 1.0, 1e-5);  // none extra
}

TEST_F(SessionRunTest, WaitsAddUpToWholeFramesHoweverTheyAreSplit) {
  // 0.35 s is 21 frames; ten waits of 0.035 s too, not ten frames rounded up each (30).
  EXPECT_NEAR(Run("wait 0.35").time, 21.0 / 60, 1e-5);
  std::string tenWaits;
  for (int i = 0; i < 10; ++i) tenWaits += "wait 0.035\n";
  // Each wait of 0.035 s is 2.1 frames, so the fraction has to carry over from one wait to the
  // next to reach 21.
  EXPECT_NEAR(Run(tenWaits).time, 21.0 / 60, 1e-5);
  // A wait of 0 adds no frame, while 0.001 s, a small part of a frame, is rounded up to a whole
  // one.
  EXPECT_NEAR(Run("wait 0\nwait 0.001").time, 1.0 / 60, 1e-5);
}

TEST_F(SessionRunTest, ATapOnNoNodeOrAPictureNotWrittenStopsTheSession) {
  const Ran missing = Run("wait 0.1\ntap pad/nothing\nwait 1");
  // Status 2 stands for a script that does not fit, be it a missing node or a parse fault; a
  // picture that cannot be written gives 1.
  EXPECT_EQ(missing.outcome.status, 2);
  EXPECT_EQ(missing.outcome.message,
            "t.txt line 2: no node \"pad/nothing\" in the scene \"TestPad\"");
  EXPECT_NEAR(missing.time, 0.1, 0.02);  // the wait after it never ran

  const Ran unwritable = Run("shot /nonexistent-folder/x.png\nwait 1");
  EXPECT_EQ(unwritable.outcome.status, 1);
  EXPECT_EQ(unwritable.outcome.message,
            "t.txt line 1: could not write the picture \"/nonexistent-folder/x.png\"");
  EXPECT_EQ(unwritable.time, 0);

  const Ran bad = Run("jump");
  EXPECT_EQ(bad.outcome.status, 2);
  // The load in Run wrote this line. The text lines of the first frame are absent because a faulty
  // script runs no frame.
  EXPECT_EQ(bad.record, (std::vector<std::string>{"0.000 scene TestPad"}));
}

}  // namespace
}  // namespace fr
