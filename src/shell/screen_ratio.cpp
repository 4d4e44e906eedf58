#include "shell/screen_ratio.h"

#include "platform/app/geometry.h"
#include "platform/app/node.h"

namespace fr {

float ScreenRatio::Scale(int width, int height) const {
  // No size yet (or a nonsense one) would give infinity or NaN: keep the design scale.
  if (width <= 0 || height <= 0 || workWidth <= 0 || workHeight <= 0) return 1.0f;
  // Single precision, in this order, so the figures match the layouts tuned against them.
  const float ratio = float(width) / float(height) * float(workHeight) / float(workWidth);
  float s = ratio < scaleMax ? ratio : scaleMax;
  if (s < scaleMin) s = scaleMin;
  return s;
}

void ScreenRatio::Start() {
  GetNode().scale = {Scale(int(kDesignWidth), int(kDesignHeight)), 1.0f};
}

std::unique_ptr<Behaviour> ScreenRatio::Clone() const {
  auto copy = std::make_unique<ScreenRatio>();
  copy->workWidth = workWidth;
  copy->workHeight = workHeight;
  copy->scaleMin = scaleMin;
  copy->scaleMax = scaleMax;
  return copy;
}

}  // namespace fr
