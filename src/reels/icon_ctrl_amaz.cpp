/*
 * Supplies the pulse scale by frame parity; a clone carries over only center, so it needs its own
 * Init.
 */
#include "reels/icon_ctrl_amaz.h"

namespace fr {

std::optional<float> IconCtrlAmaz::ScaleFor(int frame) const {
  return frame % 2 != 0 ? SCALE_PULSE : SCALE_REST;
}

std::unique_ptr<Behaviour> IconCtrlAmaz::Clone() const {
  auto copy = std::make_unique<IconCtrlAmaz>();
  copy->center = center;
  return copy;
}

}  // namespace fr
