// The painter's cheap frames: a frame that redraws only what changed gives the same picture as
// one drawn whole, and a sprite shown at a steady size other than its own is drawn from a copy
// made at that size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/painter/resample.h"

namespace fr {
namespace {

Sprite MakeSprite(const std::string& name, int w, int h,
                  const std::function<uint32_t(int, int)>& pixel) {
  auto s = std::make_shared<SpriteData>();
  s->name = name;
  s->image = PixelImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->image.At(x, y) = pixel(x, y);
  return s;
}

int Differing(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    n += (a.pixels[i] & 0xffffff) != (b.pixels[i] & 0xffffff);
  return n;
}

long long Area(const std::vector<PixelRect>& rects) {
  long long a = 0;
  for (const PixelRect& r : rects) a += r.Area();
  return a;
}

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : app(log), backend(app) {
    app.clearColor = Color::Hex(0x102030);
    Node& root = app.SceneRoot();
    // An opaque backdrop with a pattern, so a part drawn wrongly shows.
    Node& back = root.AddChild("back");
    back.position = {960, 540};
    back.AddImage(MakeSprite("back", 1920, 1080, [](int x, int y) {
      return 0xff000000u | uint32_t((x * 7) & 0xff) << 16 | uint32_t((y * 3) & 0xff) << 8 | 0x40;
    }));
    box = &root.AddChild("box");
    box->position = {300, 300};
    box->AddImage().size = {120, 80};
    box->GetImage()->color = Color::Hex(0xff8000);
    // See-through in places: blended over what is beneath.
    disc = &root.AddChild("disc");
    disc->position = {700, 400};
    disc->AddImage(MakeSprite("disc", 90, 90, [](int x, int y) {
      const int dx = x - 45, dy = y - 45;
      return dx * dx + dy * dy < 40 * 40 ? 0xc0ffffffu : 0x00000000u;
    }));
    // Turned: stretched by the renderer, which cuts it differently at a clip.
    turned = &root.AddChild("turned");
    turned->position = {1200, 500};
    turned->rotation = 20;
    turned->AddImage(
        MakeSprite("bar", 200, 40, [](int x, int) { return x < 100 ? 0xff20c040u : 0xffc02040u; }));
    // A clipped window with a strip inside that moves.
    Node& window = root.AddChild("window");
    window.position = {1500, 800};
    window.clip = Rect{-150, -100, 300, 200};
    strip = &window.AddChild("strip");
    strip->AddImage(MakeSprite(
        "strip", 100, 600, [](int, int y) { return (y / 50) % 2 ? 0xffffff00u : 0xff0000ffu; }));
    cover = &root.AddChild("cover");
    cover->AddImage(MakeSprite("cover", 160, 120,
                               [](int x, int) { return 0xff000000u | uint32_t(x & 0xff) << 8; }));
    cover->Hide();
    label = &root.AddChild("label");
    label->position = {960, 150};
    label->AddText("CREDITS 100", 48).color = Color::White();
  }

  CapturingLog log;
  App app;
  HeadlessBackend backend;
  Node* box = nullptr;
  Node* disc = nullptr;
  Node* turned = nullptr;
  Node* strip = nullptr;
  Node* label = nullptr;
  Node* cover = nullptr;
};

TEST_F(PainterTest, ARedrawOfWhatChangedGivesThePictureOfAWholeDraw) {
  ASSERT_TRUE(backend.Render());
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool small;  // only a small part of the picture is drawn again
  } changes[] = {
      {"box moves",
       [&] {
         box->position = {340, 320};
       },
       true},
      {"text changes", [&] { label->GetText()->text = "CREDITS 95"; }, true},
      {"disc hidden", [&] { disc->Hide(); }, true},
      {"disc back, box over it",
       [&] {
         disc->Show();
         box->position = {690, 390};
       },
       true},
      {"turned bar turns", [&] { turned->rotation = 35; }, true},
      // The bar is drawn over part of the area drawn again: it must come out as in a whole draw.
      {"box slides under an end of the bar",
       [&] {
         box->position = {1110, 470};
       },
       true},
      {"strip moves in its window",
       [&] {
         strip->position = {40, -130};
       },
       true},
      {"box tinted", [&] { box->GetImage()->color = Color::Hex(0x00ff80, false); }, true},
      // An opaque picture over the box hides it; moved away, the box shows again.
      {"an opaque cover over the box",
       [&] {
         cover->Show();
         cover->position = {700, 390};
       },
       true},
      {"the cover moves off",
       [&] {
         cover->position = {200, 900};
       },
       true},
      {"clear colour", [&] { app.clearColor = Color::Hex(0x302010); }, false},
  };
  for (const Change& c : changes) {
    c.apply();
    ASSERT_TRUE(backend.DrawIfChanged()) << c.name;
    const PixelImage partial = backend.Pixels();
    if (c.small) {
      EXPECT_LT(Area(backend.LastDrawn()), 1920LL * 1080 / 5) << c.name;
    }
    HeadlessBackend whole(app);
    ASSERT_TRUE(whole.Render());
    EXPECT_EQ(Differing(partial, whole.Pixels()), 0) << c.name;
  }
  // Nothing changed: nothing drawn, the picture stays.
  const PixelImage before = backend.Pixels();
  EXPECT_FALSE(backend.DrawIfChanged());
  EXPECT_EQ(Differing(before, backend.Pixels()), 0);
}

TEST_F(PainterTest, ASpriteShownAgainAtAnotherSizeIsDrawnFromACopyOfThatSize) {
  // The disc at 0.6 of its size: stretched the first time, from its copy when shown again.
  disc->scale = {0.6f, 0.6f};
  ASSERT_TRUE(backend.Render());
  ASSERT_TRUE(backend.Render());
  const PixelImage copy = Resampled(disc->GetImage()->sprite->image, 54, 54);
  const PixelImage shown = backend.Pixels();
  const PixelImage& back = app.SceneRoot().Child(0)->GetImage()->sprite->image;
  // Its centre pixel: the copy's pixel blended over the backdrop, exactly as a pixel copy does.
  const uint32_t c = copy.At(27, 27);
  const uint32_t b = back.At(700, 400);
  const uint32_t a = c >> 24;
  auto mix = [&](int shift) {
    const uint32_t s = (c >> shift) & 0xff, d = (b >> shift) & 0xff;
    return (s * a + d * (255 - a)) / 255;
  };
  const uint32_t got = shown.At(700, 400);
  for (int shift : {16, 8, 0}) EXPECT_NEAR(double((got >> shift) & 0xff), double(mix(shift)), 2);
  EXPECT_TRUE(log.Lines().empty());
}

// The source pixel blended over the one beneath, straight alpha, as the renderer does.
uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
    out |= ((s * a + d * (255 - a)) / 255) << shift;
  }
  return out;
}

int Channel(uint32_t p, int shift) {
  return int((p >> shift) & 0xff);
}

// A picture opaque but for its edges (a soft top row, see-through corners and sides) is copied
// where it is opaque and blended around that: it looks as if blended whole, at rest, moved, or
// cut by a redraw of a part of it.
TEST_F(PainterTest, APictureOpaqueButForItsEdgesLooksBlendedWhole) {
  const Sprite band = MakeSprite("band", 400, 120, [](int x, int y) {
    const uint32_t rgb = uint32_t((x * 5) & 0xff) << 16 | uint32_t((y * 9) & 0xff) << 8 | 0x80;
    const bool corner = (x < 30 || x >= 370) && (y < 20 || y >= 100);
    const uint32_t a = corner ? 0x00 : y < 3 ? 0x60 : x < 6 || x >= 394 ? 0xa0 : 0xff;
    return a << 24 | rgb;
  });
  Node& n = app.SceneRoot().AddChild("band");
  n.AddImage(band);
  const PixelImage& back = app.SceneRoot().Child(0)->GetImage()->sprite->image;
  const Vec2 places[] = {{400, 700}, {401, 703}, {960, 950}};
  for (const Vec2 at : places) {
    n.position = at;
    ASSERT_TRUE(backend.DrawIfChanged());
    // And a part of it drawn again: the label over its corner changes.
    label->position = {at.x - 190, at.y - 50};
    label->GetText()->text = "CREDITS " + std::to_string(int(at.x));
    ASSERT_TRUE(backend.DrawIfChanged());
    label->position = {960, 150};
    ASSERT_TRUE(backend.DrawIfChanged());
    const PixelImage shown = backend.Pixels();
    const int left = int(at.x) - 200, top = int(at.y) - 60;
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 400; ++x) {
        const uint32_t want = Over(band->image.At(x, y), back.At(left + x, top + y));
        const uint32_t got = shown.At(left + x, top + y);
        for (int shift : {16, 8, 0})
          wrong += std::abs(Channel(got, shift) - Channel(want, shift)) > 2;
      }
    EXPECT_EQ(wrong, 0) << "at " << at.x << ", " << at.y;
  }
}

// A text shows in its colour and its transparency, whichever other colours the same words were
// drawn in before.
TEST(PainterTextTest, ATextIsDrawnInItsColour) {
  CapturingLog log;
  App app(log);
  app.clearColor = Color::Hex(0x204060);
  HeadlessBackend backend(app);
  Node& n = app.SceneRoot().AddChild("block");
  n.position = {960, 540};
  Text& text = n.AddText("\u2588", 200);  // a full block: its middle is all glyph
  const struct {
    Color colour;
    uint32_t want;
  } cases[] = {
      {Color::Hex(0xff8000), 0xff8000},
      {Color::Hex(0x00c0ff), 0x00c0ff},
      {Color{1, 0.5f, 0, 0.5f}, Over(0x80ff8000u, 0x204060)},
      {Color::Hex(0xff8000), 0xff8000},
  };
  for (const auto& c : cases) {
    text.color = c.colour;
    ASSERT_TRUE(backend.Render());
    const uint32_t got = backend.Pixels().At(960, 540);
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(Channel(got, shift), Channel(c.want, shift), 2) << std::hex << c.want;
  }
}

}  // namespace
}  // namespace fr
