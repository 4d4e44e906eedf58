#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace fr {

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdLoadState { Idle, Loading, Loaded, Failed };

// What the service knows of one ad object. The handle that the ad controller owns and the
// service share it, so an ad on screen, or one whose events are still queued, outlives a handle
// the controller has already replaced by a fresh request.
struct AdState {
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  uint64_t serial = 0;  // order of creation within its service, from 1
  AdLoadState load = AdLoadState::Idle;
  bool showRequested = false;  // banner: shown by the app and not hidden since
  bool onScreen = false;       // full-screen ad: shown and not closed yet
  bool used = false;           // full-screen ad: shown once, cannot be shown again
  bool rewardEarned = false;
  std::function<void()> onClosed;
  std::function<void()> onEarnedReward;
};

class AdsService;

// A handle on one ad object, owned by whoever requested it. The service outlives its handles.
class Ad {
 public:
  virtual ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  const std::string& UnitId() const { return state_->unitId; }
  AdLoadState LoadState() const { return state_->load; }
  bool IsLoaded() const { return state_->load == AdLoadState::Loaded; }
  // Asks the service to load the ad with an empty request (no keywords, no targeting).
  void Load();
  const AdState& State() const { return *state_; }

  // Made by AdsService::Create*.
  Ad(AdsService& service, std::shared_ptr<AdState> state)
      : service_(&service), state_(std::move(state)) {}

 protected:
  AdsService* service_;
  std::shared_ptr<AdState> state_;
};

// A banner as wide as the screen at its bottom edge, with a height the service chooses. Shown
// before it has loaded, it appears once it has.
class BannerView final : public Ad {
 public:
  using Ad::Ad;
  void Show();
  void Hide();
};

class InterstitialAd final : public Ad {
 public:
  using Ad::Ad;
  // false when it has not loaded, was already shown, or another full-screen ad is on screen.
  bool Show();
  void SetOnClosed(std::function<void()> handler) { state_->onClosed = std::move(handler); }
};

class RewardedAd final : public Ad {
 public:
  using Ad::Ad;
  bool Show();
  void SetOnEarnedReward(std::function<void()> handler) {
    state_->onEarnedReward = std::move(handler);
  }
  void SetOnClosed(std::function<void()> handler) { state_->onClosed = std::move(handler); }
};

// The advertising service the ad controller talks to. Its events (initialisation complete, ad
// closed, reward earned) are queued and raised only from DeliverEvents, which runs on the main
// thread from the frame loop, so handlers may change the wallet and the widgets freely.
class AdsService {
 public:
  AdsService() = default;
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;
  virtual ~AdsService();

  // Starts the service; onComplete is raised as an event once it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;

  // A new ad object of the unit, not loaded yet. nullptr when the service cannot make ads.
  std::unique_ptr<BannerView> CreateBanner(std::string unitId);
  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
  std::unique_ptr<RewardedAd> CreateRewarded(std::string unitId);

  // Raises the events queued so far, in order. Events queued by a handler wait for the next call.
  void DeliverEvents();
  size_t PendingEvents() const { return events_.size(); }
  // Whether a full-screen ad is on screen now (screens ignore their keys meanwhile).
  bool FullScreenShowing() const {
    auto current = fullScreen_.lock();
    return current && current->onScreen;
  }

 protected:
  friend class Ad;
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;

  // May refuse to make ads (the handle is then nullptr).
  virtual bool CanCreate(AdFormat) { return true; }
  virtual void OnLoad(const std::shared_ptr<AdState>& ad) = 0;
  // Banner: showRequested changed. Full-screen ads: put it on screen; false to refuse.
  virtual void OnBannerChanged(const std::shared_ptr<AdState>& ad) { (void)ad; }
  virtual bool OnShow(const std::shared_ptr<AdState>& ad) = 0;

  // Queues the ad's closed or earned-reward event. The handler is looked up when the event is
  // raised, on a state kept alive until then.
  void QueueClosed(std::shared_ptr<AdState> ad);
  void QueueEarnedReward(std::shared_ptr<AdState> ad);
  void QueueCall(std::function<void()> call);

 private:
  template <class T>
  std::unique_ptr<T> Make(AdFormat format, std::string unitId);
  bool ShowFullScreen(const std::shared_ptr<AdState>& ad);

  std::deque<std::function<void()>> events_;
  std::weak_ptr<AdState> fullScreen_;
  uint64_t nextSerial_ = 1;
};

}  // namespace fr
