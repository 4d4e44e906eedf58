#include "bonus_screens/bonus_g3b03_ctrl.h"

#include "platform/log.h"

namespace fr {

FivePickVariant BonusG3B03Ctrl::LoadVariant() {
  FivePickVariant v{.bonus = 3,
                    .names = "PUMPKIN|ABÓBORA|CALABAZA",
                    .tick = 0.035f,
                    .endDelay = 3.9f,
                    .cycleDivisor = 2,
                    // The burst reveals on its last frame and keeps it.
                    .prizeRun = {.revealBeforeEnd = 1, .pastEnd = true, .hideAtEnd = false},
                    .otherTextDy = 190};
  if (!resources || !resources->game03) {
    GetLog().Write("Five-item pick G03: no game-3 sprites");
    return v;
  }
  resources->game03->LoadBonus03();  // once; later calls find the record
  v.icons = resources->game03->bonus03->icons;
  v.overlay = resources->game03->bonus03->bobble;
  return v;
}

}  // namespace fr
