#include "bonus_screens/bonus_g3b01_ctrl.h"

#include "platform/log.h"

namespace fr {

BoxPickLook BonusG3B01Ctrl::LoadLook() {
  BoxPickLook look;
  look.playOnce = true;
  look.endTextStep = -1;
  if (!resources || !resources->game03) {
    GetLog().Write("Box pick G03: no game-3 sprites");
    look.prizeTextStep = -1;
    return look;
  }
  resources->game03->LoadBonus01();  // once; later calls find the record
  const Resources03Bonus01& b = *resources->game03->bonus01;
  look.closed = b.icons;
  look.prize = b.win;
  look.end = b.lose;
  // The last frame a play-once list shows is length - 2.
  look.prizeTextStep = int(b.win.size()) - 2;
  return look;
}

}  // namespace fr
