/*
 * Scales and mirrors pictures, and finds the largest fully opaque rectangle in one. Resampled gets
 * a weight table for each axis from Taps, filters across and then down in premultiplied floats,
 * and lets Pack turn each sum back into a pixel with alpha in the top byte and unweighted colours.
 * OpaqueCore is independent of that and needs one pass over the rows. Both check the pixel count
 * against the size before reading.
 */
#include "platform/painter/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fr {

namespace {

// For each new pixel along one axis: the first old pixel it takes and the weights of the `taps`
// old pixels from there (the edge pixel repeated where the filter reaches past the picture).
struct Axis {
  // The same for each new pixel, so it is also the stride of weights and index.
  int taps = 0;
  std::vector<int> first;
  std::vector<float> weights;  // taps per new pixel
  std::vector<int> index;      // the old pixel of each weight, edges repeated
};

// Both sizes must be at least 1: to is a divisor, and the clamp needs from - 1 >= 0. From 4 to 2,
// step and radius are 2 and taps is 5; new pixel 0 has its centre at 0.5 and first = -1, giving
// weights 0.125, 0.375, 0.375, 0.125, 0 on old pixels 0, 0, 1, 2, 3.
Axis Taps(int from, int to) {
  Axis axis;
  const double step = double(from) / double(to);
  // Never below 1, so that when growing the tent still reaches the old pixels on either side of
  // the centre.
  const double radius = std::max(1.0, step);
  axis.taps = int(std::ceil(2 * radius)) + 1;
  axis.first.resize(size_t(to));
  axis.weights.assign(size_t(to) * size_t(axis.taps), 0.0f);
  axis.index.assign(size_t(to) * size_t(axis.taps), 0);
  for (int i = 0; i < to; ++i) {
    // Pixel centres lie at half positions; taking off 0.5 gives a scale on which old pixel n sits
    // at n.
    const double centre = (i + 0.5) * step - 0.5;
    const int first = int(std::ceil(centre - radius));
    double total = 0;
    float* w = &axis.weights[size_t(i) * size_t(axis.taps)];
    int* at = &axis.index[size_t(i) * size_t(axis.taps)];
    for (int k = 0; k < axis.taps; ++k) {
      const double d = 1 - std::abs(first + k - centre) / radius;
      w[k] = d > 0 ? float(d) : 0.0f;
      at[k] = std::clamp(first + k, 0, from - 1);
      total += w[k];
    }
    if (total > 0) {
      // The weights must add up to 1, or a flat colour would change in brightness.
      for (int k = 0; k < axis.taps; ++k) w[k] = float(w[k] / total);
    } else {
      w[0] = 1;
      at[0] = std::clamp(int(std::lround(centre)), 0, from - 1);
    }
    axis.first[size_t(i)] = first;
  }
  return axis;
}

// Limited before the cast, since converting a float outside the range of uint32_t is undefined.
inline uint32_t RoundToByte(float v) {
  return v <= 0 ? 0u : v >= 255 ? 255u : uint32_t(v + 0.5f);
}

inline uint32_t Pack(const float* p) {
  const float a = p[3];
  // An alpha that would round to 0 gives an empty pixel before the division by it; the negated
  // test catches NaN as well.
  if (!(a * 255 >= 0.5f)) return 0;
  const float un = 1 / a;
  return RoundToByte(a * 255) << 24 | RoundToByte(p[0] * un) << 16 | RoundToByte(p[1] * un) << 8 |
         RoundToByte(p[2] * un);
}

}  // namespace

PixelImage Resampled(const PixelImage& image, int width, int height, bool flipX, bool flipY) {
  PixelImage out(std::max(1, width), std::max(1, height));
  const int sw = image.width;
  const int sh = image.height;
  if (sw <= 0 || sh <= 0 || image.pixels.size() != size_t(sw) * size_t(sh)) return out;
  const int dw = out.width;
  const int dh = out.height;
  // Mirroring only changes where a pixel is written, so the weights are the same for every flip.
  auto place = [&](int x, int y) -> uint32_t& {
    return out.At(flipX ? dw - 1 - x : x, flipY ? dh - 1 - y : y);
  };
  // At the same size pixels are just moved, so they stay exact even when mirrored.
  if (dw == sw && dh == sh) {
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) place(x, y) = image.At(x, y);
    return out;
  }
  // Across first, into premultiplied floats, one old row at a time; then down.
  const Axis across = Taps(sw, dw);
  const Axis down = Taps(sh, dh);
  std::vector<float> rows(size_t(sh) * size_t(dw) * 4);
  std::vector<float> line(size_t(sw) * 4);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* src = &image.pixels[size_t(y) * size_t(sw)];
    for (int x = 0; x < sw; ++x) {
      const uint32_t p = src[x];
      // Alpha runs from 0 to 1, the colours from 0 to 255 times alpha: 0x80ff0000 becomes red 128
      // and alpha 0.502, and Pack divides back to 255.
      const float a = float(p >> 24) * (1.0f / 255);
      float* l = &line[size_t(x) * 4];
      l[0] = float((p >> 16) & 0xff) * a;
      l[1] = float((p >> 8) & 0xff) * a;
      l[2] = float(p & 0xff) * a;
      l[3] = a;
    }
    float* row = &rows[size_t(y) * size_t(dw) * 4];
    for (int x = 0; x < dw; ++x) {
      const float* w = &across.weights[size_t(x) * size_t(across.taps)];
      const int* at = &across.index[size_t(x) * size_t(across.taps)];
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < across.taps; ++k) {
        const float* l = &line[size_t(at[k]) * 4];
        r += l[0] * w[k];
        g += l[1] * w[k];
        b += l[2] * w[k];
        a += l[3] * w[k];
      }
      float* o = row + size_t(x) * 4;
      o[0] = r;
      o[1] = g;
      o[2] = b;
      o[3] = a;
    }
  }
  std::vector<float> sum(size_t(dw) * 4);
  const size_t stride = size_t(dw) * 4;
  for (int y = 0; y < dh; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const float* w = &down.weights[size_t(y) * size_t(down.taps)];
    const int* at = &down.index[size_t(y) * size_t(down.taps)];
    for (int k = 0; k < down.taps; ++k) {
      // A weight of 0 adds nothing, so a pass over the whole row is saved.
      if (w[k] == 0) continue;
      const float* row = &rows[size_t(at[k]) * stride];
      const float wk = w[k];
      for (size_t i = 0; i < stride; ++i) sum[i] += row[i] * wk;
    }
    for (int x = 0; x < dw; ++x) place(x, y) = Pack(&sum[size_t(x) * 4]);
  }
  return out;
}

PixelRect OpaqueCore(const PixelImage& image) {
  const int w = image.width;
  const int h = image.height;
  if (w <= 0 || h <= 0 || image.pixels.size() != size_t(w) * size_t(h)) return {};
  // Row by row, the run of opaque pixels ending in each column is a histogram; its largest
  // rectangle, over all rows, is the answer.
  std::vector<int> run(size_t(w) + 1, 0);  // one more column of 0 closes every bar
  // Columns whose runs strictly increase from bottom to top. A column is popped at the first x
  // whose run is no higher, so its bar ends at x - 1 and starts just after the column now on top.
  std::vector<int> stack;
  stack.reserve(size_t(w) + 1);
  PixelRect best;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = &image.pixels[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) run[size_t(x)] = (row[x] >> 24) == 0xffu ? run[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      // Runs 2 3 3 1: at x = 2 the first 3 is popped with width 1, and at x = 3 the second reaches
      // back to column 1, giving 2 by 3. Equal bars may be popped early because the last of them
      // gets the full width.
      while (!stack.empty() && run[size_t(stack.back())] >= run[size_t(x)]) {
        const int height = run[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const PixelRect r{left, y - height + 1, x - left, height};
        // Strictly larger, so the first of equal rectangles stays and a bar of height 0 never
        // replaces the empty start value.
        if (r.Area() > best.Area()) best = r;
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace fr
