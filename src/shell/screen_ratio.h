#pragma once

#include <memory>

#include "platform/app/behaviour.h"

namespace fr {

// Stretches or narrows its node horizontally, once when it starts, so that a group laid out for
// the work area fits the width of the screen it is shown on. The height is left alone.
//
// The platform already fits the 1920 x 1080 design space into any window (letterboxed, nothing
// drawn beyond it), so the screen a group is shown on is always the design space, whatever the
// window: a group laid out for it keeps scale 1 instead of being fitted a second time (which
// would push a wide window's layout off the sides of the letterbox). Only a group laid out for
// another work area is stretched, to the design space's width.
class ScreenRatio : public Behaviour {
 public:
  int workWidth = 1920;
  int workHeight = 1080;
  float scaleMin = 0.64f;
  float scaleMax = 1.33f;

  // The horizontal scale for a screen of width x height pixels: the screen's aspect over the
  // design's, held between scaleMin and scaleMax. A screen without a size gets 1.
  float Scale(int width, int height) const;

  void Start() override;
  std::unique_ptr<Behaviour> Clone() const override;
};

}  // namespace fr
