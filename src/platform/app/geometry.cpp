/*
 * Computes rectangle overlap and the uniform scale and centring of the design space in a window.
 */
#include "platform/app/geometry.h"

#include <algorithm>

namespace fr {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  if (a.Empty() || b.Empty()) return {};
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w);
  const float bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only touch along an edge count as not overlapping.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

Letterbox Letterbox::Fit(int windowW, int windowH) {
  Letterbox box;
  if (windowW <= 0 || windowH <= 0) return box;
  // The tighter axis decides: 1920 x 1200 gives min(1, 1.11) = 1, leaving bars of 60 pixels above
  // and below.
  box.scale = std::min(float(windowW) / kDesignWidth, float(windowH) / kDesignHeight);
  box.offsetX = (float(windowW) - kDesignWidth * box.scale) / 2;
  box.offsetY = (float(windowH) - kDesignHeight * box.scale) / 2;
  return box;
}

}  // namespace fr
