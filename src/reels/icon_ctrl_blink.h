#pragma once

#include <optional>
#include <vector>

#include "platform/app/sprite.h"
#include "reels/icon_ctrl.h"

namespace fr {

// A cell with a highlight back (the image on the cell's own node) behind its symbol (the image on
// child 0). While the cell wins, the back blinks between two sprites and the cell may pulse in
// scale; the symbol is a child, so the scale takes back and symbol together. The kinds differ
// only in the scale they give each frame (ScaleFor).
class IconCtrlBlink : public IconCtrl {
 public:
  Image* back = nullptr;
  Image* icon = nullptr;
  std::vector<Sprite> icons;
  std::vector<Sprite> backBlink;

  void Init(const SlotCtrlConfig& conf) override;
  void SetIcon(int iconId, int frame, int subFrame) override;
  // Frame 0: back invisible. Odd frames show blink back 0, even ones back 1 (when the backs are
  // given), each at full colour. The scale follows the kind.
  void SetFrame(int frame, int subFrame) override;

 protected:
  // The cell's scale (x and y) for a frame, or nothing to leave it as it is.
  virtual std::optional<float> ScaleFor(int frame) const = 0;
};

}  // namespace fr
