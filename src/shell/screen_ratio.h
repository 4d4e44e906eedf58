#pragma once

#include <memory>

#include "platform/app/behaviour.h"

namespace fr {

// Stretches or narrows its node horizontally, once when it starts, so that a group laid out for
// the design work area fits the width of the actual screen. The height is left alone.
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
