#pragma once

#include "bonus_screens/five_pick_ctrl.h"

namespace fr {

// The pumpkins of bonus 3 on machine "G03": every pumpkin flickers through its list (twice as fast
// as the cauldrons, on a shorter tick), the chosen one gets the burst of "ANB01" to "ANB37",
// which settles and stays; the multiples come with its last frame.
class BonusG3B03Ctrl : public FivePickCtrl {
 protected:
  FivePickVariant LoadVariant() override;
};

}  // namespace fr
