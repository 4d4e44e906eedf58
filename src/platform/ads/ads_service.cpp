/*
 * Keeps the rules that hold for any ad service: when an ad may load or show, and when its handlers
 * run. A handle passes its calls on with the AdState it shares with the service; the service
 * checks them and leaves the real work to the virtual hooks. Closings and rewards change the state
 * at once, but their handlers wait in events_ for DeliverEvents.
 */
#include "platform/ads/ads_service.h"

namespace fr {

Ad::~Ad() = default;

void Ad::Load() {
  // An ad that failed may load again; one that is loading or loaded is left alone.
  if (state_->load == AdLoadState::Loading || state_->load == AdLoadState::Loaded) return;
  state_->load = AdLoadState::Loading;
  service_->OnLoad(state_);
}

void BannerView::Show() {
  if (state_->showRequested) return;
  state_->showRequested = true;
  service_->OnBannerChanged(state_);
}

void BannerView::Hide() {
  if (!state_->showRequested) return;
  state_->showRequested = false;
  service_->OnBannerChanged(state_);
}

bool InterstitialAd::Show() {
  return service_->ShowFullScreen(state_);
}

bool RewardedAd::Show() {
  return service_->ShowFullScreen(state_);
}

AdsService::~AdsService() = default;

template <class T>
std::unique_ptr<T> AdsService::Make(AdFormat format, std::string unitId) {
  if (!CanCreate(format)) return nullptr;
  auto state = std::make_shared<AdState>();
  state->format = format;
  state->unitId = std::move(unitId);
  state->serial = nextSerial_++;
  return std::make_unique<T>(*this, std::move(state));
}

std::unique_ptr<BannerView> AdsService::CreateBanner(std::string unitId) {
  return Make<BannerView>(AdFormat::Banner, std::move(unitId));
}
std::unique_ptr<InterstitialAd> AdsService::CreateInterstitial(std::string unitId) {
  return Make<InterstitialAd>(AdFormat::Interstitial, std::move(unitId));
}
std::unique_ptr<RewardedAd> AdsService::CreateRewarded(std::string unitId) {
  return Make<RewardedAd>(AdFormat::Rewarded, std::move(unitId));
}

bool AdsService::ShowFullScreen(const std::shared_ptr<AdState>& ad) {
  if (ad->load != AdLoadState::Loaded || ad->used) return false;
  if (FullScreenShowing()) return false;
  // The ad is marked used only after the hook accepts, so a refused ad can be tried again.
  if (!OnShow(ad)) return false;
  ad->used = true;
  ad->onScreen = true;
  fullScreen_ = ad;
  return true;
}

void AdsService::QueueClosed(std::shared_ptr<AdState> ad) {
  // Cleared before the handler runs, so an onClosed handler can already show another full-screen
  // ad.
  ad->onScreen = false;
  events_.push_back([ad] {
    // Copied: the handler may replace the handle, and with it this very handler.
    if (auto handler = ad->onClosed) handler();
  });
}

void AdsService::QueueEarnedReward(std::shared_ptr<AdState> ad) {
  ad->rewardEarned = true;
  events_.push_back([ad] {
    if (auto handler = ad->onEarnedReward) handler();
  });
}

void AdsService::QueueCall(std::function<void()> call) {
  if (call) events_.push_back(std::move(call));
}

void AdsService::DeliverEvents() {
  std::deque<std::function<void()>> due;
  // Handlers may queue more events, and growing the deque inside the loop would invalidate its
  // iterators.
  due.swap(events_);
  for (auto& event : due) event();
}

}  // namespace fr
