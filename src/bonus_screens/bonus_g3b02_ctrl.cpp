#include "bonus_screens/bonus_g3b02_ctrl.h"

#include "platform/log.h"

namespace fr {

FivePickVariant BonusG3B02Ctrl::LoadVariant() {
  FivePickVariant v{.bonus = 2,
                    .names = "CAULDRON|CALDEIRÃO|CALDERA",
                    .tick = 0.05f,
                    .endDelay = 3.5f,
                    .cycleDivisor = 4,
                    // The puff stays on its last frame over a prize and vanishes from the end box.
                    .prizeRun = {.revealBeforeEnd = 2, .pastEnd = false, .hideAtEnd = false},
                    .endRun = {.revealBeforeEnd = 1, .pastEnd = true, .hideAtEnd = true},
                    .otherTextDy = 154,
                    .otherEndDy = 60};
  if (!resources || !resources->game03) {
    GetLog().Write("Five-item pick G03: no game-3 sprites");
    return v;
  }
  resources->game03->LoadBonus02();  // once; later calls find the record
  v.icons = resources->game03->bonus02->icons;
  v.overlay = resources->game03->bonus02->bobble;
  return v;
}

}  // namespace fr
