/*
 * Draws a cell as one image whose sprite is looked up by icon id and frame. Init supplies the
 * sprite table and the image, and SetIcon remembers the id for the SetFrame calls that follow.
 */
#include "reels/icon_ctrl_turfe.h"

#include <string>

#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "platform/log.h"

namespace fr {

void IconCtrlTurfe::Init(const SlotCtrlConfig& conf) {
  icons = conf.icons2D;
  iconImage = GetNode().GetImage();
  if (!iconImage) GetLog().Write("Missing image: " + GetNode().Path());
}

void IconCtrlTurfe::SetIcon(int id, int frame, int subFrame) {
  iconId = id;
  SetFrame(frame, subFrame);
}

void IconCtrlTurfe::SetFrame(int frame, int /*subFrame*/) {
  if (!iconImage) return;
  // The mask keeps the loop within entries 1 to 8: frame 7 gives 7 + 1 = 8 and frame 8 gives 0 + 1
  // = 1.
  const int k = frame < 1 ? 0 : (frame & 7) + 1;
  if (iconId >= 0 && iconId < int(icons.size()) && k < int(icons[size_t(iconId)].size())) {
    iconImage->sprite = icons[size_t(iconId)][size_t(k)];
  } else {
    // Short sprite lists in the configuration: an empty cell rather than a stale picture.
    iconImage->sprite = nullptr;
    GetLog().Write("No sprite " + std::to_string(k) + " for icon " + std::to_string(iconId) + ": " +
                   GetNode().Path());
  }
}

std::unique_ptr<Behaviour> IconCtrlTurfe::Clone() const {
  return std::make_unique<IconCtrlTurfe>();
}

}  // namespace fr
