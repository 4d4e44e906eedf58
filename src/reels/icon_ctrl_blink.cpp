/*
 * Shows a symbol over a highlight that alternates between two sprites as the frame number
 * advances. Init comes first, since it copies the sprite lists and finds both images. SetIcon
 * chooses the symbol and ends in SetFrame, which sets the back and asks the derived kind for a
 * scale; an image that was not found is skipped.
 */
#include "reels/icon_ctrl_blink.h"

#include <string>

#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "platform/log.h"

namespace fr {

namespace {

constexpr Color kBackHidden{1, 1, 1, 0};
constexpr Color kBackShown{1, 1, 1, 1};

}  // namespace

void IconCtrlBlink::Init(const SlotCtrlConfig& conf) {
  icons = conf.icons;
  backBlink = conf.backsBlink;
  Node& cell = GetNode();
  back = cell.GetImage();
  if (!back) GetLog().Write("Missing image: " + cell.Path());
  icon = nullptr;
  if (Node* symbol = cell.Child(0)) {
    icon = symbol->GetImage();
    if (!icon) GetLog().Write("Missing image: " + symbol->Path());
  }
}

void IconCtrlBlink::SetIcon(int iconId, int frame, int subFrame) {
  if (icon) {
    if (iconId >= 0 && iconId < int(icons.size())) {
      icon->sprite = icons[size_t(iconId)];
    } else {
      // An id the configuration has no sprite for: an empty cell rather than a stale symbol.
      icon->sprite = nullptr;
      GetLog().Write("No symbol sprite for icon " + std::to_string(iconId) + ": " +
                     GetNode().Path());
    }
  }
  SetFrame(frame, subFrame);
}

void IconCtrlBlink::SetFrame(int frame, int /*subFrame*/) {
  if (back) {
    if (frame == 0) {
      back->color = kBackHidden;
    } else if (!backBlink.empty() && backBlink[0]) {
      // Frame 1 takes entry 0 and frame 2 entry 1; with a list of one sprite, even frames clear
      // the back's sprite.
      const size_t entry = frame % 2 != 0 ? 0 : 1;
      back->color = kBackShown;
      back->sprite = entry < backBlink.size() ? backBlink[entry] : nullptr;
    }
  }
  if (const std::optional<float> s = ScaleFor(frame)) GetNode().scale = {*s, *s};
}

}  // namespace fr
