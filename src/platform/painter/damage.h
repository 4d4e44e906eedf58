#pragma once

// Redrawing only what changed: which draws of a frame differ from the last frame's, and the few
// rectangles of the picture that must be drawn again. Plain index and pixel arithmetic, no SDL.

#include <cstddef>
#include <functional>
#include <vector>

namespace fr {

// A rectangle of whole output pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  long long Area() const { return Empty() ? 0 : (long long)w * h; }
  bool Overlaps(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool Contains(const PixelRect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
  }
  static PixelRect Union(const PixelRect& a, const PixelRect& b);
  static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The draws of two frames lined up in order: indices of `before` (0 to countBefore - 1) and of
// `after` that have no equal partner on the other side. Equal draws are matched in order; past a
// difference the two lists are lined up again at the nearest pair that is the same, looking at
// most `lookAhead` draws ahead on both sides together (past that, the rest counts as changed).
struct Unmatched {
  std::vector<size_t> before;
  std::vector<size_t> after;
};
Unmatched Diff(size_t countBefore, size_t countAfter,
               const std::function<bool(size_t before, size_t after)>& same, size_t lookAhead = 48);

// Overlapping or touching rectangles joined, then joined pairwise (the pair whose union adds the
// least area first) until at most maxRects are left. Empty ones are dropped.
std::vector<PixelRect> MergeDamage(std::vector<PixelRect> rects, size_t maxRects);

}  // namespace fr
