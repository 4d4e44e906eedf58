#include "bonus_screens/bonus_g2b03_ctrl.h"

#include "platform/log.h"

namespace fr {

FivePickVariant BonusG2B03Ctrl::LoadVariant() {
  FivePickVariant v{
      .bonus = 3, .names = "FROG|SAPO|RANA", .tick = 0.05f, .endDelay = 3.9f, .chosenTextDy = -185};
  if (!resources || !resources->game02) {
    GetLog().Write("Five-item pick G02: no game-2 sprites");
    return v;
  }
  resources->game02->LoadBonus02();  // bonus 3 shows the second frogs of the bonus-2 record
  v.icons = resources->game02->bonus02->icons2;
  return v;
}

}  // namespace fr
