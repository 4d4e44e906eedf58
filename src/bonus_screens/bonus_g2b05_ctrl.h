#pragma once

#include "bonus_screens/dice_ctrl.h"

namespace fr {

// The dice of bonus 5 on machine "G02": the credit and bonus displays and the instruction line;
// on a machine that multiplies the line win, the bonus display starts at the line win and ends
// on the multiplied win.
class BonusG2B05Ctrl : public DiceCtrl {
 protected:
  DiceVariant LoadVariant() override;
};

}  // namespace fr
