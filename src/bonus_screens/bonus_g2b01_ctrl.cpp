/*
 * Cuts the one icon list of the game-2 record into the closed, prize and end frames that the box
 * pick shows, and sets the font sizes.
 */
#include "bonus_screens/bonus_g2b01_ctrl.h"

#include <algorithm>

#include "platform/log.h"

namespace fr {

namespace {

// Clips the range to the list, so a short list yields fewer frames or none: of 6 icons,
// Slice(icons, 4, 4) keeps frames 4 and 5, and Slice(icons, 8, 1) is empty.
SpriteList Slice(const SpriteList& list, size_t from, size_t count) {
  if (from >= list.size()) return {};
  const size_t end = std::min(list.size(), from + count);
  return SpriteList(list.begin() + long(from), list.begin() + long(end));
}

}  // namespace

BoxPickLook BonusG2B01Ctrl::LoadLook() {
  BoxPickLook look;
  look.prizeFontSize = PRIZE_FONT_SIZE;
  look.endFontSize = END_FONT_SIZE;
  if (!resources || !resources->game02) {
    GetLog().Write("Box pick G02: no game-2 sprites");
    return look;
  }
  resources->game02->LoadBonus01();  // once; later calls find the record
  const SpriteList& icons = resources->game02->bonus01->icons;
  if (icons.size() < 9)
    GetLog().Write("Box pick G02: \"_MOR\" has " + std::to_string(icons.size()) +
                   " frames, 9 expected");
  look.closed = Slice(icons, 0, 4);
  look.prize = Slice(icons, 4, 4);
  look.end = Slice(icons, 8, 1);
  return look;
}

}  // namespace fr
