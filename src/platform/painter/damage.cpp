/*
 * Finds which entries of two ordered lists differ, and turns rectangles into a few that cover
 * them. Diff knows the entries only through its callback and returns indices; a caller maps those
 * to rectangles and hands them to MergeDamage, which builds on Union and Area. No state is kept
 * between calls. Rectangles are half-open: x + w is the first column outside.
 */
#include "platform/painter/damage.h"

#include <algorithm>
#include <limits>

namespace fr {

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
  // An empty side is ignored, or its x and y would stretch the box to a place it does not cover.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w);
  const int y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that merely share an edge end here too: x 0, w 4 and x 4, w 4 give x0 = x1 = 4.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Unmatched Diff(size_t countBefore, size_t countAfter,
               const std::function<bool(size_t, size_t)>& same, size_t lookAhead) {
  Unmatched out;
  size_t i = 0;
  size_t j = 0;
  while (i < countBefore && j < countAfter) {
    if (same(i, j)) {
      ++i;
      ++j;
      continue;
    }
    // The nearest pair that lines up again: fewest draws skipped on both sides together.
    bool found = false;
    size_t skipBefore = 0;
    size_t skipAfter = 0;
    // Going up by the total k makes the first hit the nearest; on a tie, skipping more of the
    // after side wins. From A B C to A X B C, k = 1 with di = 0 pairs B with B, so just index 1 of
    // after is reported.
    for (size_t k = 1; k <= lookAhead && !found; ++k) {
      for (size_t di = 0; di <= k; ++di) {
        const size_t dj = k - di;
        // Not a break: a larger di means a smaller dj, which may be in range again.
        if (i + di >= countBefore || j + dj >= countAfter) continue;
        if (same(i + di, j + dj)) {
          found = true;
          skipBefore = di;
          skipAfter = dj;
          break;
        }
      }
    }
    if (!found) break;
    for (size_t n = 0; n < skipBefore; ++n) out.before.push_back(i + n);
    for (size_t n = 0; n < skipAfter; ++n) out.after.push_back(j + n);
    i += skipBefore;
    j += skipAfter;
  }
  for (; i < countBefore; ++i) out.before.push_back(i);
  for (; j < countAfter; ++j) out.after.push_back(j);
  return out;
}

namespace {
bool Touch(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

std::vector<PixelRect> MergeDamage(std::vector<PixelRect> rects, size_t maxRects) {
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  // Joining two can make the union touch a third: repeat until nothing touches.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t a = 0; a < rects.size() && !joined; ++a)
      for (size_t b = a + 1; b < rects.size() && !joined; ++b)
        if (Touch(rects[a], rects[b])) {
          rects[a] = PixelRect::Union(rects[a], rects[b]);
          // As b > a, erasing leaves rects[a] in place; the scan then restarts because the indices
          // have shifted.
          rects.erase(rects.begin() + long(b));
          joined = true;
        }
  }
  // With a limit of 0 the loop would reach a single rectangle and still look for a second.
  maxRects = std::max<size_t>(1, maxRects);
  while (rects.size() > maxRects) {
    size_t bestA = 0;
    size_t bestB = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        // Two 10 by 10 squares with a gap of 10 between them grow by 300 - 200 = 100. A union made
        // here can overlap a third rectangle, so growth may be negative and the result may still
        // hold overlaps.
        const long long growth =
            PixelRect::Union(rects[a], rects[b]).Area() - rects[a].Area() - rects[b].Area();
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestA = a;
          bestB = b;
        }
      }
    rects[bestA] = PixelRect::Union(rects[bestA], rects[bestB]);
    rects.erase(rects.begin() + long(bestB));
  }
  return rects;
}

}  // namespace fr
