#pragma once

#include <string_view>

namespace fr {

class ButtonsCtrl;

// The panel of the screens with one button per item: button id 0 to 4 labelled with the item's
// name over its number n = id + 1 ("FROG\n1"), all on or all off, the labels narrowed to
// (0.79, 1) so the longer names fit. `names` holds the three languages, "FROG|SAPO|RANA".
void SetItemButtons(ButtonsCtrl* panel, std::string_view names, bool enabled);

}  // namespace fr
