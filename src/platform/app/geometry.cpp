#include "platform/app/geometry.h"

#include <algorithm>

namespace fr {

Letterbox Letterbox::Fit(int windowW, int windowH) {
  Letterbox box;
  if (windowW <= 0 || windowH <= 0) return box;
  box.scale = std::min(float(windowW) / kDesignWidth, float(windowH) / kDesignHeight);
  box.offsetX = (float(windowW) - kDesignWidth * box.scale) / 2;
  box.offsetY = (float(windowH) - kDesignHeight * box.scale) / 2;
  return box;
}

}  // namespace fr
