#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/app/geometry.h"
#include "platform/app/sprite.h"

namespace fr {

// One promotion as the local ad stand-in shows it. The game supplies the pictures and the texts,
// already in the player's language; the stand-in only lays them out.
struct AdCreative {
  std::string headline;         // the big line ("Experimente a máquina Amazônia!")
  std::string tagline;          // a line under it (full-screen ads)
  std::vector<Sprite> symbols;  // a row of pictures, best first (up to five are shown)
  Sprite backdrop;              // drawn behind a full-screen ad; empty: the background colour
  Color background = Color::Hex(0x1d1d2e);
  Color accent = Color::Hex(0xf4c430);  // the headline and the progress bar
};

// The stand-in's own words: its mark, its close button and its video's countdown.
enum class AdCaption {
  AdMark,        // says that this is an advertisement
  Close,         // the close button
  CloseIn,       // the close button before an interstitial may be closed: `seconds` to go
  RewardIn,      // a rewarded video: `seconds` until the reward, closing now gives none
  RewardEarned,  // a rewarded video watched to its end
};

// What the stand-in asks for the pictures and words of its ads. The platform has neither art
// nor texts of its own; the game installs a provider (LocalAdsService::SetContent).
class AdContent {
 public:
  virtual ~AdContent();
  // The promotion of an ad. `turn` counts up: each new ad, and each change of the banner's
  // promotion, asks with the next number, so a provider can take turns.
  virtual AdCreative Creative(AdFormat format, uint64_t turn) = 0;
  virtual std::string Caption(AdCaption caption, int seconds) = 0;
};

// What the stand-in shows when the game installed nothing: its colours, no pictures, and marks
// that need no language.
class PlainAdContent final : public AdContent {
 public:
  AdCreative Creative(AdFormat format, uint64_t turn) override;
  std::string Caption(AdCaption caption, int seconds) override;
};

}  // namespace fr
