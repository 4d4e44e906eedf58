#include "platform/ads/local_ads_service.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/node.h"

namespace fr {

// Runs the service from the frame loop, on the node that holds the overlays.
class AdsOverlay final : public Behaviour {
 public:
  explicit AdsOverlay(LocalAdsService* service) : service_(service) {}
  ~AdsOverlay() override {
    if (service_) service_->HostGone();
  }
  void Update(float dt) override {
    if (service_) service_->Tick(dt);
  }
  double NextUpdateIn() const override { return service_ ? service_->NextTickIn() : kForever; }
  void Detach() { service_ = nullptr; }

 private:
  LocalAdsService* service_;
};

namespace {

constexpr float kBannerHeight = 100;
constexpr float kBarWidth = 1200;
constexpr Color kBannerColor = Color::Hex(0x1d3557);
constexpr Color kScrimColor{0.04f, 0.04f, 0.08f, 0.94f};
constexpr Color kDim{1, 1, 1, 0.4f};

enum Child { kBanner = 0, kInterstitial = 1, kRewarded = 2 };
// Children of a full-screen overlay.
enum FullChild { kTitle = 0, kSubtitle = 1, kClose = 2, kBarBack = 3, kBarFill = 4 };

Node& AddLabel(Node& parent, std::string name, Vec2 at, float size, std::string text = {}) {
  Node& n = parent.AddChild(std::move(name));
  n.position = at;
  n.AddText(std::move(text), size);
  return n;
}

Node& AddRect(Node& parent, std::string name, Vec2 at, Vec2 size, Color color) {
  Node& n = parent.AddChild(std::move(name));
  n.position = at;
  Image& img = n.AddImage();
  img.size = size;
  img.color = color;
  return n;
}

std::string Seconds(double s) {
  return std::to_string(std::max(0, int(std::ceil(s - 1e-9))));
}

}  // namespace

LocalAdsService::LocalAdsService(uint64_t seed, LocalAdsOptions options)
    : random_(seed), options_(options) {
  SetLoadDelay(options.loadDelay);
  SetFillRate(options.fillRate);
}

LocalAdsService::~LocalAdsService() {
  if (overlay_ && host_) {
    overlay_->Detach();
    if (App* app = host_->GetApp()) app->Destroy(*host_);
  }
}

void LocalAdsService::Initialize(std::function<void()> onComplete) {
  EnsureHost();
  QueueCall(std::move(onComplete));
}

void LocalAdsService::EnsureHost() {
  if (host_) return;
  App* app = App::Current();
  if (!app) return;
  Node& host = app->SurvivorRoot().AddChild("Ads");
  host_ = &host;
  overlay_ = &host.AddBehaviour<AdsOverlay>(this);
  BuildOverlays();
  UpdateOverlays();
}

void LocalAdsService::BuildOverlays() {
  Node& banner = AddRect(*host_, "Banner", {kDesignWidth / 2, kDesignHeight - kBannerHeight / 2},
                         {kDesignWidth, kBannerHeight}, kBannerColor);
  banner.GetImage()->blocksInput = true;
  AddLabel(banner, "text", {}, 34);

  for (const char* name : {"Interstitial", "Rewarded"}) {
    Node& full = AddRect(*host_, name, {kDesignWidth / 2, kDesignHeight / 2},
                         {kDesignWidth, kDesignHeight}, kScrimColor);
    full.GetImage()->blocksInput = true;
    AddLabel(full, "title", {0, -160}, 72);
    AddLabel(full, "subtitle", {0, -40}, 40);
    Node& close = AddRect(full, "close", {kDesignWidth / 2 - 170, -kDesignHeight / 2 + 80},
                          {280, 96}, Color::Hex(0x3a3a4a));
    close.AddButton([this] { PressClose(); });
    AddLabel(close, "label", {}, 38);
    AddRect(full, "barBack", {0, 100}, {kBarWidth, 28}, Color::Hex(0x333344));
    AddRect(full, "barFill", {0, 100}, {0, 28}, Color::Hex(0xf4c430));
  }
}

void LocalAdsService::OnLoad(const std::shared_ptr<AdState>& ad) {
  EnsureHost();
  loads_.push_back({ad, time_ + options_.loadDelay});
  if (ad->format == AdFormat::Banner) banner_ = ad;
}

void LocalAdsService::OnBannerChanged(const std::shared_ptr<AdState>& ad) {
  EnsureHost();
  banner_ = ad;
  UpdateOverlays();
}

bool LocalAdsService::OnShow(const std::shared_ptr<AdState>& ad) {
  EnsureHost();
  if (!host_) return false;  // nowhere to show it
  showing_ = ad;
  shownFor_ = 0;
  // Shown at once, so the frame that asked already draws it.
  ad->onScreen = true;
  UpdateOverlays();
  return true;
}

bool LocalAdsService::CanClose() const {
  if (!showing_) return false;
  return showing_->format != AdFormat::Interstitial || shownFor_ >= options_.interstitialCloseAfter;
}

void LocalAdsService::PressClose() {
  if (!CanClose()) return;
  QueueClosed(showing_);
  showing_.reset();
  UpdateOverlays();
}

void LocalAdsService::Tick(float dt) {
  time_ += dt;
  std::erase_if(loads_, [this](const PendingLoad& p) {
    auto ad = p.ad.lock();
    if (!ad || ad->load != AdLoadState::Loading) return true;
    if (time_ + 1e-9 < p.readyAt) return false;
    const bool filled = random_.Range(0, 1'000'000) < int32_t(options_.fillRate * 1'000'000);
    ad->load = filled ? AdLoadState::Loaded : AdLoadState::Failed;
    return true;
  });
  if (showing_) {
    shownFor_ += dt;
    if (showing_->format == AdFormat::Rewarded && !showing_->rewardEarned &&
        shownFor_ >= options_.rewardedLength)
      QueueEarnedReward(showing_);
  }
  UpdateOverlays();
  DeliverEvents();
}

double LocalAdsService::NextTickIn() const {
  // A full-screen ad counts down on screen every frame.
  if (showing_ || PendingEvents() > 0) return 0;
  double next = Behaviour::kForever;
  for (const PendingLoad& p : loads_)
    if (auto ad = p.ad.lock(); ad && ad->load == AdLoadState::Loading)
      next = std::min(next, p.readyAt - time_);
  return std::max(0.0, next);
}

void LocalAdsService::UpdateOverlays() {
  if (!host_) return;
  Node* banner = host_->TryChild(kBanner);
  Node* inter = host_->TryChild(kInterstitial);
  Node* rewarded = host_->TryChild(kRewarded);
  if (!banner || !inter || !rewarded) return;

  auto shownBanner = banner_.lock();
  const bool bannerUp =
      shownBanner && shownBanner->showRequested && shownBanner->load == AdLoadState::Loaded;
  banner->SetActive(bannerUp);
  if (bannerUp)
    banner->Child(0)->GetText()->text =
        "AD  \xc2\xb7  test banner  \xc2\xb7  " + shownBanner->unitId;

  const bool isInter = showing_ && showing_->format == AdFormat::Interstitial;
  const bool isRewarded = showing_ && showing_->format == AdFormat::Rewarded;
  inter->SetActive(isInter);
  rewarded->SetActive(isRewarded);
  Node* full = isInter ? inter : (isRewarded ? rewarded : nullptr);
  if (!full) return;

  Node* close = full->Child(kClose);
  Text* closeLabel = close->Child(0)->GetText();
  close->GetButton()->interactable = CanClose();
  closeLabel->color = CanClose() ? Color::White() : kDim;
  const double length = isInter ? options_.interstitialCloseAfter : options_.rewardedLength;
  const double share = length > 0 ? std::min(1.0, shownFor_ / length) : 1.0;
  Node* fill = full->Child(kBarFill);
  fill->GetImage()->size.x = float(kBarWidth * share);
  fill->position.x = float(-kBarWidth / 2 + kBarWidth * share / 2);

  full->Child(kTitle)->GetText()->text = isInter ? "Test interstitial" : "Test rewarded video";
  if (isInter) {
    full->Child(kSubtitle)->GetText()->text = showing_->unitId;
    closeLabel->text = CanClose() ? "Close" : "Close in " + Seconds(length - shownFor_);
  } else {
    full->Child(kSubtitle)->GetText()->text = showing_->rewardEarned
                                                  ? "Reward earned! You can close the video."
                                                  : "Reward in " + Seconds(length - shownFor_) +
                                                        " s  \xc2\xb7  closing now gives nothing";
    closeLabel->text = "Close";
  }
}

}  // namespace fr
