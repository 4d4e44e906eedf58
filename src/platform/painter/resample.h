#pragma once

#include "platform/app/sprite.h"
#include "platform/painter/damage.h"

namespace fr {

// A picture made again at another size, mirrored as asked: each new pixel averages the old ones
// it covers (a tent filter as wide as the step when shrinking, plain bilinear when growing), with
// the colours weighted by their alpha so see-through pixels leave no dark fringe. The same size
// unmirrored gives the picture back unchanged.
PixelImage Resampled(const PixelImage& image, int width, int height, bool flipX = false,
                     bool flipY = false);

// The largest rectangle of the picture whose pixels are all fully opaque (empty when none is):
// what a blended copy can copy instead, blending only around it.
PixelRect OpaqueCore(const PixelImage& image);

}  // namespace fr
