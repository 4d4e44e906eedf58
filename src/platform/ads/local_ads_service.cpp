/*
 * Stands in for an ad network inside the app: it draws banners and full-screen ads as nodes and
 * decides by a random draw whether a load is filled. The AdsOverlay on the host node drives it
 * from the frame loop through Tick, which settles due loads, acts on noted keys, advances the
 * timers, redraws and delivers events. Time is the sum of the dt values, kept in time_. showing_
 * is the full-screen ad on display and banner_ the current banner; UpdateOverlays turns both into
 * visible nodes. Showing, hiding and closing call it themselves, so they need not wait for a tick.
 */
#include "platform/ads/local_ads_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
    // The node can go before the service does, and the service must not keep pointers to it.
    if (service_) service_->HostGone();
  }
  void Update(float dt) override {
    if (service_) service_->Tick(dt);
  }
  double NextUpdateIn() const override { return service_ ? service_->NextTickIn() : kForever; }
  void OnKey(const KeyEvent& key) override {
    if (service_) service_->OnKey(key);
  }
  // Cuts the link from the service's side, after which the overlay asks for no more updates and
  // its destructor calls nothing back.
  void Detach() { service_ = nullptr; }

 private:
  LocalAdsService* service_;
};

namespace {

constexpr float kBannerHeight = 100;
constexpr float kBarWidth = 1200;
constexpr int kSymbols = 5;
constexpr float kCell = 200;  // distance between the symbols of a full-screen ad
constexpr Color kDim{1, 1, 1, 0.4f};
constexpr Color kSoft{1, 1, 1, 0.85f};

// These enums are child indices, so their order must match the order in which BuildOverlays adds
// the nodes.
enum Child { kBanner = 0, kInterstitial = 1, kRewarded = 2 };
// Children of the banner.
enum BannerChild { kBannerHeadline = 0, kBannerMark = 1, kBannerSymbols = 2, kBannerEdge = 3 };
// Children of a full-screen overlay.
enum FullChild {
  kTitle = 0,
  kSubtitle = 1,
  kClose = 2,
  kBarBack = 3,
  kBarFill = 4,
  kTagline = 5,
  kMark = 6,
  kWindow = 7,
  kSymbolRow = 8
};

// A label that shrinks to fit `width` rather than spill out of its place.
Node& AddLabel(Node& parent, std::string name, Vec2 at, float size, bool bold = false,
               float width = 0) {
  Node& n = parent.AddChild(std::move(name));
  n.position = at;
  Text& t = n.AddText({}, size);
  t.bold = bold;
  t.maxWidth = width;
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

// A row of symbol places, centred on the node.
Node& AddSymbolRow(Node& parent, std::string name, Vec2 at, float step, float size) {
  Node& row = parent.AddChild(std::move(name));
  row.position = at;
  for (int i = 0; i < kSymbols; ++i) {
    Node& cell = row.AddChild("symbol" + std::to_string(i));
    // Centres the row: with a step of 200 the five places lie at -400, -200, 0, 200 and 400.
    cell.position = {(float(i) - (kSymbols - 1) / 2.0f) * step, 0};
    cell.AddImage().size = {size, size};
  }
  return row;
}

// Fills the row's places from the list, starting `offset` into it and going round; with
// allFirst every place shows the first (best) symbol. An empty list leaves the row empty.
void PutSymbols(Node& row, const std::vector<Sprite>& symbols, int offset, bool allFirst) {
  row.SetActive(!symbols.empty());
  if (symbols.empty()) return;
  for (int i = 0; i < row.ChildCount(); ++i) {
    // With three symbols and offset 4 the places show symbols 1, 2, 0, 1 and 2.
    const size_t k = allFirst ? 0 : size_t(i + offset) % symbols.size();
    row.TryChild(i)->GetImage()->sprite = symbols[k];
  }
}

int SecondsLeft(double s) {
  // Rounds up, so the countdown reads 1 until the time is really over. The tiny subtraction keeps
  // a rounding error just above 2 from reading 3, and a negative rest reads 0.
  return std::max(0, int(std::ceil(s - 1e-9)));
}

}  // namespace

LocalAdsService::LocalAdsService(uint64_t seed, LocalAdsOptions options)
    : random_(seed), options_(options), content_(std::make_unique<PlainAdContent>()) {
  SetLoadDelay(options.loadDelay);
  SetFillRate(options.fillRate);
}

LocalAdsService::~LocalAdsService() {
  if (overlay_ && host_) {
    // Detach comes before Destroy, so the overlay's destructor cannot call into a service that is
    // being destroyed.
    overlay_->Detach();
    if (App* app = host_->GetApp()) app->Destroy(*host_);
  }
}

void LocalAdsService::SetContent(std::unique_ptr<AdContent> content) {
  content_ = content ? std::move(content) : std::make_unique<PlainAdContent>();
  // Makes UpdateOverlays fetch a new banner promotion. A full-screen ad on display also changes
  // its creative, but its countdown goes on because shownFor_ is kept.
  bannerShownFor_ = -1;
  if (showing_) fullCreative_ = content_->Creative(showing_->format, turn_++);
  UpdateOverlays();
}

void LocalAdsService::Initialize(std::function<void()> onComplete) {
  // The host comes first because the completion queued next is delivered by the ticks of its
  // overlay.
  EnsureHost();
  QueueCall(std::move(onComplete));
}

void LocalAdsService::EnsureHost() {
  if (host_) return;
  App* app = App::Current();
  // Without a running app nothing is built; the next load, banner change or show tries again.
  if (!app) return;
  Node& host = app->SurvivorRoot().AddChild("Ads");
  host_ = &host;
  overlay_ = &host.AddBehaviour<AdsOverlay>(this);
  BuildOverlays();
  UpdateOverlays();
}

void LocalAdsService::BuildOverlays() {
  // Positions count from the parent's centre and y grows downward. The banner's centre is half its
  // height above the bottom of the screen, and its edge strip at -48 covers the top 4 units.
  Node& banner = AddRect(*host_, "Banner", {kDesignWidth / 2, kDesignHeight - kBannerHeight / 2},
                         {kDesignWidth, kBannerHeight}, Color::Black());
  banner.GetImage()->blocksInput = true;
  AddLabel(banner, "headline", {130, 0}, 40, true, 1180);
  AddLabel(banner, "mark", {kDesignWidth / 2 - 90, 28}, 20).GetText()->color = kDim;
  AddSymbolRow(banner, "symbols", {-kDesignWidth / 2 + 230, 0}, 92, 80);
  AddRect(banner, "edge", {0, -kBannerHeight / 2 + 2}, {kDesignWidth, 4}, Color::White());

  // Both overlays get the same children in the same order, so FullChild serves either one.
  for (const char* name : {"Interstitial", "Rewarded"}) {
    Node& full = AddRect(*host_, name, {kDesignWidth / 2, kDesignHeight / 2},
                         {kDesignWidth, kDesignHeight}, Color::Black());
    full.GetImage()->blocksInput = true;
    AddLabel(full, "title", {0, -300}, 84, true, 1760);
    AddLabel(full, "subtitle", {0, 250}, 36, false, 1600).GetText()->color = kSoft;
    Node& close = AddRect(full, "close", {kDesignWidth / 2 - 190, -kDesignHeight / 2 + 80},
                          {320, 96}, Color{0, 0, 0, 0.45f});
    close.AddButton([this] { PressClose(); });
    AddLabel(close, "label", {}, 36, true, 290);
    AddRect(full, "barBack", {0, 320}, {kBarWidth, 24}, Color{1, 1, 1, 0.18f});
    AddRect(full, "barFill", {0, 320}, {0, 24}, Color::White());
    AddLabel(full, "tagline", {0, -200}, 44, false, 1700).GetText()->color = kSoft;
    AddLabel(full, "mark", {-kDesignWidth / 2 + 120, -kDesignHeight / 2 + 50}, 24)
        .GetText()
        ->color = kDim;
    AddRect(full, "window", {0, 20}, {kCell * kSymbols + 60, kCell + 60}, Color{0, 0, 0, 0.35f});
    AddSymbolRow(full, "symbols", {0, 20}, kCell, 170);
  }
}

void LocalAdsService::OnLoad(const std::shared_ptr<AdState>& ad) {
  EnsureHost();
  // The due time is on the service's own clock: a load asked for at 10 with a delay of 2 is ready
  // at 12.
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
  // Refusing leaves the ad unused, so the caller may show it later.
  if (!host_) return false;  // nowhere to show it
  showing_ = ad;
  shownFor_ = 0;
  fullCreative_ = content_->Creative(ad->format, turn_++);
  // Clears keys noted before this ad came up, which would otherwise count against it.
  escapePressed_ = otherKeyPressed_ = false;
  // Shown at once, so the frame that asked already draws it.
  ad->onScreen = true;
  UpdateOverlays();
  return true;
}

bool LocalAdsService::CanClose() const {
  if (!showing_) return false;
  // A rewarded ad may be closed at any moment, before the reward too; an interstitial has to run
  // its waiting time first.
  return showing_->format != AdFormat::Interstitial || shownFor_ >= options_.interstitialCloseAfter;
}

void LocalAdsService::PressClose() {
  if (!CanClose()) return;
  // Queued while showing_ still holds the ad. The overlay disappears at once, and the event keeps
  // its own reference until it is raised.
  QueueClosed(showing_);
  showing_.reset();
  UpdateOverlays();
}

void LocalAdsService::OnKey(const KeyEvent& key) {
  // Noted now, acted on in the frame's Tick: every screen sees the ad still up while the keys
  // of this frame go round, so none of them takes the same key for itself.
  if (!showing_ || key.repeat) return;
  if (key.key == Key::Escape)
    escapePressed_ = true;
  else
    otherKeyPressed_ = true;
}

void LocalAdsService::HandleKeys() {
  // Both flags are cleared even when no ad is up, so an old key press cannot close a later ad.
  const bool escape = std::exchange(escapePressed_, false);
  const bool other = std::exchange(otherKeyPressed_, false);
  if (!showing_) return;
  // Escape asks to close any ad, while other keys do so for a rewarded ad only once the reward is
  // earned, so a stray key does not throw it away. PressClose still enforces the interstitial's
  // wait.
  const bool done = showing_->format == AdFormat::Interstitial || showing_->rewardEarned;
  if (escape || (other && done)) PressClose();
}

void LocalAdsService::Tick(float dt) {
  time_ += dt;
  std::erase_if(loads_, [this](const PendingLoad& p) {
    auto ad = p.ad.lock();
    if (!ad || ad->load != AdLoadState::Loading) return true;
    // The tolerance absorbs rounding in the summed frame times, so a tick meant for the due moment
    // does not just miss it.
    if (time_ + 1e-9 < p.readyAt) return false;
    // A fill rate of 0.25 accepts draws below 250,000; a rate of 0 accepts none.
    const bool filled = random_.Range(0, 1'000'000) < int32_t(options_.fillRate * 1'000'000);
    ad->load = filled ? AdLoadState::Loaded : AdLoadState::Failed;
    return true;
  });
  // Keys are handled before shownFor_ grows, so a press is judged by the time the player last saw
  // on screen.
  HandleKeys();
  if (showing_) {
    shownFor_ += dt;
    // QueueEarnedReward sets rewardEarned at once, so later ticks past the same length do not
    // queue it again. The ad stays up until it is closed.
    if (showing_->format == AdFormat::Rewarded && !showing_->rewardEarned &&
        shownFor_ >= options_.rewardedLength)
      QueueEarnedReward(showing_);
  }
  if (bannerShownFor_ >= 0) bannerShownFor_ += dt;
  UpdateOverlays();
  // Delivered last, so handlers find the loads, timers and overlays of this tick settled, and a
  // close made by a key is reported in the same tick.
  DeliverEvents();
}

double LocalAdsService::NextTickIn() const {
  // A full-screen ad counts down on screen every frame.
  if (showing_ || PendingEvents() > 0) return 0;
  double next = Behaviour::kForever;
  // Takes the earliest thing that is due: with a load ready in 1.5 seconds and a banner turn in 4,
  // the answer is 1.5. Loads whose ad is gone or settled do not count.
  for (const PendingLoad& p : loads_)
    if (auto ad = p.ad.lock(); ad && ad->load == AdLoadState::Loading)
      next = std::min(next, p.readyAt - time_);
  // The banner turns to its next promotion.
  if (bannerShownFor_ >= 0) next = std::min(next, options_.bannerTurn - bannerShownFor_);
  // Something overdue gives 0 rather than a negative wait.
  return std::max(0.0, next);
}

void LocalAdsService::ShowCreative(Node& overlay, const AdCreative& creative, bool fullScreen) {
  Image& back = *overlay.GetImage();
  if (fullScreen && creative.backdrop) {
    back.sprite = creative.backdrop;
    back.color = Color::White();
  } else {
    back.sprite = nullptr;
    back.color = creative.background;
  }
  back.size = fullScreen ? Vec2{kDesignWidth, kDesignHeight} : Vec2{kDesignWidth, kBannerHeight};
  const std::string mark = content_->Caption(AdCaption::AdMark, 0);
  // The two kinds of overlay have different children under the same index, for example symbols and
  // close button at 2, so the banner must return before the full-screen indices are used.
  if (!fullScreen) {
    Text& headline = *overlay.Child(kBannerHeadline)->GetText();
    headline.text = creative.headline;
    headline.color = creative.accent;
    overlay.Child(kBannerMark)->GetText()->text = mark;
    overlay.Child(kBannerEdge)->GetImage()->color = creative.accent;
    PutSymbols(*overlay.Child(kBannerSymbols), creative.symbols, 0, false);
    return;
  }
  Text& title = *overlay.Child(kTitle)->GetText();
  title.text = creative.headline;
  title.color = creative.accent;
  overlay.Child(kTagline)->GetText()->text = creative.tagline;
  overlay.Child(kMark)->GetText()->text = mark;
  overlay.Child(kBarFill)->GetImage()->color = creative.accent;
  // The symbols themselves are placed in UpdateOverlays, because they move from frame to frame.
  overlay.Child(kWindow)->SetActive(!creative.symbols.empty());
}

// Brings the nodes in line with the current state, and may be called at any time. Repeated calls
// fetch no new promotion until the banner's turn is over or its timer was reset to -1.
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
  if (!bannerUp) {
    bannerShownFor_ = -1;  // the next showing starts with a fresh promotion
  } else if (bannerShownFor_ < 0 || bannerShownFor_ >= options_.bannerTurn) {
    bannerCreative_ = content_->Creative(AdFormat::Banner, turn_++);
    bannerShownFor_ = 0;
    ShowCreative(*banner, bannerCreative_, false);
  }

  const bool isInter = showing_ && showing_->format == AdFormat::Interstitial;
  const bool isRewarded = showing_ && showing_->format == AdFormat::Rewarded;
  inter->SetActive(isInter);
  rewarded->SetActive(isRewarded);
  Node* full = isInter ? inter : (isRewarded ? rewarded : nullptr);
  if (!full) return;
  ShowCreative(*full, fullCreative_, true);

  Node* close = full->Child(kClose);
  Text* closeLabel = close->Child(0)->GetText();
  close->GetButton()->interactable = CanClose();
  closeLabel->color = CanClose() ? Color::White() : kDim;
  const double length = isInter ? options_.interstitialCloseAfter : options_.rewardedLength;
  // A length of 0 would divide by zero, so it counts as a full bar.
  const double share = length > 0 ? std::min(1.0, shownFor_ / length) : 1.0;
  Node* fill = full->Child(kBarFill);
  fill->GetImage()->size.x = float(kBarWidth * share);
  // Moves the centre as the bar widens, so its left end stays put: at half time the width is 600
  // and x is -300, which spans -600 to 0.
  fill->position.x = float(-kBarWidth / 2 + kBarWidth * share / 2);
  const int left = SecondsLeft(length - shownFor_);

  Node& row = *full->Child(kSymbolRow);
  const auto& symbols = fullCreative_.symbols;
  if (isInter) {
    closeLabel->text = content_->Caption(CanClose() ? AdCaption::Close : AdCaption::CloseIn, left);
    full->Child(kSubtitle)->GetText()->text.clear();
    // The symbols bob gently, one after the other.
    PutSymbols(row, symbols, 0, false);
    // A bob takes about 1.4 seconds and reaches 10 units either way; each symbol runs 0.15 of a
    // cycle behind its left neighbour.
    for (int i = 0; i < row.ChildCount(); ++i)
      row.TryChild(i)->position.y =
          float(10 * std::sin(2 * std::numbers::pi * (shownFor_ * 0.7 - i * 0.15)));
  } else {
    const bool earned = showing_->rewardEarned;
    closeLabel->text = content_->Caption(AdCaption::Close, 0);
    full->Child(kSubtitle)->GetText()->text =
        content_->Caption(earned ? AdCaption::RewardEarned : AdCaption::RewardIn, left);
    // The video: the row runs like a reel strip, and lands on a line of the best symbol when
    // the reward is earned.
    const int step = int(shownFor_ / 0.18);
    // At 0.45 seconds the step is 2, so the row starts with the third symbol if there are that
    // many. Once the reward is earned the offset no longer matters.
    PutSymbols(row, symbols, earned ? 0 : step, earned);
    // Within a step the row slides from -20 to 20, then jumps back just as the pictures move on by
    // one. An earned reward stops it at 0.
    for (int i = 0; i < row.ChildCount(); ++i)
      row.TryChild(i)->position.y =
          earned ? 0.0f : float(std::fmod(shownFor_ / 0.18, 1.0) * 40 - 20);
  }
}

}  // namespace fr
