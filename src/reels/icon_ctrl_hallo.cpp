/*
 * Takes the pulse from the configured scale list, which Init copies; where the list lacks the
 * needed entry, ScaleFor returns nothing and the cell keeps its present scale.
 */
#include "reels/icon_ctrl_hallo.h"

namespace fr {

void IconCtrlHallo::Init(const SlotCtrlConfig& conf) {
  IconCtrlBlink::Init(conf);
  iconScale = conf.iconScale;
}

std::optional<float> IconCtrlHallo::ScaleFor(int frame) const {
  if (iconScale.empty()) return std::nullopt;
  if (frame == 0) return 1.0f;
  const size_t entry = frame % 2 != 0 ? 0 : 1;
  if (entry >= iconScale.size()) return std::nullopt;
  return iconScale[entry];
}

std::unique_ptr<Behaviour> IconCtrlHallo::Clone() const {
  return std::make_unique<IconCtrlHallo>();
}

}  // namespace fr
