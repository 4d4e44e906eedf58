#include "platform/web/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/web/baked_images.h"
#include "platform/web/web_js.h"

namespace fr {

namespace {

int Byte(float v) {
  return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Glyph sizes are kept to sensible pixels, so a zoomed label cannot ask for an absurd font.
constexpr float kMinPixels = 4;
constexpr float kMaxPixels = 512;

}  // namespace

class CanvasPainter::ArtCheck final : public Renderer {
 public:
  void BeginFrame(Color) override {
    waiting_ = 0;
    texts_ = 0;
  }
  void DrawSprite(const Sprite& sprite, Rect, Vec2, float, Color, bool, bool) override {
    if (!sprite) return;
    const int id = BakedImages::IdOf(sprite);
    if (id >= 0 && !fr_art_settled(id)) ++waiting_;
  }
  void DrawText(const Text&, Vec2, Vec2, float) override { ++texts_; }
  void EndFrame() override {}
  bool Ready() const { return waiting_ == 0 && (texts_ == 0 || fr_page_fonts_ready()); }

 private:
  int waiting_ = 0;
  int texts_ = 0;
};

CanvasPainter::CanvasPainter(Log& log) : log_(log), check_(std::make_unique<ArtCheck>()) {}

CanvasPainter::~CanvasPainter() {
  for (auto& [key, e] : uploaded_) fr_art_release(e.id);
}

Renderer& CanvasPainter::Check() {
  return *check_;
}

bool CanvasPainter::Ready() const {
  return check_->Ready();
}

void CanvasPainter::BeginFrame(Color clear) {
  ++frame_;
  missing_ = 0;
  int w = 1;
  int h = 1;
  fr_page_screen_size(&w, &h);
  box_ = Letterbox::Fit(w, h);
  const Rect v = box_.Viewport();
  fr_canvas_begin(clear.r, clear.g, clear.b, v.x, v.y, v.w, v.h);
}

int CanvasPainter::ImageId(const Sprite& sprite) {
  if (const int baked = BakedImages::IdOf(sprite); baked >= 0) return baked;
  auto it = uploaded_.find(sprite.get());
  if (it != uploaded_.end()) {
    if (it->second.owner.lock() == sprite) return it->second.id;
    fr_art_release(it->second.id);  // the old sprite died and its address was reused
    uploaded_.erase(it);
  }
  const PixelImage& img = sprite->image;
  if (img.width <= 0 || img.height <= 0 ||
      img.pixels.size() != size_t(img.width) * size_t(img.height)) {
    if (warned_.insert(sprite->name).second)
      log_.Write("Sprite " + sprite->name + " has no pixels to draw");
    return -1;
  }
  // 0xAARRGGBB words to the canvas's R, G, B, A bytes.
  std::vector<uint8_t> rgba(img.pixels.size() * 4);
  for (size_t i = 0; i < img.pixels.size(); ++i) {
    const uint32_t p = img.pixels[i];
    rgba[i * 4 + 0] = uint8_t(p >> 16);
    rgba[i * 4 + 1] = uint8_t(p >> 8);
    rgba[i * 4 + 2] = uint8_t(p);
    rgba[i * 4 + 3] = uint8_t(p >> 24);
  }
  const int id = fr_art_upload(rgba.data(), img.width, img.height);
  uploaded_[sprite.get()] = {sprite, id};
  return id;
}

void CanvasPainter::DrawSprite(const Sprite& sprite, Rect dest, Vec2 centre, float angle,
                               Color tint, bool flipX, bool flipY) {
  const Vec2 tl = box_.ToWindow({dest.x, dest.y});
  const float dw = dest.w * box_.scale;
  const float dh = dest.h * box_.scale;
  const Vec2 c = box_.ToWindow(centre);
  if (!sprite) {
    fr_canvas_rect(tl.x, tl.y, dw, dh, c.x, c.y, angle, tint.r, tint.g, tint.b, tint.a);
    return;
  }
  const int id = ImageId(sprite);
  if (id < 0) return;
  const float sw = float(sprite->image.width);
  const float sh = float(sprite->image.height);
  if (!fr_canvas_image(id, 0, 0, sw, sh, tl.x, tl.y, dw, dh, c.x, c.y, angle, Byte(tint.r),
                       Byte(tint.g), Byte(tint.b), std::clamp(tint.a, 0.0f, 1.0f), flipX ? 1 : 0,
                       flipY ? 1 : 0))
    ++missing_;
}

void CanvasPainter::DrawText(const Text& text, Vec2 centre, Vec2 scale, float angle) {
  if (text.text.empty()) return;
  const float sy = std::abs(scale.y) * box_.scale;
  const float sx = std::abs(scale.x) * box_.scale;
  if (sy <= 0 || sx <= 0) return;
  const float px = std::clamp(std::round(text.fontSize * sy), kMinPixels, kMaxPixels);
  const float wrap = text.wrapWidth > 0 ? std::max(1.0f, std::round(text.wrapWidth * sx)) : 0;
  const int align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
  const Vec2 c = box_.ToWindow(centre);
  fr_canvas_text(text.text.c_str(), px, text.bold ? 1 : 0, wrap, align, c.x, c.y, sx / sy, angle,
                 text.color.r, text.color.g, text.color.b, std::clamp(text.color.a, 0.0f, 1.0f));
}

void CanvasPainter::EndFrame() {
  fr_canvas_end();
  if (frame_ % 120 == 0) Purge();
}

void CanvasPainter::Purge() {
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (it->second.owner.expired()) {
      fr_art_release(it->second.id);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fr
