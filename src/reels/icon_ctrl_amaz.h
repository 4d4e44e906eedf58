#pragma once

#include <memory>

#include "reels/icon_ctrl_blink.h"

namespace fr {

// A cell that rests at scale 0.95 and pulses to 1.026 on odd frames.
class IconCtrlAmaz : public IconCtrlBlink {
 public:
  static constexpr float SCALE_REST = 0.95f;
  static constexpr float SCALE_PULSE = 1.026f;

  bool center = false;  // scene data; nothing reads it

  std::unique_ptr<Behaviour> Clone() const override;

 protected:
  std::optional<float> ScaleFor(int frame) const override;
};

}  // namespace fr
