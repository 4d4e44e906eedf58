#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
// the page's DejaVu fonts at the size they are shown, shrunk as a whole to their maxWidth.
class CanvasPainter final : public Renderer {
 public:
  explicit CanvasPainter(Log& log);
  ~CanvasPainter() override;
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  void BeginFrame(Color clear) override;
  void SetClip(std::optional<Rect> clip) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawText(const TextDraw& text) override;
  void EndFrame() override;

  // Whether every picture and font of a frame has come in; what has not is asked for (the
  // pictures before any prefetching). A picture that failed to come counts as in.
  static bool Ready(const DrawList& picture);

  // Pictures that were not drawn in the last frame because they were still on their way.
  int Missing() const { return missing_; }

 private:
  int ImageId(const Sprite& sprite);
  void Purge();

  Log& log_;
  Letterbox box_;
  bool clipEmpty_ = false;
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
