// Redraw on change through the headless backend, and how long the window may sleep.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"

namespace fr {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// Turns its node a little every frame.
class Spinner : public Behaviour {
 public:
  void Update(float dt) override { GetNode().rotation += 90 * dt; }
};

// Has no per-frame work.
class Quiet : public Behaviour {};

// Counts time in its per-frame call and says how long it can wait.
class TimeLeft : public Behaviour {
 public:
  void Update(float dt) override { left -= dt; }
  double NextUpdateIn() const override { return left > 0 ? left : kForever; }
  double left = 2;
};

class Waiter : public Behaviour {
 public:
  void Start() override { StartRoutine("wait", Run()); }
  Routine Run() {
    co_await Wait(2);
    GetNode().GetText()->text = "done";
    co_await WaitUntil([this] { return go; });
    GetNode().GetText()->text = "gone";
  }
  bool go = false;
};

class RedrawTest : public ::testing::Test {
 protected:
  RedrawTest() : app(log), backend(app, 96, 54) {
    Node& panel = app.SceneRoot().AddChild("panel");
    panel.position = {960, 540};
    panel.AddImage().size = {400, 200};
    Node& label = panel.AddChild("label");
    label.AddText("100", 40);
    Node& hidden = app.SceneRoot().AddChild("hidden");
    hidden.AddText("secret", 40);
    hidden.Hide();
    Node& button = app.SceneRoot().AddChild("button");
    button.position = {300, 300};
    button.AddImage().size = {200, 100};
    button.AddButton([] {});
  }
  // Runs a frame as the window does; true when it drew.
  bool Frame() {
    app.RunFrame(1.0f / 60);
    return backend.DrawIfChanged();
  }
  Node& Get(const std::string& path) { return *app.Find(path); }

  CapturingLog log;
  App app;
  HeadlessBackend backend;
};

TEST_F(RedrawTest, FrameWithoutChangeDrawsNothingAndEachChangeDrawsOnce) {
  EXPECT_TRUE(Frame());  // the first picture
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame());
  auto otherSprite = std::make_shared<SpriteData>();
  otherSprite->image = PixelImage(4, 4, 0xffffffff);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"text", [&] { Get("panel/label").GetText()->text = "200"; }},
      {"text colour", [&] { Get("panel/label").GetText()->color.a = 0.5f; }},
      {"font", [&] { Get("panel/label").GetText()->font = FontFace::Mono; }},
      {"position", [&] { Get("panel").position.x += 1; }},
      {"scale",
       [&] {
         Get("panel").scale = {2, 2};
       }},
      {"rotation", [&] { Get("panel/label").rotation = 10; }},
      {"colour", [&] { Get("panel").GetImage()->color = Color::Hex(0xff0000); }},
      {"sprite", [&] { Get("panel").GetImage()->sprite = otherSprite; }},
      {"source",
       [&] {
         Get("panel").GetImage()->source = {0, 0, 2, 2};
       }},
      {"clip",
       [&] {
         Get("panel").clip = Rect{-10, -10, 20, 20};
       }},
      {"shown", [&] { Get("hidden").Show(); }},
      {"order", [&] { Get("hidden").SetSiblingIndex(0); }},
      {"a press held down",
       [&] {
         app.PushPointer({PointerEvent::Kind::Down, app.ScreenFit().ToWindow({300, 300})});
       }},
      {"pressable", [&] { Get("button").GetButton()->interactable = false; }},
      {"clear colour", [&] { app.clearColor = Color::White(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(Frame()) << what;
    EXPECT_FALSE(Frame()) << what << " drew twice";
  }
  // Changes nobody can see draw nothing.
  Get("hidden").Hide();
  EXPECT_TRUE(Frame());
  Get("hidden").GetText()->text = "still secret";
  Get("panel").GetImage()->blocksInput = true;
  EXPECT_FALSE(Frame());
  EXPECT_EQ(backend.FramesDrawn(), 1u + std::size(changes) + 1);
}

TEST_F(RedrawTest, AnimationDrawsEveryFrame) {
  Get("panel").AddBehaviour<Spinner>();
  Frame();
  const uint64_t before = backend.FramesDrawn();
  backend.RunFramesDrawn(30);
  EXPECT_EQ(backend.FramesDrawn() - before, 30u);
  EXPECT_EQ(backend.FramesSkipped(), 0u);
  EXPECT_EQ(app.IdleFor(), 0);
}

TEST_F(RedrawTest, IdleLastsUntilTheNextRoutineOrBehaviourIsDue) {
  Frame();
  EXPECT_EQ(app.IdleFor(), kForever);  // nothing to do until input comes

  app.SceneRoot().AddChild("quiet").AddBehaviour<Quiet>();
  EXPECT_EQ(app.IdleFor(), 0);  // a behaviour starts with the next frame
  Frame();
  EXPECT_EQ(app.IdleFor(), kForever);  // and has no per-frame work

  Node& waiter = Get("panel/label");
  Waiter& w = waiter.AddBehaviour<Waiter>();
  Frame();  // starts: the wait of 2 s counts from this frame
  EXPECT_NEAR(app.IdleFor(), 2, 1e-6);
  app.RunFrame(0.5f);
  EXPECT_NEAR(app.IdleFor(), 1.5, 1e-6);
  // One frame with the whole time slept, as after a sleep: the routine is due in it.
  app.RunFrame(float(app.IdleFor()));
  EXPECT_EQ(waiter.GetText()->text, "done");
  EXPECT_EQ(app.IdleFor(), 0);  // a condition is checked every frame
  w.go = true;
  Frame();
  EXPECT_EQ(waiter.GetText()->text, "gone");
  EXPECT_EQ(app.IdleFor(), kForever);

  TimeLeft& c = app.SceneRoot().AddChild("count").AddBehaviour<TimeLeft>();
  Frame();
  EXPECT_NEAR(app.IdleFor(), c.left, 1e-6);
  Get("count").AddBehaviour<Spinner>();  // any behaviour that wants every frame wins
  Frame();
  EXPECT_EQ(app.IdleFor(), 0);
  Get("count").Hide();  // a hidden one does not run
  EXPECT_EQ(app.IdleFor(), kForever);

  app.PressKey(Key::Space);  // input waits for the next frame
  EXPECT_EQ(app.IdleFor(), 0);
}

}  // namespace
}  // namespace fr
