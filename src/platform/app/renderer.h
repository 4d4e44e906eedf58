#pragma once

#include "platform/app/geometry.h"
#include "platform/app/widgets.h"

namespace fr {

// What the App's draw pass asks of a backend. Everything is in design pixels; the backend maps
// design space into its window (letterbox).
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame: clears the window (bars included) and the design area to the colour.
  virtual void BeginFrame(Color clear) = 0;
  // A sprite (or, when empty, a solid rectangle) in dest, mirrored as asked, turned by angle
  // degrees clockwise around the point centre, its pixels multiplied by tint.
  virtual void DrawSprite(const Sprite& sprite, Rect dest, Vec2 centre, float angle, Color tint,
                          bool flipX, bool flipY) = 0;
  // A text centred on centre, scaled by scale (font size included), turned by angle degrees.
  virtual void DrawText(const Text& text, Vec2 centre, Vec2 scale, float angle) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace fr
