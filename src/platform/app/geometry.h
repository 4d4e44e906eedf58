#pragma once

#include <cstdint>

namespace fr {

// Positions and sizes are in design pixels: the screen is a 1920 x 1080 design space, x to the
// right and y down from its top-left corner, letterboxed into the real window.
constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1080.0f;

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  // No area: nothing fits in it (also when w or h is negative or NaN).
  bool Empty() const { return !(w > 0 && h > 0); }
  // The part both cover; an empty rectangle when they do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b);
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Colour with components from 0 to 1, straight alpha.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // From 0xRRGGBB with full alpha, or 0xAARRGGBB when hasAlpha.
  static constexpr Color Hex(uint32_t rgb, bool hasAlpha = false) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
            float(rgb & 0xff) / 255.0f, hasAlpha ? float(rgb >> 24) / 255.0f : 1.0f};
  }
};

// Where the design space sits in a window of windowW x windowH pixels: scaled uniformly to fit,
// centred, with bars on the two sides that are left over.
struct Letterbox {
  float scale = 1;
  float offsetX = 0;
  float offsetY = 0;

  static Letterbox Fit(int windowW, int windowH);
  Vec2 ToDesign(Vec2 windowPixel) const {
    return {(windowPixel.x - offsetX) / scale, (windowPixel.y - offsetY) / scale};
  }
  Vec2 ToWindow(Vec2 design) const {
    return {design.x * scale + offsetX, design.y * scale + offsetY};
  }
  // The window rectangle that shows the design space.
  Rect Viewport() const { return {offsetX, offsetY, kDesignWidth * scale, kDesignHeight * scale}; }
  // The whole window of windowW x windowH pixels in design space, bars included.
  Rect WindowArea(int windowW, int windowH) const {
    return {-offsetX / scale, -offsetY / scale, float(windowW) / scale, float(windowH) / scale};
  }
};

}  // namespace fr
