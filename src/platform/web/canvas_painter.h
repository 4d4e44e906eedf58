#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/app/geometry.h"
#include "platform/app/renderer.h"

namespace fr {

class Log;

// Draws the scene on the page's canvas (Canvas 2D): the 1920 x 1080 design space letterboxed
// into the canvas, which has the device's pixels (so nothing is blurred). Baked sprites are drawn
// from the page's copy of the art, sprites with pixels of their own are uploaded on first use and
// kept while the sprite lives; tints other than white are drawn from a multiplied copy, texts with
// the page's DejaVu fonts at the size they are shown.
class CanvasPainter final : public Renderer {
 public:
  explicit CanvasPainter(Log& log);
  ~CanvasPainter() override;
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  void BeginFrame(Color clear) override;
  void DrawSprite(const Sprite& sprite, Rect dest, Vec2 centre, float angle, Color tint, bool flipX,
                  bool flipY) override;
  void DrawText(const Text& text, Vec2 centre, Vec2 scale, float angle) override;
  void EndFrame() override;

  // A renderer that draws nothing: it asks, for each picture of a frame, whether it can be drawn
  // yet (fetching it first if not), and whether the fonts are in. Ready() after a pass through it
  // tells whether the frame would come out whole.
  Renderer& Check();
  bool Ready() const;

  // Pictures that were not drawn in the last frame because they were still on their way.
  int Missing() const { return missing_; }

 private:
  class ArtCheck;
  int ImageId(const Sprite& sprite);
  void Purge();

  Log& log_;
  std::unique_ptr<ArtCheck> check_;
  Letterbox box_;
  struct Uploaded {
    std::weak_ptr<const SpriteData> owner;
    int id = -1;
  };
  std::map<const SpriteData*, Uploaded> uploaded_;
  std::set<std::string> warned_;
  uint64_t frame_ = 0;
  int missing_ = 0;
};

}  // namespace fr
