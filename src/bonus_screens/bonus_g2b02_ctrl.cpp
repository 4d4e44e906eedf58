/*
 * Describes bonus 2 to the five-item pick it derives from: names, timings, text offsets and icons.
 */
#include "bonus_screens/bonus_g2b02_ctrl.h"

#include "platform/log.h"

namespace fr {

FivePickVariant BonusG2B02Ctrl::LoadVariant() {
  FivePickVariant v{.bonus = 2,
                    .names = "FROG|SAPO|RANA",
                    .tick = 0.05f,
                    .endDelay = 3.5f,
                    .hideLabels = true,
                    .chosenTextDy = -185,
                    .chosenEndDy = -185};
  // Without sprites the variant still goes back with its timings and names, just without icons
  // from the record.
  if (!resources || !resources->game02) {
    GetLog().Write("Five-item pick G02: no game-2 sprites");
    return v;
  }
  resources->game02->LoadBonus02();  // once; later calls find the record
  v.icons = resources->game02->bonus02->icons1;
  return v;
}

}  // namespace fr
