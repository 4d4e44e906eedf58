/*
 * Makes a cell stand out by shrinking its node and blanking its image.
 */
#include "reels/icon_ctrl.h"

#include "platform/app/node.h"
#include "platform/app/widgets.h"

namespace fr {

void IconCtrl::TestIcon(Node& trans, Image& back) {
  trans.scale = {0.2f, 0.2f};
  back.sprite = nullptr;
}

}  // namespace fr
