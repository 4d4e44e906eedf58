#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/app/geometry.h"
#include "platform/app/widgets.h"

namespace fr {

// One sprite (or, when it has none, a solid rectangle of the tint) as the draw pass hands it to a
// backend. Everything is in design pixels; the backend maps design space into its window.
struct SpriteDraw {
  Sprite sprite;
  Rect source;  // the part of the sprite shown, in sprite pixels; empty: all of it
  Rect dest;    // where that part lands before turning, mirrored as flipX / flipY say
  Vec2 centre;  // turned by angle degrees clockwise around this point
  float angle = 0;
  Color tint;          // multiplies the pixels
  bool flipX = false;  // mirrored left to right inside dest
  bool flipY = false;
  bool greyed = false;  // the disabled look (Greyed), applied before the tint
  friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

// A text centred on centre, scaled by scale (font size included), turned by angle degrees.
struct TextDraw {
  Text text;
  Vec2 centre;
  Vec2 scale{1, 1};
  float angle = 0;
  friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

// From here on, drawing is limited to this design-space rectangle (none: the whole window).
struct ClipDraw {
  std::optional<Rect> rect;
  friend bool operator==(const ClipDraw&, const ClipDraw&) = default;
};

using DrawCommand = std::variant<SpriteDraw, TextDraw, ClipDraw>;

// The one look of a button that takes no presses (Button::interactable off): the draw pass shows
// its plate (the button node's own Image) paler and darker, a quarter of its saturation at 60 %
// of its brightness. The labels are their owners' (the panel and the menu dim theirs).
constexpr float kGreyedSaturation = 0.25f;
constexpr float kGreyedBrightness = 0.6f;
Color Greyed(Color c);
// The same on a 0xAARRGGBB pixel, alpha kept.
uint32_t Greyed(uint32_t argb);

class App;
class Renderer;

// The picture of one frame, as the steps that draw it: what the App's draw pass produces, and
// what a backend compares with the last picture it showed to skip frames that would look the
// same. It holds its sprites, so no sprite it names can die and hand its address to another.
struct DrawList {
  Color clear = Color::Black();
  int screenW = 0;
  int screenH = 0;
  std::vector<DrawCommand> commands;

  void PlayOn(Renderer& renderer) const;
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

// What the App's draw pass asks of a backend. A frame is BeginFrame, any number of draws and clip
// changes, then EndFrame. A backend that shares its drawing surface with others leaves every
// state it changes (clip, colours, blending, scale) as it found it at EndFrame.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame: clears the window (bars included) and the design area to the colour, with no
  // clip.
  virtual void BeginFrame(Color clear) = 0;
  // Limits the draws that follow to a design-space rectangle, or lifts the limit (nullopt).
  virtual void SetClip(std::optional<Rect> clip) = 0;
  virtual void DrawSprite(const SpriteDraw& sprite) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  virtual void EndFrame() = 0;
};

// Redraw on change: draws an App's picture only when it differs from the last one drawn through
// it, so a frame in which nothing visible changed costs no drawing and the backend presents
// nothing. Screens set widget fields directly; comparing whole pictures catches every change
// that shows (sprite, size, colour, text, transform, clip, shown flag, order) and none that
// does not.
class RedrawOnChange {
 public:
  // Draws when the picture changed or after Invalidate; true when it drew.
  bool Draw(const App& app, Renderer& renderer);
  // The backend's picture was lost or must be made again (window exposed or resized).
  void Invalidate() { valid_ = false; }
  uint64_t Drawn() const { return drawn_; }
  uint64_t Skipped() const { return skipped_; }

 private:
  DrawList last_;
  bool valid_ = false;
  uint64_t drawn_ = 0;
  uint64_t skipped_ = 0;
};

}  // namespace fr
