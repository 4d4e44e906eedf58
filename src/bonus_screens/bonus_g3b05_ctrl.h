#pragma once

#include "bonus_screens/dice_ctrl.h"

namespace fr {

// The dice of bonus 5 on machine "G03": only the bonus display, which shows the bonus prize.
class BonusG3B05Ctrl : public DiceCtrl {
 protected:
  DiceVariant LoadVariant() override;
};

}  // namespace fr
