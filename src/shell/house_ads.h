#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/ad_content.h"

namespace fr {

// What the local ad stand-in shows in the game: promotions of the game's own four machines,
// drawn from the machines' symbols and theme colours, with texts in the language in use (the
// same three-language strings as every other text). The machines take turns; an ad shown on a
// machine's own screen promotes one of the others.
class HouseAds final : public AdContent {
 public:
  AdCreative Creative(AdFormat format, uint64_t turn) override;
  std::string Caption(AdCaption caption, int seconds) override;

  // The three-language headline of machine index 0 to 3 (before translation), for tests.
  static std::string Headline(int machine);
};

}  // namespace fr
