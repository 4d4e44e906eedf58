#pragma once

#include <memory>
#include <vector>

#include "platform/ads/ads_service.h"

namespace fr {

// An advertising service that tests drive step by step: every load waits until the test finishes
// it, full-screen ads stay on screen until the test closes them, and events wait in the queue
// until the test delivers them (as the frame loop would).
class FakeAdsService final : public AdsService {
 public:
  void Initialize(std::function<void()> onComplete) override;

  // --- What the app asked for
  int InitializeCalls() const { return initializeCalls_; }
  // Every ad whose load was asked for, oldest first, of one format.
  std::vector<std::shared_ptr<AdState>> Requests(AdFormat format) const;
  int RequestCount(AdFormat format) const { return int(Requests(format).size()); }
  // The newest request of the format, or nullptr.
  std::shared_ptr<AdState> Latest(AdFormat format) const;
  int Shows(AdFormat format) const;

  // --- Driving it
  // Raises the completion of Initialize (queued like every event).
  void CompleteInitialize();
  // Ends the load of the ad: loaded when filled, failed when not.
  void FinishLoad(const std::shared_ptr<AdState>& ad, bool filled = true);
  // Ends the load of the newest request of the format.
  void FinishLatest(AdFormat format, bool filled = true);
  // The player watched the rewarded video to its end.
  void EarnReward(const std::shared_ptr<AdState>& ad);
  // The player closed the full-screen ad.
  void Close(const std::shared_ptr<AdState>& ad);
  // Makes the service refuse to create ads of this format (a broken service).
  void RefuseCreate(AdFormat format, bool refuse) { refuse_[int(format)] = refuse; }

 protected:
  bool CanCreate(AdFormat format) override { return !refuse_[int(format)]; }
  void OnLoad(const std::shared_ptr<AdState>& ad) override { loads_.push_back(ad); }
  bool OnShow(const std::shared_ptr<AdState>& ad) override;

 private:
  int initializeCalls_ = 0;
  std::function<void()> onInitialized_;
  std::vector<std::shared_ptr<AdState>> loads_;
  std::vector<std::shared_ptr<AdState>> shows_;
  bool refuse_[3] = {false, false, false};
};

}  // namespace fr
