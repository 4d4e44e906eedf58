#pragma once

#include "bonus_screens/five_pick_ctrl.h"

namespace fr {

// The cauldrons of bonus 2 on machine "G03": every cauldron bubbles through its list, the chosen
// one gets the puff of "AN01" to "AN09" over it; the chosen multiple stays high, the others drop
// onto their cauldrons. One cauldron hides the end box, which leads into bonus 3.
class BonusG3B02Ctrl : public FivePickCtrl {
 protected:
  FivePickVariant LoadVariant() override;
};

}  // namespace fr
