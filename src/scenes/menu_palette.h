#pragma once

// The colours the main menu and the settings screen share.

#include "platform/app/geometry.h"

namespace fr {

inline constexpr Color kMenuGold = Color::Hex(0xffd34d);  // titles and values
inline constexpr Color kMenuPale = Color::Hex(0x9a90c0);  // hints and captions

}  // namespace fr
