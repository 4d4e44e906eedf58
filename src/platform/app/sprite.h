#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fr {

// An image in memory: width x height pixels, row by row from the top, each pixel 0xAARRGGBB
// with straight (not premultiplied) alpha.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  PixelImage() = default;
  PixelImage(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// One named picture that image widgets show. Immutable once made; shared by every widget and
// holder that uses it. The backend uploads it to the screen the first time it is drawn.
struct SpriteData {
  std::string name;
  PixelImage image;
  // Point of the picture that sits on the widget's position, as a fraction of its size from the
  // top-left corner (0.5, 0.5 is the centre).
  float pivotX = 0.5f;
  float pivotY = 0.5f;
};
using Sprite = std::shared_ptr<const SpriteData>;

}  // namespace fr
