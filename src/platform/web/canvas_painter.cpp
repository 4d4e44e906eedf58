/*
 * Turns a frame's draw commands, given in design coordinates, into calls on the page's canvas.
 * BeginFrame fits the letterbox that SetClip, DrawSprite and DrawText convert through, so it comes
 * before them, and EndFrame closes the frame. Sprites reach the page as ids: baked ones have
 * theirs already, others are uploaded once and remembered by address in uploaded_. SetClip leaves
 * clipEmpty_ behind, and while it is set both draw methods return early.
 */
#include "platform/web/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "platform/log.h"
#include "platform/web/baked_images.h"
#include "platform/web/web_js.h"

namespace fr {

namespace {

// Clamped before scaling, so a tint outside 0..1 still fits a byte; 0.5 gives 127.5 and rounds to
// 128.
int Byte(float v) {
  return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Glyph sizes are kept to sensible pixels, so a zoomed label cannot ask for an absurd font.
constexpr float kMinPixels = 4;
constexpr float kMaxPixels = 512;

}  // namespace

CanvasPainter::CanvasPainter(Log& log) : log_(log) {}

CanvasPainter::~CanvasPainter() {
  // Only uploads are given back; baked ids never enter uploaded_.
  for (auto& [key, e] : uploaded_) fr_art_release(e.id);
}

bool CanvasPainter::Ready(const DrawList& picture) {
  // There is no early return on a miss: the queries are what ask for the pictures and fonts, so
  // the later ones must run too.
  bool ready = true;
  for (const DrawCommand& command : picture.commands) {
    if (const auto* s = std::get_if<SpriteDraw>(&command)) {
      if (!s->sprite) continue;
      const int id = BakedImages::IdOf(s->sprite);
      if (id >= 0 && !fr_art_settled(id)) ready = false;  // asked for at once
    } else if (const auto* t = std::get_if<TextDraw>(&command)) {
      if (!t->text.text.empty() && !fr_page_font_ready(int(t->text.font), t->text.bold ? 1 : 0))
        ready = false;
    }
  }
  return ready;
}

void CanvasPainter::BeginFrame(Color clear) {
  ++frame_;
  missing_ = 0;
  // An empty clip left from the last frame would otherwise hide this one's draws.
  clipEmpty_ = false;
  int w = 1;
  int h = 1;
  fr_page_screen_size(&w, &h);
  box_ = Letterbox::Fit(w, h);
  const Rect v = box_.Viewport();
  fr_canvas_begin(clear.r, clear.g, clear.b, v.x, v.y, v.w, v.h);
}

void CanvasPainter::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    clipEmpty_ = false;
    fr_canvas_clip(0, 0, 0, 0, 0);
    return;
  }
  // Edges rounded to the nearest pixel, so clips that share an edge share it on screen too.
  const Vec2 tl = box_.ToWindow({clip->x, clip->y});
  const Vec2 br = box_.ToWindow({clip->x + clip->w, clip->y + clip->h});
  const float left = std::round(tl.x);
  const float top = std::round(tl.y);
  // Taken between the rounded edges, not rounded by itself: edges 10.4 and 20.6 give 10 and 21, so
  // 11 wide, where rounding 10.2 would leave a gap before a neighbour starting at 21.
  const float w = std::round(br.x) - left;
  const float h = std::round(br.y) - top;
  // A thin clip can round away: 10.1 to 10.4 becomes 10 to 10.
  clipEmpty_ = clip->Empty() || w <= 0 || h <= 0;
  fr_canvas_clip(1, left, top, std::max(0.0f, w), std::max(0.0f, h));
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
  // The upload is told only width and height, so the pixel count has to match them; size_t keeps
  // the product from overflowing int.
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
    // For example 0xFF336699 becomes the bytes 33, 66, 99, FF.
    rgba[i * 4 + 0] = uint8_t(p >> 16);
    rgba[i * 4 + 1] = uint8_t(p >> 8);
    rgba[i * 4 + 2] = uint8_t(p);
    rgba[i * 4 + 3] = uint8_t(p >> 24);
  }
  const int id = fr_art_upload(rgba.data(), img.width, img.height);
  uploaded_[sprite.get()] = {sprite, id};
  return id;
}

void CanvasPainter::DrawSprite(const SpriteDraw& d) {
  if (clipEmpty_) return;
  const Vec2 tl = box_.ToWindow({d.dest.x, d.dest.y});
  const float dw = d.dest.w * box_.scale;
  const float dh = d.dest.h * box_.scale;
  const Vec2 c = box_.ToWindow(d.centre);
  if (!d.sprite) {
    fr_canvas_rect(tl.x, tl.y, dw, dh, c.x, c.y, d.angle, d.tint.r, d.tint.g, d.tint.b,
                   std::clamp(d.tint.a, 0.0f, 1.0f));
    return;
  }
  const int id = ImageId(d.sprite);
  if (id < 0) return;
  // The source is cut to the sprite by the draw pass; kept inside here all the same.
  const Rect whole{0, 0, float(d.sprite->image.width), float(d.sprite->image.height)};
  const Rect src = d.source.Empty() ? whole : Rect::Intersect(d.source, whole);
  if (src.Empty()) return;
  if (!fr_canvas_image(id, src.x, src.y, src.w, src.h, tl.x, tl.y, dw, dh, c.x, c.y, d.angle,
                       Byte(d.tint.r), Byte(d.tint.g), Byte(d.tint.b),
                       std::clamp(d.tint.a, 0.0f, 1.0f), d.flipX ? 1 : 0, d.flipY ? 1 : 0))
    ++missing_;
}

void CanvasPainter::DrawText(const TextDraw& d) {
  const Text& text = d.text;
  if (clipEmpty_ || text.text.empty()) return;
  const float sy = std::abs(d.scale.y) * box_.scale;
  const float sx = std::abs(d.scale.x) * box_.scale;
  // Written as a negation so that NaN is refused too; it also keeps sx / sy below from dividing by
  // zero.
  if (!(sy > 0 && sx > 0)) return;
  const float px = std::clamp(std::round(text.fontSize * sy), kMinPixels, kMaxPixels);
  // 0 stands for no limit, so a tiny limit is held at 1: a width of 0.3 pixels would otherwise
  // round to 0 and lift it.
  const float wrap = text.wrapWidth > 0 ? std::max(1.0f, std::round(text.wrapWidth * sx)) : 0;
  const float widest = text.maxWidth > 0 ? std::max(1.0f, std::round(text.maxWidth * sx)) : 0;
  const int align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
  const Vec2 c = box_.ToWindow(d.centre);
  fr_canvas_text(text.text.c_str(), int(text.font), text.bold ? 1 : 0, px, wrap, widest, align, c.x,
                 c.y, sx / sy, d.angle, text.color.r, text.color.g, text.color.b,
                 std::clamp(text.color.a, 0.0f, 1.0f));
}

void CanvasPainter::EndFrame() {
  fr_canvas_clip(0, 0, 0, 0, 0);
  fr_canvas_end();
  // Uploads of dead sprites would otherwise stay until their address came up again.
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
