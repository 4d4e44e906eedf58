// Where a screen's pictures are drawn, in design space, for the layout checks of the bonus
// screens: everything above the button panel, inside the design width, items apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/node.h"

namespace fr::test {

struct Box {
  std::string path;
  Rect r;
};

inline Rect DrawnRect(const Node& node, const Image& img) {
  const WorldTransform w = node.World();
  const Vec2 size = img.DrawSize();
  const Vec2 pivot = img.Pivot();
  const float width = size.x * w.scale.x, height = size.y * w.scale.y;
  return {w.position.x - pivot.x * width, w.position.y - pivot.y * height, width, height};
}

// The drawn rectangle of the node's image and, with `below`, of every image under it (shown or
// not).
inline void Rects(const Node& node, std::vector<Box>& out, bool below = true) {
  if (const Image* img = node.GetImage()) out.push_back({node.Path(), DrawnRect(node, *img)});
  if (below)
    for (const auto& c : node.Children()) Rects(*c, out);
}

// The drawn rectangle of every image at and under `node` that is shown, but under `parked`
// (kept off the screen while it has nothing to show).
inline void ShownRects(const Node& node, std::vector<Box>& out, const Node* parked) {
  if (!node.ActiveSelf() || &node == parked) return;
  if (const Image* img = node.GetImage()) out.push_back({node.Path(), DrawnRect(node, *img)});
  for (const auto& c : node.Children()) ShownRects(*c, out, parked);
}

inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each box above the panel (which starts at 945), inside the design width.
inline void ExpectAbovePanel(const std::vector<Box>& rects) {
  ASSERT_FALSE(rects.empty());
  for (const Box& b : rects) {
    EXPECT_GE(b.r.x, -0.5f) << b.path;
    EXPECT_GE(b.r.y, -0.5f) << b.path;
    EXPECT_LE(b.r.x + b.r.w, 1920.5f) << b.path;
    EXPECT_LE(b.r.y + b.r.h, 945.5f) << b.path;
  }
}

// Every picture of the screen, shown or not.
inline void ExpectAbovePanel(const Node& screen) {
  std::vector<Box> rects;
  Rects(screen, rects);
  ExpectAbovePanel(rects);
}

// The pictures shown now.
inline void ExpectShownAbovePanel(const Node& screen, const Node* parked = nullptr) {
  std::vector<Box> rects;
  for (const auto& c : screen.Children()) ShownRects(*c, rects, parked);
  ExpectAbovePanel(rects);
}

// Pictures of a test go here when FIVEREELS_SHOT_DIR is set.
inline std::string ShotDir() {
  const char* dir = std::getenv("FIVEREELS_SHOT_DIR");
  return dir ? dir : "";
}

}  // namespace fr::test
