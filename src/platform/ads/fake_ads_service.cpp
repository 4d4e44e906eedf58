/*
 * Records what an app asks of the ad service and lets a test decide each outcome. Loads and shows
 * are kept in order in two lists, and the driving calls change an ad's state or queue its events
 * through the base class.
 */
#include "platform/ads/fake_ads_service.h"

namespace fr {

void FakeAdsService::Initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  onInitialized_ = std::move(onComplete);
}

void FakeAdsService::CompleteInitialize() {
  // An empty callback is dropped by QueueCall, so calling this before Initialize queues nothing.
  QueueCall(onInitialized_);
}

std::vector<std::shared_ptr<AdState>> FakeAdsService::Requests(AdFormat format) const {
  std::vector<std::shared_ptr<AdState>> out;
  for (const auto& ad : loads_)
    if (ad->format == format) out.push_back(ad);
  return out;
}

std::shared_ptr<AdState> FakeAdsService::Latest(AdFormat format) const {
  for (auto it = loads_.rbegin(); it != loads_.rend(); ++it)
    if ((*it)->format == format) return *it;
  return nullptr;
}

int FakeAdsService::Shows(AdFormat format) const {
  int n = 0;
  for (const auto& ad : shows_) n += ad->format == format;
  return n;
}

void FakeAdsService::FinishLoad(const std::shared_ptr<AdState>& ad, bool filled) {
  // A null or already settled ad is ignored, so FinishLatest does nothing when there was no
  // request.
  if (ad && ad->load == AdLoadState::Loading)
    ad->load = filled ? AdLoadState::Loaded : AdLoadState::Failed;
}

void FakeAdsService::FinishLatest(AdFormat format, bool filled) {
  FinishLoad(Latest(format), filled);
}

bool FakeAdsService::OnShow(const std::shared_ptr<AdState>& ad) {
  shows_.push_back(ad);
  return true;
}

void FakeAdsService::EarnReward(const std::shared_ptr<AdState>& ad) {
  // A reward must come before Close, which clears onScreen, and it is queued once per ad.
  if (ad && ad->onScreen && !ad->rewardEarned) QueueEarnedReward(ad);
}

void FakeAdsService::Close(const std::shared_ptr<AdState>& ad) {
  if (ad && ad->onScreen) QueueClosed(ad);
}

}  // namespace fr
