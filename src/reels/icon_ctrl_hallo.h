#pragma once

#include <memory>
#include <vector>

#include "reels/icon_ctrl_blink.h"

namespace fr {

// A cell whose pulse comes from the configuration's iconScale (entry 0 on odd frames, entry 1 on
// even ones, 1 at rest); without that list it never changes scale.
class IconCtrlHallo : public IconCtrlBlink {
 public:
  std::vector<float> iconScale;

  void Init(const SlotCtrlConfig& conf) override;
  std::unique_ptr<Behaviour> Clone() const override;

 protected:
  std::optional<float> ScaleFor(int frame) const override;
};

}  // namespace fr
