#include "bonus_screens/bonus_g3b05_ctrl.h"

#include "platform/log.h"

namespace fr {

DiceVariant BonusG3B05Ctrl::LoadVariant() {
  DiceVariant v{.fullDisplay = false};
  if (!resources || !resources->game03) {
    GetLog().Write("Dice G03: no game-3 sprites");
    return v;
  }
  resources->game03->LoadBonus05();  // once; later calls find the record
  v.dices = resources->game03->bonus05->dices;
  return v;
}

}  // namespace fr
