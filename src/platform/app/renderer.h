#pragma once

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

}  // namespace fr
