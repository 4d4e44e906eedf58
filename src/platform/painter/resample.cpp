#include "platform/painter/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fr {

namespace {

struct Tap {
  int from = 0;
  float weight = 0;
};

// For each of `to` new pixels along one axis, the old pixels it takes and their weights.
std::vector<std::vector<Tap>> Taps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
  const double step = double(from) / double(to);
  const double radius = std::max(1.0, step);
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) * step - 0.5;
    const int first = int(std::ceil(centre - radius));
    const int last = int(std::floor(centre + radius));
    double total = 0;
    std::vector<Tap>& list = taps[size_t(i)];
    for (int j = first; j <= last; ++j) {
      const double w = 1 - std::abs(j - centre) / radius;
      if (w <= 0) continue;
      list.push_back({std::clamp(j, 0, from - 1), float(w)});
      total += w;
    }
    if (list.empty()) list.push_back({std::clamp(int(std::lround(centre)), 0, from - 1), 1});
    else
      for (Tap& t : list) t.weight = float(t.weight / total);
  }
  return taps;
}

uint32_t Pack(const float* p) {
  const float a = p[3];
  if (!(a > 0.5f / 255)) return 0;
  auto byte = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  const float un = 1 / a;
  return byte(a * 255) << 24 | byte(p[0] * un) << 16 | byte(p[1] * un) << 8 | byte(p[2] * un);
}

}  // namespace

PixelImage Resampled(const PixelImage& image, int width, int height, bool flipX, bool flipY) {
  PixelImage out(std::max(1, width), std::max(1, height));
  const int sw = image.width;
  const int sh = image.height;
  if (sw <= 0 || sh <= 0 || image.pixels.size() != size_t(sw) * size_t(sh)) return out;
  const int dw = out.width;
  const int dh = out.height;
  auto place = [&](int x, int y) -> uint32_t& {
    return out.At(flipX ? dw - 1 - x : x, flipY ? dh - 1 - y : y);
  };
  if (dw == sw && dh == sh) {
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) place(x, y) = image.At(x, y);
    return out;
  }
  // Across first, into premultiplied floats, one old row at a time; then down.
  const auto across = Taps(sw, dw);
  const auto down = Taps(sh, dh);
  std::vector<float> rows(size_t(sh) * size_t(dw) * 4);
  std::vector<float> line(size_t(sw) * 4);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      const uint32_t p = image.At(x, y);
      const float a = float(p >> 24) / 255;
      float* l = &line[size_t(x) * 4];
      l[0] = float((p >> 16) & 0xff) * a;
      l[1] = float((p >> 8) & 0xff) * a;
      l[2] = float(p & 0xff) * a;
      l[3] = a;
    }
    float* row = &rows[size_t(y) * size_t(dw) * 4];
    for (int x = 0; x < dw; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (const Tap& t : across[size_t(x)]) {
        const float* l = &line[size_t(t.from) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += l[c] * t.weight;
      }
      std::copy(sum, sum + 4, row + size_t(x) * 4);
    }
  }
  std::vector<float> sum(size_t(dw) * 4);
  for (int y = 0; y < dh; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (const Tap& t : down[size_t(y)]) {
      const float* row = &rows[size_t(t.from) * size_t(dw) * 4];
      for (size_t k = 0; k < sum.size(); ++k) sum[k] += row[k] * t.weight;
    }
    for (int x = 0; x < dw; ++x) place(x, y) = Pack(&sum[size_t(x) * 4]);
  }
  return out;
}

}  // namespace fr
