/*
 * Replays a frame's recorded draw steps on a backend, skips frames whose picture equals the last
 * one drawn, and computes the disabled look of colours and pixels.
 */
#include "platform/app/renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/app.h"

namespace fr {

Color Greyed(Color c) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  auto mix = [luma](float v) {
    // Pure red has luma 0.299, so its red becomes (0.299 + 0.701 * 0.25) * 0.6 = 0.285 and its
    // green and blue 0.135.
    return (luma + (v - luma) * kGreyedSaturation) * kGreyedBrightness;
  };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

uint32_t Greyed(uint32_t argb) {
  const Color c = Greyed(Color::Hex(argb, true));
  auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (argb & 0xff000000u) | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

void DrawList::PlayOn(Renderer& renderer) const {
  renderer.BeginFrame(clear);
  for (const DrawCommand& command : commands) {
    if (const auto* sprite = std::get_if<SpriteDraw>(&command)) {
      renderer.DrawSprite(*sprite);
    } else if (const auto* text = std::get_if<TextDraw>(&command)) {
      renderer.DrawText(*text);
    } else if (const auto* clip = std::get_if<ClipDraw>(&command)) {
      renderer.SetClip(clip->rect);
    }
  }
  renderer.EndFrame();
}

bool RedrawOnChange::Draw(const App& app, Renderer& renderer) {
  DrawList now = app.Picture();
  if (valid_ && now == last_) {
    ++skipped_;
    return false;
  }
  now.PlayOn(renderer);
  // Stored only after PlayOn returns, so a draw that throws is not remembered as the picture
  // shown.
  last_ = std::move(now);
  valid_ = true;
  ++drawn_;
  return true;
}

}  // namespace fr
