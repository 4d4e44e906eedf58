#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ads_service.h"

namespace fr {

// Called with true when the player earned the reward of a rewarded video, with false when the
// video closed.
using RewardCallBack = std::function<void(bool rewared)>;

// The state of advertising, made by a complete AdsCtrl::Init and kept for the whole process.
struct AdsCtrlData {
  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;  // replaced by a fresh request after each showing
  std::unique_ptr<RewardedAd> rewardedAd;        // replaced by a fresh request after each use
  int64_t lastInterstitiaTime = 0;               // seconds since 1970, of the last interstitial
  int handsNeedToInterstitial = 29;
  int handsPlayedSinceInterstitial = 0;
  RewardCallBack onRewardVideoEnd;
  bool bannerShow = false;
  std::string debugMessage;  // progress marks of Init: "I1234" when complete
};

// The app's one door to the advertising service: class-wide. Every operation is safe before Init
// has completed and then does nothing and reports false, 0 or "N". The hand counter for
// interstitials lives in memory only and is shared by the four machines.
class AdsCtrl {
 public:
  AdsCtrl() = delete;

  // Ad unit identifiers: settings (see Settings), with these defaults.
  static std::string android_banner;
  static std::string android_interstitial;
  static std::string android_rewarded;

  // Empty until Init has completed.
  static std::unique_ptr<AdsCtrlData> data;

  static void Init();
  static bool ShowBanner();
  static bool HideBanner();
  static bool PrepareInterstitial();
  static bool HasInterstitial();
  static float LastInterstitialTime();
  static bool ShowInterstitial();
  static bool HasVideoRewarded();
  static bool ShowVideoReward(RewardCallBack onEnd);
  static bool IsHandToInterstitial();
  static void IntestitialPoolAdd(int value);
  static std::string GetWorkingString();
  static bool IsWorking();

  // Event handlers attached to each new ad object.
  static void HandleInterstitialClosed();
  static void HandleUserEarnedReward();
  static void HandleRewardedAdClosed();

  // The service behind the controller. Without one installed, Init makes the local stand-in with
  // the load delay and fill rate of the settings.
  static void SetService(std::unique_ptr<AdsService> service);
  static AdsService* Service();
  static double localLoadDelay;
  static double localFillRate;

  // Forgets the state and the service, so a test starts from a fresh process.
  static void ResetForTests();
};

}  // namespace fr
