#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ads/ad_content.h"
#include "platform/ads/ads_service.h"
#include "platform/app/input.h"
#include "platform/random.h"

namespace fr {

class Node;
class AdsOverlay;

struct LocalAdsOptions {
  double loadDelay = 1.5;               // frame seconds from a load request to its answer
  double fillRate = 1.0;                // share of loads that get an ad, 0 to 1
  double interstitialCloseAfter = 3.0;  // seconds before the interstitial can be closed
  double rewardedLength = 5.0;          // seconds of video before the reward is earned
  double bannerTurn = 12.0;             // seconds each promotion stays on the banner
};

// The advertising service of the desktop game: a local stand-in that serves the game's own
// promotions. Loads are answered after a delay, filled at the fill rate; the ads are drawn as
// overlays over the scene (nodes among the objects that survive scene loads of App::Current()):
// a banner along the bottom edge, an interstitial that can be closed after a few seconds, and a
// rewarded video that counts down and earns its reward only when watched to the end. What they
// show comes from the installed AdContent. Everything, events included, runs from the frame loop
// on the main thread.
//
// Keys, while a full-screen ad is up: Escape closes it as its close button does (an interstitial
// once it may be closed; a video at any time, before its end without the reward); any other key
// closes an interstitial that may be closed, or a video whose reward is earned.
class LocalAdsService final : public AdsService {
 public:
  explicit LocalAdsService(uint64_t seed, LocalAdsOptions options = {});
  ~LocalAdsService() override;

  void SetLoadDelay(double seconds) { options_.loadDelay = seconds > 0 ? seconds : 0; }
  void SetFillRate(double rate) { options_.fillRate = rate < 0 ? 0 : (rate > 1 ? 1 : rate); }
  const LocalAdsOptions& Options() const { return options_; }

  void Initialize(std::function<void()> onComplete) override;

  // One frame: answers due loads, runs the overlays' clocks and raises due events. The overlay's
  // behaviour calls it from its per-frame call.
  void Tick(float dt);
  // Frame seconds until Tick has something to do: the next load answer or banner turn, or 0
  // while an ad is on screen or events wait (the window may sleep until then).
  double NextTickIn() const;
  // The node that holds the overlays, or nullptr while there is no App.
  Node* Host() const { return host_; }
  // The full-screen ad on screen, or nullptr.
  const AdState* Showing() const { return showing_.get(); }
  // The player pressed the close button of the full-screen ad (when it can be closed).
  void PressClose();
  bool CanClose() const;
  // The pictures and words of the ads; null puts back the plain ones.
  void SetContent(std::unique_ptr<AdContent> content);

 protected:
  void OnLoad(const std::shared_ptr<AdState>& ad) override;
  void OnBannerChanged(const std::shared_ptr<AdState>& ad) override;
  bool OnShow(const std::shared_ptr<AdState>& ad) override;

 private:
  friend class AdsOverlay;
  struct PendingLoad {
    std::weak_ptr<AdState> ad;
    double readyAt = 0;
  };
  void EnsureHost();
  void BuildOverlays();
  void HostGone() {
    host_ = nullptr;
    overlay_ = nullptr;
  }
  void UpdateOverlays();
  void OnKey(const KeyEvent& key);
  void HandleKeys();
  void ShowCreative(Node& overlay, const AdCreative& creative, bool fullScreen);

  Random random_;
  LocalAdsOptions options_;
  double time_ = 0;
  std::vector<PendingLoad> loads_;
  std::weak_ptr<AdState> banner_;
  std::shared_ptr<AdState> showing_;
  double shownFor_ = 0;
  Node* host_ = nullptr;
  AdsOverlay* overlay_ = nullptr;

  std::unique_ptr<AdContent> content_;
  uint64_t turn_ = 0;  // the next turn asked of the content
  AdCreative bannerCreative_;
  AdCreative fullCreative_;
  double bannerShownFor_ = -1;  // < 0: the banner needs a promotion
  bool escapePressed_ = false;
  bool otherKeyPressed_ = false;
};

}  // namespace fr
