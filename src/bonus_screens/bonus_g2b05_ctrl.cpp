#include "bonus_screens/bonus_g2b05_ctrl.h"

#include "platform/log.h"

namespace fr {

DiceVariant BonusG2B05Ctrl::LoadVariant() {
  DiceVariant v{.fullDisplay = true};
  if (!resources || !resources->game02) {
    GetLog().Write("Dice G02: no game-2 sprites");
    return v;
  }
  resources->game02->LoadBonus05();  // once; later calls find the record
  v.dices = resources->game02->bonus05->dices;
  return v;
}

}  // namespace fr
