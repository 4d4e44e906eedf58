// What the platform adds to every scene's look: the fade between scenes, the hover look of
// buttons under the mouse, and backgrounds that cover the whole window.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/scene_registry.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"

namespace fr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

std::vector<std::string>* g_heard = nullptr;

// Notes every key that reaches the scene.
class KeyEar : public Behaviour {
 public:
  void OnKey(const KeyEvent& key) override { g_heard->push_back("key " + KeyName(key.key)); }
};

const SpriteDraw* FirstSprite(const DrawList& list) {
  for (const auto& c : list.commands)
    if (const auto* s = std::get_if<SpriteDraw>(&c)) return s;
  return nullptr;
}
// The opacity of the black over everything, or 0 when there is none.
float Veil(const DrawList& list) {
  if (list.commands.empty()) return 0;
  const auto* last = std::get_if<SpriteDraw>(&list.commands.back());
  if (!last || last->sprite || last->tint.r != 0 || last->dest.w < 1920) return 0;
  return last->tint.a;
}

class FadeTest : public ::testing::Test {
 protected:
  FadeTest() : app(log) {
    g_heard = &heard;
    // Old: a red square. New: a green button at the same place, which notes its presses.
    SceneRegistry::Add("FadeOld", [](Node& root) {
      Node& n = root.AddChild("square");
      n.position = {960, 540};
      n.AddImage().size = {400, 400};
      n.GetImage()->color = Color::Hex(0xff0000);
    });
    SceneRegistry::Add("FadeNew", [](Node& root) {
      Node& n = root.AddChild("button");
      n.position = {960, 540};
      n.AddImage().size = {400, 400};
      n.GetImage()->color = Color::Hex(0x00ff00);
      n.AddButton([] { g_heard->push_back("press"); });
      root.AddChild("ear").AddBehaviour<KeyEar>();
    });
  }
  ~FadeTest() override {
    SceneRegistry::Remove("FadeOld");
    SceneRegistry::Remove("FadeNew");
    g_heard = nullptr;
  }
  Color FirstColour() const {
    const DrawList list = app.Picture();
    const SpriteDraw* s = FirstSprite(list);
    return s ? s->tint : Color{};
  }

  CapturingLog log;
  App app;
  std::vector<std::string> heard;
};

TEST_F(FadeTest, SceneChangeDarkensTheOldPictureThenBringsTheNewOneOutOfBlack) {
  app.sceneFade = App::kSceneFade;
  ASSERT_TRUE(app.LoadScene("FadeOld"));
  EXPECT_FALSE(app.Fading()) << "the first scene comes without a fade";
  app.RunFrame(kDt);
  ASSERT_TRUE(app.LoadScene("FadeNew"));
  EXPECT_EQ(app.SceneName(), "FadeNew") << "the new scene is there at once";
  EXPECT_EQ(app.IdleFor(), 0) << "a fade wants every frame";

  struct Step {
    int frames;       // frames of 1/60 s since the load
    float veil;       // black over the picture
    uint32_t colour;  // of the picture under it
  };
  const Step steps[] = {
      {0, 0, 0xff0000},    {3, 0.5f, 0xff0000},    {5, 0.833f, 0xff0000}, {6, 0, 0x00ff00},
      {9, 0.5f, 0x00ff00}, {11, 0.167f, 0x00ff00}, {12, 0, 0x00ff00},
  };
  int ran = 0;
  for (const Step& s : steps) {
    for (; ran < s.frames; ++ran) app.RunFrame(kDt);
    SCOPED_TRACE(s.frames);
    const DrawList picture = app.Picture();
    // At the middle the picture is all black: the new scene under a full veil.
    const float veil = s.frames == 6 ? 1.0f : s.veil;
    EXPECT_NEAR(Veil(picture), veil, 0.01);
    EXPECT_EQ(FirstColour(), Color::Hex(s.colour));
  }
  EXPECT_FALSE(app.Fading());
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity()) << "over: the loop sleeps";

  // A long frame (a slow scene build) moves a fade on by one step only.
  ASSERT_TRUE(app.LoadScene("FadeOld"));
  app.RunFrame(0.5f);
  EXPECT_NEAR(app.FadeProgress(), App::kFadeStep / App::kSceneFade, 1e-6);
}

TEST_F(FadeTest, WithoutAFadeScenesCut) {
  ASSERT_TRUE(app.LoadScene("FadeOld"));
  app.RunFrame(kDt);
  ASSERT_TRUE(app.LoadScene("FadeNew"));
  EXPECT_FALSE(app.Fading());
  EXPECT_EQ(Veil(app.Picture()), 0);
  EXPECT_EQ(FirstColour(), Color::Hex(0x00ff00));
}

TEST_F(FadeTest, PressesOnTheOldPictureAreDroppedKeysReachTheNewScene) {
  app.sceneFade = App::kSceneFade;
  ASSERT_TRUE(app.LoadScene("FadeOld"));
  app.RunFrame(kDt);
  ASSERT_TRUE(app.LoadScene("FadeNew"));
  app.RunFrame(kDt);
  app.Click({960, 540});  // the player sees the red square darkening
  app.PressKey(Key::Space);
  app.RunFrame(kDt);
  EXPECT_EQ(heard, std::vector<std::string>{"key Space"});
  // Half-way down the player sees the new button come up: it takes presses.
  app.RunFor(0.1);
  app.Click({960, 540});
  app.RunFrame(kDt);
  EXPECT_EQ(heard, (std::vector<std::string>{"key Space", "press"}));
}

class HoverTest : public ::testing::Test {
 protected:
  HoverTest() : app(log) {
    button = &app.SceneRoot().AddChild("button");
    button->position = {500, 500};
    button->AddImage().size = {200, 100};
    button->AddButton([] {});
    Node& label = button->AddChild("label");
    label.position = {0, 20};
    label.AddText("GO", 40);
  }
  void MoveTo(Vec2 design) {
    app.PushPointer({PointerEvent::Kind::Move, app.ScreenFit().ToWindow(design)});
    app.RunFrame(kDt);
  }
  const SpriteDraw& Plate() const {
    picture = app.Picture();
    return *FirstSprite(picture);
  }
  const TextDraw& Label() const {
    for (const auto& c : picture.commands)
      if (const auto* t = std::get_if<TextDraw>(&c)) return *t;
    throw std::logic_error("no text");
  }

  CapturingLog log;
  App app;
  Node* button = nullptr;
  mutable DrawList picture;
};

TEST_F(HoverTest, ButtonUnderTheMouseIsDrawnLargerWithItsLabel) {
  const Rect rest = Plate().dest;
  MoveTo({550, 520});
  ASSERT_EQ(app.Hovered(), button);
  const Rect hovered = Plate().dest;
  EXPECT_NEAR(hovered.w, rest.w * App::kHoverScale, 1e-3);
  EXPECT_NEAR(hovered.x + hovered.w / 2, 500, 1e-3) << "grown around the button's place";
  EXPECT_NEAR(Label().scale.x, App::kHoverScale, 1e-6);
  EXPECT_NEAR(Label().centre.y, 500 + 20 * App::kHoverScale, 1e-3);

  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case gone[] = {
      {"the mouse moved off",
       [&] {
         MoveTo({900, 900});
       }},
      {"the mouse left the window",
       [&] {
         app.PushPointer({PointerEvent::Kind::Move, {-1, -1}});
         app.RunFrame(kDt);
       }},
      {"the button takes no presses",
       [&] {
         button->GetButton()->interactable = false;
         app.RunFrame(kDt);
       }},
      {"the button was hidden under the resting mouse",
       [&] {
         button->Hide();
         app.RunFrame(kDt);
       }},
  };
  for (const Case& c : gone) {
    SCOPED_TRACE(c.what);
    button->Show();
    button->GetButton()->interactable = true;
    MoveTo({550, 520});
    ASSERT_EQ(app.Hovered(), button);
    c.make();
    EXPECT_EQ(app.Hovered(), nullptr);
    if (button->ActiveSelf()) {
      EXPECT_EQ(Plate().dest, rest);
    }
  }
}

// A sprite green on its left half and red on its right one, as a background.
TEST(CoverTest, BackgroundFillsTheWholeWindowOfAnyShapeKeepingItsProportions) {
  auto halves = std::make_shared<SpriteData>();
  halves->name = "halves";
  halves->image = PixelImage(160, 90, 0xffff0000);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 80; ++x) halves->image.At(x, y) = 0xff00ff00;
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{192, 108}, Case{190, 50}, Case{72, 128}, Case{128, 128}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    CapturingLog log;
    App app(log);
    app.clearColor = Color::Hex(0x0000ff);
    HeadlessBackend backend(app, c.w, c.h);
    Node& bg = app.SceneRoot().AddChild("background");
    bg.position = {300, 200};  // ignored: a background covers the window wherever it stands
    bg.AddImage(halves).coverWindow = true;
    const DrawList picture = app.Picture();
    const SpriteDraw& d = *FirstSprite(picture);
    // It covers the window, the sprite's pixels that reach into it drawn at one scale.
    const Rect window = app.ScreenFit().WindowArea(c.w, c.h);
    EXPECT_LE(d.dest.x, window.x + 1e-2);
    EXPECT_LE(d.dest.y, window.y + 1e-2);
    EXPECT_GE(d.dest.x + d.dest.w, window.x + window.w - 1e-2);
    EXPECT_GE(d.dest.y + d.dest.h, window.y + window.h - 1e-2);
    const float scale = d.dest.w / d.source.w;
    EXPECT_NEAR(d.dest.h / d.source.h, scale, 1e-3) << "proportions kept";
    EXPECT_LT(d.dest.w - window.w, 2 * scale + 1e-2) << "a pixel past each side at most";
    EXPECT_LT(d.dest.h - window.h, 2 * scale + 1e-2);
    EXPECT_TRUE(std::abs(d.source.w - 160) < 1e-3 || std::abs(d.source.h - 90) < 1e-3)
        << "no larger than it takes";
    ASSERT_TRUE(backend.Render());
    const PixelImage px = backend.Pixels();
    // No bars: the corners show the picture's halves, not the clear colour or black.
    EXPECT_EQ(px.At(0, 0) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(px.At(0, c.h - 1) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(px.At(c.w - 1, 0) & 0xffffff, 0xff0000u);
    EXPECT_EQ(px.At(c.w - 1, c.h - 1) & 0xffffff, 0xff0000u);
  }
}

}  // namespace
}  // namespace fr
