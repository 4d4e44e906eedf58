#include "shell/ads_ctrl.h"

#include <utility>

#include "platform/ads/local_ads_service.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/app_services.h"
#include "shell/house_ads.h"
#include "shell/settings.h"

namespace fr {

namespace {

// Declared before AdsCtrl::data, so that at exit the ads go before the service that made them.
std::unique_ptr<AdsService> g_service;

AdsService& EnsureService() {
  if (!g_service) {
    LocalAdsOptions options;
    options.loadDelay = AdsCtrl::localLoadDelay;
    options.fillRate = AdsCtrl::localFillRate;
    auto local = std::make_unique<LocalAdsService>(AppServices::Current().random.Next64(), options);
    // The stand-in shows the game's own promotions.
    local->SetContent(std::make_unique<HouseAds>());
    g_service = std::move(local);
  }
  return *g_service;
}

int64_t Now() {
  return AppServices::Current().clock.Now();
}

Log& AdLog() {
  return AppServices::Current().log;
}

// Requests: a new ad object of the unit, loaded with an empty request and with its handlers.
// false when the service could not make one.
bool RequestBanner(AdsCtrlData& d) {
  d.bannerView = EnsureService().CreateBanner(AdsCtrl::android_banner);
  if (!d.bannerView) return false;
  d.bannerView->Load();
  return true;
}

bool RequestInterstitial(AdsCtrlData& d) {
  d.interstitial = EnsureService().CreateInterstitial(AdsCtrl::android_interstitial);
  if (!d.interstitial) return false;
  d.interstitial->SetOnClosed(&AdsCtrl::HandleInterstitialClosed);
  d.interstitial->Load();
  return true;
}

bool RequestRewarded(AdsCtrlData& d) {
  d.rewardedAd = EnsureService().CreateRewarded(AdsCtrl::android_rewarded);
  if (!d.rewardedAd) return false;
  d.rewardedAd->SetOnEarnedReward(&AdsCtrl::HandleUserEarnedReward);
  d.rewardedAd->SetOnClosed(&AdsCtrl::HandleRewardedAdClosed);
  d.rewardedAd->Load();
  return true;
}

}  // namespace

std::string AdsCtrl::android_banner = Settings{}.adUnitBanner;
std::string AdsCtrl::android_interstitial = Settings{}.adUnitInterstitial;
std::string AdsCtrl::android_rewarded = Settings{}.adUnitRewarded;
double AdsCtrl::localLoadDelay = Settings{}.adLoadDelay;
double AdsCtrl::localFillRate = Settings{}.adFillRate;
std::unique_ptr<AdsCtrlData> AdsCtrl::data;

void AdsCtrl::Init() {
  if (data) return;
  auto d = std::make_unique<AdsCtrlData>();
  d->debugMessage = "I";
  EnsureService().Initialize([] {});
  d->debugMessage += "1";
  d->lastInterstitiaTime = Now();
  // Steps 2 to 4: a request that cannot be made stops here and publishes nothing, so the next
  // Init starts again.
  for (auto [request, mark] : {std::pair{&RequestBanner, "2"}, std::pair{&RequestInterstitial, "3"},
                               std::pair{&RequestRewarded, "4"}}) {
    if (!request(*d)) {
      AdLog().Write("AD: init stopped at " + d->debugMessage);
      return;
    }
    d->debugMessage += mark;
  }
  data = std::move(d);
}

bool AdsCtrl::ShowBanner() {
  if (!data) return false;
  if (!data->bannerView) {
    RequestBanner(*data);
    return false;
  }
  if (data->bannerShow) return false;
  data->bannerView->Show();
  data->bannerShow = true;
  return true;
}

bool AdsCtrl::HideBanner() {
  if (!data || !data->bannerShow) return false;
  if (data->bannerView) data->bannerView->Hide();
  data->bannerShow = false;
  return true;
}

bool AdsCtrl::PrepareInterstitial() {
  if (!data || data->interstitial) return false;
  RequestInterstitial(*data);
  return true;
}

bool AdsCtrl::HasInterstitial() {
  if (!data) return false;
  if (data->interstitial) return data->interstitial->IsLoaded();
  RequestInterstitial(*data);
  return false;
}

float AdsCtrl::LastInterstitialTime() {
  if (!data) return 0;
  return float(Now() - data->lastInterstitiaTime);
}

bool AdsCtrl::ShowInterstitial() {
  if (!data) return false;
  if (!data->interstitial) RequestInterstitial(*data);
  if (!data->interstitial || !data->interstitial->IsLoaded()) return false;
  data->lastInterstitiaTime = Now();
  data->handsPlayedSinceInterstitial = 0;
  // The stand-in refuses while another full-screen ad is up; say so rather than claim a showing.
  return data->interstitial->Show();
}

bool AdsCtrl::HasVideoRewarded() {
  if (!data) return false;
  if (data->rewardedAd) return data->rewardedAd->IsLoaded();
  RequestRewarded(*data);
  return false;
}

bool AdsCtrl::ShowVideoReward(RewardCallBack onEnd) {
  if (!data) return false;
  if (!HasVideoRewarded()) {
    RequestRewarded(*data);
    return false;
  }
  data->onRewardVideoEnd = std::move(onEnd);
  return data->rewardedAd->Show();
}

bool AdsCtrl::IsHandToInterstitial() {
  return data && data->handsPlayedSinceInterstitial >= data->handsNeedToInterstitial;
}

void AdsCtrl::IntestitialPoolAdd(int value) {
  if (data) data->handsPlayedSinceInterstitial += value;
}

std::string AdsCtrl::GetWorkingString() {
  if (!data) return "N";
  const bool rewarded = data->rewardedAd && data->rewardedAd->IsLoaded();
  const bool interstitial = data->interstitial && data->interstitial->IsLoaded();
  return std::string(rewarded ? "RL" : "Rn") + (interstitial ? "IL" : "In");
}

bool AdsCtrl::IsWorking() {
  if (!data) return false;
  return (data->rewardedAd && data->rewardedAd->IsLoaded()) ||
         (data->interstitial && data->interstitial->IsLoaded());
}

void AdsCtrl::HandleInterstitialClosed() {
  AdLog().Write("reload");
  if (data) RequestInterstitial(*data);
}

void AdsCtrl::HandleUserEarnedReward() {
  if (!data) return;
  RequestRewarded(*data);
  // Copied: the callback may start another video and replace itself.
  if (auto onEnd = data->onRewardVideoEnd) onEnd(true);
}

void AdsCtrl::HandleRewardedAdClosed() {
  if (!data) return;
  RequestRewarded(*data);
  if (auto onEnd = data->onRewardVideoEnd) onEnd(false);
}

void AdsCtrl::SetService(std::unique_ptr<AdsService> service) {
  data.reset();
  g_service = std::move(service);
}

AdsService* AdsCtrl::Service() {
  return g_service.get();
}

void AdsCtrl::ResetForTests() {
  data.reset();
  g_service.reset();
}

}  // namespace fr
