// The drawing interface through the headless backend: clip rectangles, source rectangles, fonts,
// text fitting, the disabled look and redraw on change.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/app/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/painter/sdl_painter.h"

namespace fr {
namespace {

constexpr uint32_t kBlue = 0x0000ff;
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kWhite = 0xffffff;

uint32_t Rgb(uint32_t argb) {
  return argb & 0xffffffu;
}

// A 1920 x 1080 picture at a quarter of the design size: one pixel is 4 design pixels.
class DrawTest : public ::testing::Test {
 protected:
  DrawTest() : app(log), backend(app, 480, 270) { app.clearColor = Color::Hex(kBlue); }

  Node& Box(Node& parent, const std::string& name, Vec2 at, Vec2 size, uint32_t rgb) {
    Node& n = parent.AddChild(name);
    n.position = at;
    n.AddImage().size = size;
    n.GetImage()->color = Color::Hex(rgb);
    return n;
  }
  // The colour at a design point of the last picture.
  uint32_t At(float x, float y) const { return Rgb(picture.At(int(x / 4), int(y / 4))); }
  void Render() {
    ASSERT_TRUE(backend.Render());
    picture = backend.Pixels();
  }

  CapturingLog log;
  App app;
  HeadlessBackend backend;
  PixelImage picture;
  // Green left half, red right half, in few pixels so that a drawing stretches them a lot.
  Sprite halves = [] {
    auto s = std::make_shared<SpriteData>();
    s->name = "halves";
    s->image = PixelImage(4, 4, 0xffff0000);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 2; ++x) s->image.At(x, y) = 0xff00ff00;
    return s;
  }();
};

TEST_F(DrawTest, ClipLimitsTheSubTreeAndNestedClipsIntersect) {
  // A reel window 400 x 200 around (960, 540) with a strip far larger than it.
  Node& window = app.SceneRoot().AddChild("window");
  window.position = {960, 540};
  window.clip = Rect{-200, -100, 400, 200};
  Box(window, "strip", {}, {1000, 1000}, kRed);
  // Inside it, a clip that reaches out to the right and down: only the overlap shows green.
  Node& inner = window.AddChild("inner");
  inner.position = {100, 0};
  inner.clip = Rect{0, 0, 600, 600};
  Box(inner, "fill", {}, {2000, 2000}, kGreen);
  // A sibling drawn after the clipped node is not clipped.
  Box(app.SceneRoot(), "after", {200, 200}, {100, 100}, kWhite);
  Render();
  struct Case {
    float x, y;
    uint32_t rgb;
  };
  const Case cases[] = {
      {764, 444, kRed},     // just inside the window's top-left corner
      {756, 444, kBlue},    // left of it
      {764, 436, kBlue},    // above it
      {1052, 444, kRed},    // right of the inner clip's left edge (x 1060), above its top (y 540)
      {1068, 548, kGreen},  // inside both
      {1156, 636, kGreen},  // just inside the window's bottom-right corner
      {1164, 548, kBlue},   // right of the window, inside the inner clip: the window wins
      {1068, 644, kBlue},   // below the window
      {200, 200, kWhite},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.rgb) << c.x << "," << c.y;

  // The clip follows the node's transform: moved and scaled by its parent.
  Node& parent = app.SceneRoot().AddChild("parent");
  parent.position = {1000, 700};
  parent.scale = {2, 2};
  window.SetParent(parent);
  window.position = {0, 0};
  Render();
  EXPECT_EQ(At(596, 700), kBlue);  // the window is 800 x 400 now: x 600..1400, y 500..900
  EXPECT_EQ(At(604, 700), kRed);
  EXPECT_EQ(At(1000, 504), kRed);
  EXPECT_EQ(At(1000, 496), kBlue);
  EXPECT_EQ(At(1396, 896), kGreen);

  // An empty clip hides everything below it.
  window.clip = Rect{0, 0, 0, 200};
  Render();
  EXPECT_EQ(At(700, 600), kBlue);
  EXPECT_EQ(At(1396, 896), kBlue);
}

// A sprite cut by a clip keeps its place, scale and orientation.
TEST_F(DrawTest, ClipCutsAStretchedSpriteInPlace) {
  Node& window = app.SceneRoot().AddChild("window");
  window.position = {960, 540};
  window.clip = Rect{-150, -400, 300, 800};
  Node& pic = window.AddChild("pic");
  pic.AddImage(halves).size = {400, 400};  // x 760..1160, green then red from x 960
  Render();
  EXPECT_EQ(At(820, 540), kGreen);
  EXPECT_EQ(At(860, 540), kGreen);
  EXPECT_EQ(At(980, 540), kRed);
  EXPECT_EQ(At(1100, 540), kRed);
  EXPECT_EQ(At(804, 540), kBlue);  // cut at x 810 and 1110
  EXPECT_EQ(At(1116, 540), kBlue);
  EXPECT_EQ(At(960, 332), kBlue);  // the sprite itself ends at y 340
}

TEST_F(DrawTest, TurnedClipFallsBackToTheUprightBoxAroundIt) {
  Node& window = app.SceneRoot().AddChild("window");
  window.position = {960, 540};
  window.rotation = 45;
  window.clip = Rect{-100, -100, 200, 200};  // box around it: +-141
  Box(window, "fill", {}, {1000, 1000}, kRed);
  Render();
  EXPECT_EQ(At(960 + 132, 540 + 132), kRed);  // a corner of the box, outside the turned square
  EXPECT_EQ(At(960 + 152, 540), kBlue);
  EXPECT_EQ(At(960, 540 - 152), kBlue);
}

TEST_F(DrawTest, ClippedAwayButtonsAreNotPressedThereAndDoNotBlock) {
  std::vector<std::string> presses;
  Node& window = app.SceneRoot().AddChild("window");
  window.position = {960, 540};
  window.clip = Rect{-200, -100, 400, 200};
  // A button that sticks out of the window to the right: pressable only inside.
  Node& button = Box(window, "button", {200, 0}, {200, 100}, kRed);
  button.AddButton([&presses] { presses.push_back("clipped"); });
  // Under it, outside the window, a button of the scene; and over the window an overlay that
  // blocks presses, clipped to the window too.
  Node& under = Box(app.SceneRoot(), "under", {1250, 540}, {200, 200}, kGreen);
  under.SetSiblingIndex(0);
  under.AddButton([&presses] { presses.push_back("under"); });
  Node& overlay = Box(window, "overlay", {0, -350}, {4000, 600}, kBlue);
  overlay.GetImage()->blocksInput = true;  // down to y 490: the top of the window

  EXPECT_EQ(app.ButtonAt({1140, 540}), &button);  // inside the window
  EXPECT_EQ(app.ButtonAt({1240, 540}), &under);   // the clipped part is not there
  EXPECT_EQ(app.ButtonAt({1240, 460}), &under);   // nor the overlay, outside the window
  EXPECT_EQ(app.ButtonAt({1140, 460}), nullptr);  // where the overlay shows, it blocks
  app.Click({1240, 540});
  app.Click({1140, 540});
  app.RunFrame(0.016f);
  EXPECT_EQ(presses, (std::vector<std::string>{"under", "clipped"}));

  window.clip = Rect{};  // empty: nothing in it can be pressed
  EXPECT_EQ(app.ButtonAt({1140, 540}), nullptr);
}

TEST_F(DrawTest, SourceRectangleShowsAPartOfTheSpriteInPlace) {
  // 100 x 100 in four quarters: green, red / white, black.
  auto quarters = std::make_shared<SpriteData>();
  quarters->image = PixelImage(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      quarters->image.At(x, y) =
          y < 50 ? (x < 50 ? 0xff00ff00 : 0xffff0000) : (x < 50 ? 0xffffffff : 0xff000000);
  constexpr uint32_t kBlack = 0;
  struct Probe {
    Vec2 at;  // from the node, in design pixels
    uint32_t rgb;
  };
  struct Case {
    const char* what;
    Rect source;
    Vec2 scale;
    Vec2 size;
    Vec2 drawSize;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"one quarter",
       {50, 0, 50, 50},
       {4, 4},
       {},
       {50, 50},
       {{{-90, -90}, kRed}, {{90, 90}, kRed}, {{-110, 0}, kBlue}, {{0, 110}, kBlue}}},
      {"reaching past the right edge: the part inside keeps its place",
       {50, 50, 100, 50},
       {4, 4},
       {},
       {100, 50},
       {{{-100, 0}, kBlack}, {{-190, 90}, kBlack}, {{100, 0}, kBlue}, {{-100, -110}, kBlue}}},
      {"the same mirrored",
       {50, 50, 100, 50},
       {-4, 4},
       {},
       {100, 50},
       {{{100, 0}, kBlack}, {{-100, 0}, kBlue}}},
      {"stretched to a size",
       {0, 0, 100, 100},
       {4, 4},
       {50, 50},
       {50, 50},
       {{{-50, -50}, kGreen},
        {{50, -50}, kRed},
        {{-50, 50}, kWhite},
        {{50, 50}, kBlack},
        {{0, 110}, kBlue}}},
      {"between pixels",
       {50.5f, 0, 49.5f, 50},
       {4, 4},
       {},
       {49.5f, 50},
       {{{0, 0}, kRed}, {{-90, -90}, kRed}, {{-110, 0}, kBlue}}},
      {"wholly off the sprite", {200, 0, 10, 10}, {4, 4}, {}, {10, 10}, {{{0, 0}, kBlue}}},
  };
  Node& pic = app.SceneRoot().AddChild("pic");
  pic.position = {960, 540};
  pic.AddImage(quarters);
  pic.AddButton();
  for (const Case& c : cases) {
    pic.scale = c.scale;
    pic.GetImage()->source = c.source;
    pic.GetImage()->size = c.size;
    EXPECT_EQ(pic.GetImage()->DrawSize(), c.drawSize) << c.what;
    Render();
    for (const Probe& p : c.probes)
      EXPECT_EQ(At(960 + p.at.x, 540 + p.at.y), p.rgb)
          << c.what << " at " << p.at.x << "," << p.at.y;
    // The pressable area is the drawn rectangle.
    const float halfW = c.drawSize.x * 2;
    EXPECT_EQ(app.ButtonAt({960 + halfW - 2, 540}), &pic) << c.what;
    EXPECT_EQ(app.ButtonAt({960 + halfW + 2, 540}), nullptr) << c.what;
  }
}

TEST_F(DrawTest, FontFaceSetsTheText) {
  auto width = [this](const std::string& text, FontFace face) {
    Text t;
    t.text = text;
    t.fontSize = 40;
    t.font = face;
    return backend.TextSize(t).x;
  };
  // Every glyph of the monospaced face has the same width; not so in the sans.
  EXPECT_NEAR(width("iiiiiiii", FontFace::Mono), width("MMMMMMMM", FontFace::Mono), 1);
  EXPECT_LT(width("iiiiiiii", FontFace::Sans), width("MMMMMMMM", FontFace::Sans) * 0.6f);
  EXPECT_GT(width("iiiiiiii", FontFace::Mono), width("iiiiiiii", FontFace::Sans) * 1.5f);
  // The serif is a face of its own.
  EXPECT_NE(width("Relatorio 12345", FontFace::Serif), width("Relatorio 12345", FontFace::Sans));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// A text with a widest size is drawn smaller when it would be wider, so a label stays on its plate.
TEST_F(DrawTest, TextShrinksToItsWidestSize) {
  struct Case {
    const char* text;
    float maxWidth;
    float wrapWidth;
    Vec2 scale;
    bool shrinks;
  };
  const Case cases[] = {
      {"Tente mais tarde", 200, 0, {1, 1}, true},
      {"OK", 200, 0, {1, 1}, false},
      {"Tente mais tarde", 200, 0, {2, 2}, true},  // the width is before the node's scale
      {"Tente mais tarde", 200, 0, {2, 1}, true},  // stretched wider by the scale
      {"Aguarde\nSupercalifragilistico", 300, 0, {1, 1}, true},  // the widest line counts
  };
  for (const Case& c : cases) {
    Text t;
    t.text = c.text;
    t.fontSize = 46;
    t.wrapWidth = c.wrapWidth;
    const Vec2 full = backend.TextSize(t, c.scale);
    t.maxWidth = c.maxWidth;
    const Vec2 fitted = backend.TextSize(t, c.scale);
    const float widest = c.maxWidth * c.scale.x;
    EXPECT_LE(fitted.x, widest + 0.5f) << c.text << " " << c.scale.x;
    if (c.shrinks) {
      EXPECT_GT(full.x, widest) << c.text;
      EXPECT_GT(fitted.x, widest * 0.85f) << c.text << " shrinks no more than it must";
      EXPECT_LT(fitted.y, full.y) << c.text << " shrinks as a whole";
    } else {
      EXPECT_EQ(fitted, full) << c.text;
    }
  }

  // On screen: the ink stays inside the width, centred or from the left edge of that box.
  Node& label = app.SceneRoot().AddChild("label");
  label.position = {960, 540};
  Text& t = label.AddText("Tente mais tarde, por favor", 60);
  t.maxWidth = 400;
  auto inkSpan = [this] {
    Render();
    int left = 1920;
    int right = -1;
    for (int y = 120; y < 150; ++y)
      for (int x = 0; x < 480; ++x)
        if (Rgb(picture.At(x, y)) != kBlue) {
          left = std::min(left, x * 4);
          right = std::max(right, x * 4 + 4);
        }
    return std::pair{left, right};
  };
  auto [left, right] = inkSpan();
  EXPECT_GE(left, 760 - 4);
  EXPECT_LE(right, 1160 + 4);
  EXPECT_LT(left, 800);  // it does fill the width
  t.align = TextAlign::Left;
  t.text = "Tente";
  std::tie(left, right) = inkSpan();
  EXPECT_NEAR(left, 760, 12);
  EXPECT_LT(right, 960);
}

// A button that takes no presses shows its plate in the one disabled look; its label, and
// pictures that are not buttons, are left as they are.
TEST_F(DrawTest, ButtonThatTakesNoPressesIsGreyed) {
  auto plate = std::make_shared<SpriteData>();
  plate->image = PixelImage(50, 25, 0xffe0a020);  // orange
  Node& sprite = app.SceneRoot().AddChild("sprite");
  sprite.position = {400, 540};
  sprite.scale = {4, 4};
  sprite.AddImage(plate);
  sprite.AddButton();
  Node& label = sprite.AddChild("label");
  label.AddImage().size = {10, 10};  // stands for the label: a child, not the plate
  label.GetImage()->color = Color::White();
  Node& solid = Box(app.SceneRoot(), "solid", {1200, 540}, {200, 100}, 0x30c060);
  solid.AddButton();
  Node& picture = Box(app.SceneRoot(), "picture", {1600, 540}, {200, 100}, 0x30c060);

  Render();
  const uint32_t orange = At(300, 540);
  const uint32_t green = At(1200, 540);
  EXPECT_EQ(orange, 0xe0a020u);
  EXPECT_EQ(green, 0x30c060u);
  EXPECT_EQ(At(1600, 540), green);

  sprite.GetButton()->interactable = false;
  solid.GetButton()->interactable = false;
  picture.AddButton();  // a picture made a button keeps its look while it takes presses
  Render();
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 2) return false;
    return true;
  };
  EXPECT_TRUE(near(At(300, 540), Greyed(0xffe0a020u) & 0xffffff)) << std::hex << At(300, 540);
  EXPECT_TRUE(near(At(1200, 540), Greyed(0xff30c060u) & 0xffffff)) << std::hex << At(1200, 540);
  EXPECT_EQ(At(400, 540), kWhite);  // the child on the plate
  EXPECT_EQ(At(1600, 540), green);
  // Paler and darker than before: less spread between the channels, and less light.
  const Color was = Color::Hex(0xe0a020);
  const Color now = Greyed(was);
  EXPECT_LT(now.r - now.b, (was.r - was.b) / 2);
  EXPECT_LT(now.r + now.g + now.b, (was.r + was.g + was.b) * 0.7f);

  sprite.GetButton()->interactable = true;
  Render();
  EXPECT_EQ(At(300, 540), orange);
}

// The painter shares its renderer with whoever made it: it draws the same whatever state it finds,
// and leaves the renderer's clip, draw colour, blend mode, scale and viewport as they were.
TEST(SdlPainterTest, FindsAndLeavesTheRendererStateAsItWas) {
  CapturingLog log;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 192, 108, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    SdlPainter painter(renderer, log);
    SDL_RenderSetScale(renderer, 2, 2);
    const SDL_Rect viewport{4, 4, 60, 40};
    SDL_RenderSetViewport(renderer, &viewport);
    const SDL_Rect clip{1, 2, 10, 10};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 40);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);

    DrawList frame;
    frame.clear = Color::Hex(kBlue);
    frame.commands.emplace_back(ClipDraw{Rect{0, 0, 960, 540}});
    SpriteDraw red;
    red.dest = {0, 0, 1920, 1080};
    red.tint = Color::Hex(kRed);
    frame.commands.emplace_back(red);
    frame.PlayOn(painter);

    const PixelImage px = [&] {
      PixelImage out(surface->w, surface->h);
      std::memcpy(out.pixels.data(), surface->pixels, out.pixels.size() * 4);
      return out;
    }();
    EXPECT_EQ(Rgb(px.At(40, 20)), kRed);  // its own clip, in the whole output, unscaled
    EXPECT_EQ(Rgb(px.At(150, 80)), kBlue);
    EXPECT_EQ(Rgb(px.At(100, 20)), kBlue);

    float sx = 0;
    float sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 2);
    SDL_Rect got;
    SDL_RenderGetViewport(renderer, &got);
    EXPECT_TRUE(SDL_RectEquals(&got, &viewport));
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    SDL_RenderGetClipRect(renderer, &got);
    EXPECT_TRUE(SDL_RectEquals(&got, &clip));
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{10, 20, 30, 40}));
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_ADD);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace fr
