/*
 * Feeds made-up mouse and key input to an app and checks which nodes react, then checks key names
 * and the opening of web addresses. The pointer tests share a path: events are pushed in, RunFrame
 * handles them, and the pressed button's callback adds its name to one list that the test
 * compares. A press is therefore checked only after a frame has run, while ButtonAt and Find
 * answer at once. The last tests use openers that record or really start a program, judged by
 * return values, log lines and outcomes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/recorder.h"
#include "platform/app/url_opener.h"
#include "platform/log.h"

namespace fr {
namespace {

// The scale is the smaller of width / 1920 and height / 1080, and what is left over is split
// evenly between two bars. For 1280 x 1024 that is min(0.667, 0.948) = 0.667, so the picture is
// 720 high and each bar is (1024 - 720) / 2 = 152.
TEST(LetterboxTest, FitsTheDesignSpaceCentredWithBars) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {1920, 1080, 1, 0, 0},           // exact
      {960, 540, 0.5f, 0, 0},          // same shape, smaller
      {1280, 1024, 2.0f / 3, 0, 152},  // taller: bars above and below
      {3840, 1080, 1, 960, 0},         // wider: bars left and right
      {0, 0, 1, 0, 0},                 // minimised window: no division by zero
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(box.scale, c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3) << c.w << "x" << c.h;
  }
}

// The log is declared before the app because members are built in that order and the app is
// constructed with it. It also outlives the app, as destruction runs in reverse.
class InputTest : public ::testing::Test {
 protected:
  InputTest() : app(log) {}
  // A 200 x 100 button centred on (x, y).
  Node& AddButton(const std::string& name, float x, float y, Node* parent = nullptr) {
    // With a parent, x and y are relative to it and its scale applies to the button's size too.
    Node& n = (parent ? *parent : app.SceneRoot()).AddChild(name);
    n.position = {x, y};
    n.AddImage().size = {200, 100};
    // The name is captured by value: the callback runs in a later frame, when the argument may be
    // gone.
    n.AddButton([this, name] { presses.push_back(name); });
    return n;
  }
  // Takes window pixels, so the position passes through the letterbox on its way to the buttons.
  // Press and release are handled in the same frame.
  void ClickWindow(float x, float y) {
    app.PushPointer({PointerEvent::Kind::Down, {x, y}});
    app.PushPointer({PointerEvent::Kind::Up, {x, y}});
    app.RunFrame(0.016f);
  }
  CapturingLog log;
  App app;
  std::vector<std::string> presses;
};

TEST_F(InputTest, HitTestGoesThroughTheLetterbox) {
  app.SetScreenSize(1280, 1024);  // scale 2/3, bars of 152 px above and below
  AddButton("play", 960, 540);    // design x 860..1060, y 490..590
  struct Case {
    float x, y;
    bool hits;
  };
  // The offsets of one pixel keep each point clear of rounding at the edges. The button's left
  // edge is at 860 * 2/3 = 573.3 in the window and its right edge at 706.7, so 574.3 hits and
  // 707.7 misses.
  const Case cases[] = {
      {640, 512, true},                                      // centre
      {860 * 2.0f / 3 + 1, 152 + 490 * 2.0f / 3 + 1, true},  // just inside the top-left corner
      {1060 * 2.0f / 3 + 1, 512, false},                     // just right of it
      {640, 152 + 590 * 2.0f / 3 + 1, false},                // just below it
      {640, 100, false},                                     // in the bar above the design space
  };
  for (const Case& c : cases) {
    // Emptied for each case, or a hit from an earlier one would be counted again.
    presses.clear();
    ClickWindow(c.x, c.y);
    EXPECT_EQ(presses.size(), c.hits ? 1u : 0u) << c.x << "," << c.y;
  }
}

// The buttons span x 400..600 and 420..620, so x = 510 lies in both and only the drawing order
// decides between them.
TEST_F(InputTest, OnlyTheTopmostShownPressableButtonIsPressed) {
  AddButton("under", 500, 500);
  Node& over = AddButton("over", 520, 500);  // drawn later, so on top where they overlap
  app.Click({510, 500});
  app.RunFrame(0.016f);
  EXPECT_EQ(presses, (std::vector<std::string>{"over"}));

  // Not pressable: the press stops there and does nothing.
  over.GetButton()->interactable = false;
  presses.clear();
  app.Click({510, 500});
  app.RunFrame(0.016f);
  EXPECT_TRUE(presses.empty());

  // Hidden: no longer in the way.
  over.Hide();
  app.Click({510, 500});
  app.RunFrame(0.016f);
  EXPECT_EQ(presses, (std::vector<std::string>{"under"}));

  // Shown and pressable again but moved behind: the other one is on top now.
  over.Show();
  over.GetButton()->interactable = true;
  over.SetSiblingIndex(0);
  // x = 610 is past the right edge of "under" at 600 but still inside "over", which shows that the
  // button moved behind keeps the part not covered.
  EXPECT_EQ(app.ButtonAt({510, 500})->Name(), "under");
  EXPECT_EQ(app.ButtonAt({610, 500})->Name(), "over");
}

TEST_F(InputTest, OverlayBlocksAndReleaseMustBeOnTheSameButton) {
  AddButton("a", 300, 300);
  AddButton("b", 800, 300);
  // Pressed on a, released on b: neither.
  app.PushPointer({PointerEvent::Kind::Down, {300, 300}});
  app.PushPointer({PointerEvent::Kind::Up, {800, 300}});
  app.RunFrame(0.016f);
  EXPECT_TRUE(presses.empty());

  // The overlay has no button of its own. Being added last puts it on top, and blocksInput alone
  // decides whether presses stop at it.
  Node& overlay = app.SceneRoot().AddChild("overlay");
  overlay.position = {960, 540};
  overlay.AddImage().size = {1920, 1080};
  overlay.GetImage()->blocksInput = true;
  app.Click({300, 300});
  app.RunFrame(0.016f);
  EXPECT_TRUE(presses.empty());
  overlay.GetImage()->blocksInput = false;  // a picture that only decorates lets presses through
  app.Click({300, 300});
  app.RunFrame(0.016f);
  EXPECT_EQ(presses, (std::vector<std::string>{"a"}));
}

// Doubling turns 200 x 100 into x 800..1200 and y 400..600 around the panel. (1190, 590) would
// miss an unscaled button, and (1210, 500) is just outside the scaled one.
TEST_F(InputTest, HitAreaFollowsParentScaleAndSpritePivot) {
  Node& panel = app.SceneRoot().AddChild("panel");
  panel.position = {1000, 500};
  panel.scale = {2, 2};
  Node& b = AddButton("scaled", 0, 0, &panel);  // 400 x 200 on screen
  EXPECT_EQ(app.ButtonAt({1190, 590}), &b);
  EXPECT_EQ(app.ButtonAt({1210, 500}), nullptr);

  auto sprite = std::make_shared<SpriteData>();
  sprite->image = PixelImage(100, 50);
  sprite->pivotX = 0;
  sprite->pivotY = 0;  // hangs right and down from the node's position
  Node& corner = app.SceneRoot().AddChild("corner");
  corner.position = {100, 100};
  // No size is set, so the hit area comes from the 100 x 50 sprite: x 100..200, y 100..150. Were
  // it centred on the node, it would span 50..150 by 75..125 and take in (95, 95).
  corner.AddImage(sprite);
  corner.AddButton();
  EXPECT_EQ(app.ButtonAt({195, 145}), &corner);
  EXPECT_EQ(app.ButtonAt({95, 95}), nullptr);
}

TEST_F(InputTest, ScriptedTapsFindNodesByPathAndAreRecorded) {
  Node& panel = app.SceneRoot().AddChild("buttons");
  panel.position = {960, 900};
  AddButton("PLAY", 300, 0, &panel);
  Node& lines = AddButton("LINES", -300, 0, &panel);
  Recorder recorder;
  app.SetRecorder(&recorder);
  EXPECT_EQ(app.Find("buttons/PLAY"), panel.Child(0));
  // A path step may also be a child's index counted from 0, so "1" is LINES, the second one added.
  EXPECT_EQ(app.Find("buttons/1"), &lines);
  EXPECT_EQ(app.Find("buttons/2"), nullptr);
  EXPECT_EQ(app.Find("nothing/here"), nullptr);
  // A tap goes the way of a real click, so it leaves a click line at the node's place, (960 - 300,
  // 900), before the press line. The stamps are those of the frame that handles the input, not of
  // the push.
  app.Tap(*app.Find("buttons/LINES"));
  app.PressKey(Key::Space);
  app.RunFrame(0.016f);
  EXPECT_EQ(presses, (std::vector<std::string>{"LINES"}));
  app.PushKey({Key::Enter, /*alt=*/true});
  app.RunFrame(0.016f);
  EXPECT_EQ(recorder.Lines(),
            (std::vector<std::string>{"0.016 click 660,900", "0.016 press /buttons/LINES",
                                      "0.016 key Space", "0.032 key Alt+Enter"}));
  // The app belongs to the fixture and outlives this local recorder, so it must let go of the
  // pointer here.
  app.SetRecorder(nullptr);
}

TEST(KeyNames, EveryNamedKeyReadsBackAndOddNamesAreRefused) {
  std::vector<Key> keys{Key::Enter, Key::Escape, Key::Space, Key::Left,     Key::Right,
                        Key::Up,    Key::Down,   Key::Tab,   Key::Backspace};
  // Relies on digit and letter keys having their character codes as values, and on F1 to F12 being
  // consecutive.
  for (int c = '0'; c <= '9'; ++c) keys.push_back(Key(c));
  for (int c = 'A'; c <= 'Z'; ++c) keys.push_back(Key(c));
  for (int f = 0; f < 12; ++f) keys.push_back(Key(int(Key::F1) + f));
  for (Key k : keys) {
    const std::string name = KeyName(k);
    EXPECT_EQ(KeyFromName(name), k) << name;
    // "Unknown" is what a key without a name gives, and it does not read back as a key.
    EXPECT_NE(name, "Unknown");
  }
  EXPECT_EQ(KeyName(Key::F11), "F11");
  EXPECT_EQ(KeyName(Key::Digit1), "1");
  EXPECT_EQ(KeyName(Key(999)), "Unknown");

  struct Case {
    std::string_view text;
    std::optional<std::string> written;  // KeyEventName of what was read, or nothing
  };
  // Reading ignores case and takes modifiers in any order, while writing has one fixed form:
  // "Shift+Ctrl+a" comes back as "Ctrl+Shift+A". A repeated modifier, a missing key, a leading
  // zero or a number outside 1 to 12 refuses the whole text.
  const Case cases[] = {
      {"space", "Space"},
      {"ESCAPE", "Escape"},
      {"Digit4", "4"},
      {"f12", "F12"},
      {"alt+enter", "Alt+Enter"},
      {"Shift+Ctrl+a", "Ctrl+Shift+A"},
      {"F0", std::nullopt},
      {"F13", std::nullopt},
      {"F01", std::nullopt},
      {"Unknown", std::nullopt},
      {"Alt+", std::nullopt},
      {"Alt+Alt+A", std::nullopt},
      {"Meta+A", std::nullopt},
      {"", std::nullopt},
      {"Spacebar", std::nullopt},
      {"+", std::nullopt},
      {"Digit", std::nullopt},
      {"?", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<KeyEvent> read = KeyEventFromName(c.text);
    EXPECT_EQ(read ? std::optional<std::string>(KeyEventName(*read)) : std::nullopt, c.written)
        << c.text;
  }
}

TEST_F(InputTest, KeysReachShownBehavioursBeforeTheirPerFrameCall) {
  // Keys and updates go into one list so that their order can be compared, not just their number.
  struct Keys : Behaviour {
    std::vector<std::string> seen;
    void OnKey(const KeyEvent& k) override {
      seen.push_back("key " + std::to_string(int(k.key)) + (k.alt ? " alt" : ""));
    }
    void Update(float) override { seen.push_back("update"); }
  };
  Node& shown = app.SceneRoot().AddChild("shown");
  auto& k = shown.AddBehaviour<Keys>();
  Node& hidden = app.SceneRoot().AddChild("hidden");
  auto& h = hidden.AddBehaviour<Keys>();
  hidden.Hide();
  app.PressKey(Key::Space);
  app.PushKey({Key::Enter, true});
  app.RunFrame(0.016f);
  // Both keys arrive in the order pushed, ahead of the frame's single update. The hidden node gets
  // neither keys nor the update.
  EXPECT_EQ(k.seen, (std::vector<std::string>{"key 32", "key 13 alt", "update"}));
  EXPECT_TRUE(h.seen.empty());
}

TEST(UrlOpenerTest, OpensOnlyHttpsAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme must be lower-case https at the very start, with something after it. Spaces, quotes
  // and line breaks are refused wherever they stand.
  const Case cases[] = {
      {"https://example.org/apps?id=5&x=1", true},
      {"http://example.org/", false},
      {"HTTPS://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.org/a b", false},  // a second argument for a careless handler
      {"https://example.org/\";rm -rf ~", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // A new opener and log per case let the counts be exact: an opened address leaves no log line
    // and a refused one leaves exactly one.
    FakeUrlOpener opener;
    CapturingLog log;
    EXPECT_EQ(opener.Open(c.url, log), c.opened) << c.url;
    EXPECT_EQ(opener.Opened().size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Lines().size(), c.opened ? 0u : 1u) << c.url;
  }
}

TEST(UrlOpenerTest, AppWithoutAnOpenerRefusesWithALogLine) {
  CapturingLog log;
  App app(log);
  EXPECT_FALSE(app.OpenUrl("https://example.org/"));
  EXPECT_EQ(log.Lines().size(), 1u);
  FakeUrlOpener opener;
  app.SetUrlOpener(&opener);
  EXPECT_TRUE(app.OpenUrl("https://example.org/"));
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.org/"}));
}

TEST(UrlOpenerTest, SpawnPassesTheAddressAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open on PATH that writes down how many arguments it got and the first one.
  const auto dir =
      std::filesystem::temp_directory_path() / ("fivereels_url_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto out = dir / "args.txt";
  std::filesystem::remove(out);
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes to a temporary name and then renames it, so once args.txt exists it is
    // complete. The wait below needs only to look for the file.
    script << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\n"
           << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  chmod((dir / "xdg-open").c_str(), 0755);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  CapturingLog log;
  {
    SpawnUrlOpener opener;
    // A shell would split this at & and ; and run $(id). Getting it back unchanged as the only
    // argument shows that none was involved.
    const std::string url = "https://example.org/a?x=1&y=$(id);z";
    ASSERT_TRUE(opener.Open(url, log));
    // The program runs on its own, so its file is polled for, up to 200 times 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(opener.Open("http://example.org/", log));
    // The stand-in ended well: the address was opened.
    std::optional<bool> outcome;
    // LastOutcome stays empty until the program has ended, and the loop stops at the first value,
    // true or false.
    for (int i = 0; i < 200 && !(outcome = opener.LastOutcome()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(outcome, std::optional<bool>(true));
  }
  {
    // An opener that finds no browser ends with an error: the address was not opened.
    std::ofstream script(dir / "xdg-open");
    // Rewriting the existing file keeps its permissions, so no second chmod is needed.
    script << "#!/bin/sh\nexit 4\n";
  }
  {
    SpawnUrlOpener opener;
    ASSERT_TRUE(opener.Open("https://example.org/", log));
    std::optional<bool> outcome;
    for (int i = 0; i < 200 && !(outcome = opener.LastOutcome()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(outcome, std::optional<bool>(false));
  }
  // PATH belongs to the whole process, so it is put back before the folder it names is removed.
  setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fr
