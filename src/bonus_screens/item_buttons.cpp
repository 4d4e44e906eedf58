/*
 * Labels and switches the button panel of the item screens, building one string per button that
 * holds every language's name with the button's number before it is translated.
 */
#include "bonus_screens/item_buttons.h"

#include <string>

#include "shell/buttons_ctrl.h"
#include "shell/text_lang.h"

namespace fr {

void SetItemButtons(ButtonsCtrl* panel, std::string_view names, bool enabled) {
  if (!panel) return;
  for (int id = 0; id < ButtonsCtrl::BUTTON_COUNT; ++id) {
    const std::string n = std::to_string(id + 1);
    // Each language's name gets its own "\n" and number: "FROG\n1|SAPO\n1|RANA\n1".
    std::string label;
    size_t from = 0;
    while (true) {
      const size_t bar = names.find('|', from);
      // For the last name bar is npos, so the length overshoots and substr takes the rest.
      label += std::string(names.substr(from, bar - from)) + "\n" + n;
      if (bar == std::string_view::npos) break;
      label += '|';
      from = bar + 1;
    }
    panel->SetButtonState(id, TextLang::TranslateText(label), enabled);
    panel->SetTextScale(id, 0.79f, 1);
  }
}

}  // namespace fr
