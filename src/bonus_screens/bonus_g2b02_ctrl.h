#pragma once

#include "bonus_screens/five_pick_ctrl.h"

namespace fr {

// The frogs of bonus 2 on machine "G02": the items blink while the player chooses, the chosen
// frog plays the whole of "_AN1"; the multiples show on the frogs, the chosen one raised above
// the others. One frog hides the end box, which leads into bonus 3.
class BonusG2B02Ctrl : public FivePickCtrl {
 protected:
  FivePickVariant LoadVariant() override;
};

}  // namespace fr
