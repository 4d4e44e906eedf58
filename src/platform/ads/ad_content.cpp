/*
 * Answers for the default content provider with an empty creative and captions made of signs and
 * numbers, so the overlays can be drawn before a game installs its own.
 */
#include "platform/ads/ad_content.h"

namespace fr {

AdContent::~AdContent() = default;

AdCreative PlainAdContent::Creative(AdFormat, uint64_t) {
  return {};
}

std::string PlainAdContent::Caption(AdCaption caption, int seconds) {
  switch (caption) {
    case AdCaption::AdMark:
      return "AD";
    case AdCaption::Close:
      return "X";
    case AdCaption::CloseIn:
    case AdCaption::RewardIn:
      return std::to_string(seconds);
    case AdCaption::RewardEarned:
      return "\xe2\x9c\x93";  // a tick
  }
  return {};
}

}  // namespace fr
