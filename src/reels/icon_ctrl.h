#pragma once

#include "platform/app/behaviour.h"
#include "reels/slot_ctrl_config.h"

namespace fr {

class Image;
class Node;

// One cell of the reel view: shows a symbol and, while it belongs to a winning line, an
// animation. The reel view drives every cell through this interface; the kinds differ in look.
class IconCtrl : public Behaviour {
 public:
  // Takes what the kind needs from the configuration and finds its widgets.
  virtual void Init(const SlotCtrlConfig& conf) = 0;
  // Shows symbol iconId, then applies frame.
  virtual void SetIcon(int iconId, int frame, int subFrame) = 0;
  // Shows animation frame `frame` of the current symbol; frame 0 is the resting look.
  virtual void SetFrame(int frame, int subFrame) = 0;

 protected:
  // A debugging aid kept from the design: shrinks trans to 0.2 and clears back's sprite.
  void TestIcon(Node& trans, Image& back);
};

}  // namespace fr
