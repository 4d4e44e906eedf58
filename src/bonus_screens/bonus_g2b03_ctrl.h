#pragma once

#include "bonus_screens/five_pick_ctrl.h"

namespace fr {

// The golden frogs of bonus 3 on machine "G02" (the list "_AN2"), which bonus 2's end box
// leads into: as the frogs of bonus 2, with five multiples and no end box, and a longer delay.
class BonusG2B03Ctrl : public FivePickCtrl {
 protected:
  FivePickVariant LoadVariant() override;
};

}  // namespace fr
