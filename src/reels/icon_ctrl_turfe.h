#pragma once

#include <memory>
#include <vector>

#include "platform/app/sprite.h"
#include "reels/icon_ctrl.h"

namespace fr {

// The turf screen's cell: one image on the cell itself, a still picture at rest and an endless
// 8-frame loop while it wins. Each icon id has 9 sprites: the still at 0, the loop at 1 to 8.
class IconCtrlTurfe : public IconCtrl {
 public:
  Image* iconImage = nullptr;
  std::vector<std::vector<Sprite>> icons;
  int iconId = 0;

  void Init(const SlotCtrlConfig& conf) override;
  void SetIcon(int iconId, int frame, int subFrame) override;
  // Frame below 1: the still; frames 1, 2, 3, ... show loop entries 2, 3, ..., 8, 1, 2, ...
  void SetFrame(int frame, int subFrame) override;
  std::unique_ptr<Behaviour> Clone() const override;
};

}  // namespace fr
