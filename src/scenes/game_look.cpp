/*
 * Turns changes in what a game screen shows into short animations. Update compares columns,
 * banner, prize text and countdown text with what it stored on its previous call, and a difference
 * starts or stops a routine. The routines then move the scene's nodes over time, and their stored
 * ids let a newer change cut an older motion short. A stopped routine never reaches its own
 * ending, so whoever stops it must put the node back to rest.
 */
#include "scenes/game_look.h"

#include <algorithm>
#include <cmath>

#include "engine/slot_machine.h"
#include "engine/slot_result.h"
#include "platform/app/node.h"
#include "reels/slot_ctrl.h"
#include "screens/game_ctrl.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

constexpr float kPi = 3.14159265f;

// Overshoots a little past 1 and comes back: an arrival.
float EaseOutBack(float t) {
  // Gives 0 at t = 0 and 1 at t = 1, with a peak of about 1.1 near t = 0.58.
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

// Overwrites the alpha of the whole subtree instead of scaling it, so a child meant to be half
// transparent would come out as opaque as the rest.
void SetAlpha(Node& node, float alpha) {
  if (Image* image = node.GetImage()) image->color.a = alpha;
  if (Text* text = node.GetText()) text->color.a = alpha;
  for (const auto& child : node.Children()) SetAlpha(*child, alpha);
}

// A won amount as the prize display writes it: digits, maybe a thousands point or a comma.
uint64_t AmountOf(const std::string& text) {
  uint64_t value = 0;
  // Separators are skipped, so "1.250" gives 1250; text without digits gives 0, for which Update
  // raises no plaque.
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + uint64_t(c - '0');
  return value;
}

// How deep a stopping reel dips before it settles, and how long it takes.
constexpr float kSettleDrop = 18;
constexpr double kSettleSeconds = 0.26;
constexpr double kArriveSeconds = 0.32;
constexpr double kShowerSeconds = 2.4;
constexpr float kGravity = 1500;
}  // namespace

void GameLook::Start() {}

void GameLook::Update(float dt) {
  (void)dt;
  if (!ctrl || ctrl->Simulator()) return;
  const Text* prizeText = ctrl->txtPrize;
  const std::string prize = prizeText ? prizeText->text : std::string();
  const bool spinning = ctrl->slotCtrl && ctrl->slotCtrl->IsSpinning();
  const bool bannerShown = banner && banner->ActiveSelf();
  bool covered = bannerShown;
  for (const Node* cover : covers) covered |= cover && cover->ActiveSelf();
  // The first call only records, so columns already visible do not bounce and a prize already
  // written raises no plaque.
  if (!started_) {
    // What the screen shows when it opens is where the motion starts from.
    for (size_t i = 0; i < columns.size(); ++i) {
      shown_[i] = columns[i] && columns[i]->ActiveSelf();
      restY_[i] = columns[i] ? columns[i]->position.y : 0;
    }
    bannerShown_ = bannerShown;
    prize_ = prize;
    count_ = countText ? countText->text : std::string();
    started_ = true;
    return;
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    Node* column = columns[i];
    const bool now = column && column->ActiveSelf();
    if (now && !shown_[i]) {
      // The bounce works from the recorded rest height, not the current one, so interrupting it
      // cannot make the column drift.
      StopRoutine(settling_[i]);
      settling_[i] = StartRoutine("reel settle", Settle(column, restY_[i]));
    } else if (!now && shown_[i] && column) {
      StopRoutine(settling_[i]);
      column->position.y = restY_[i];
    }
    shown_[i] = now;
  }
  if (bannerShown && !bannerShown_) {
    HidePlaque();
    StopRoutine(bannerRoutine_);
    StopRoutine(twinkleRoutine_);
    bannerRoutine_ = StartRoutine("banner arrives", Arrive());
    twinkleRoutine_ = StartRoutine("banner twinkles", Twinkle());
  } else if (!bannerShown && bannerShown_) {
    StopRoutine(bannerRoutine_);
    StopRoutine(twinkleRoutine_);
    if (banner) banner->scale = {1, 1};
  }
  bannerShown_ = bannerShown;

  // A prize that appears while covered is still stored in prize_ below, so its plaque does not
  // turn up late when the cover goes.
  if (spinning || prize.empty() || covered) {
    if (plaque && plaque->ActiveSelf()) HidePlaque();
  } else if (prize_.empty() && plaque) {
    const uint64_t amount = AmountOf(prize);
    const uint64_t price = ctrl->slot ? ctrl->slot->GetPrice() : 0;
    // With bigWin at 15 and a price of 20, amounts from 300 up are big; a price of 0 never makes a
    // big win.
    const bool big = price > 0 && double(amount) >= double(bigWin) * double(price);
    if (amount > 0) {
      HidePlaque();
      plaqueRoutine_ = StartRoutine("win plaque", ShowPlaque(prize, big));
    }
  }
  // Emptied during a spin, so the same amount won twice running still counts as new.
  prize_ = spinning ? std::string() : prize;

  const std::string count = countText ? countText->text : std::string();
  if (count != count_ && !count.empty() && countRing) {
    StopRoutine(beatRoutine_);
    beatRoutine_ = StartRoutine("countdown beat", Beat());
  }
  // Blanks are stored too, so a number that returns after a blank beats again.
  count_ = count;
}

Routine GameLook::Beat() {
  Node* ring = countRing;
  co_await Animate(0.3, [ring](float t) {
    const float s = 1 + 0.16f * (1 - t) * (1 - t);
    ring->scale = {s, s};
  });
}

Routine GameLook::Settle(Node* column, float restY) {
  // Past its stop and back, once, dying away.
  co_await Animate(kSettleSeconds, [column, restY](float t) {
    // Starts 18 below rest, crosses it at t = 0.4, is 3.6 above it at t = 0.8, and the factor (1 -
    // t) lands it exactly on restY.
    column->position.y = restY + kSettleDrop * (1 - t) * std::cos(t * 1.25f * kPi);
  });
}

Routine GameLook::Arrive() {
  Node* b = banner;
  co_await Animate(kArriveSeconds, [b](float t) {
    const float s = 0.3f + 0.7f * EaseOutBack(t);
    b->scale = {s, s};
  });
}

Routine GameLook::Twinkle() {
  // Each twinkle swells and fades on its own beat while the banner shows.
  for (;;) {
    co_await Animate(1.2, [this](float t) {
      for (size_t k = 0; k < twinkles.size(); ++k) {
        const float phase = t * 2 * kPi + float(k) * 1.7f;
        const float s = 0.25f + 0.75f * std::abs(std::sin(phase));
        twinkles[k]->scale = {s, s};
        twinkles[k]->rotation = t * 90;
      }
    });
  }
}

int GameLook::QuietestRow() const {
  std::array<int, 3> won{};
  // A cell counts once for each winning line through it; bit row * 5 + reel marks it, so row 1,
  // reel 2 is bit 7. Without a result all rows stay 0 and the bottom one is chosen.
  if (const SlotResult* result = ctrl->slot ? ctrl->slot->GetResult() : nullptr)
    for (size_t i = 0; i < result->lines.size(); ++i)
      if ((result->linesUsed >> i) & 1u)
        for (int row = 0; row < 3; ++row)
          for (int reel = 0; reel < 5; ++reel)
            won[size_t(row)] += (result->lines[i].mask >> (row * 5 + reel)) & 1;
  // Bottom first, then top, then the middle, where most lines cross.
  int best = 2;
  // The strict comparison leaves ties with the earlier choice.
  for (int row : {0, 1})
    if (won[size_t(row)] < won[size_t(best)]) best = row;
  return best;
}

// The amount is taken by value because the coroutine outlives the caller's string.
Routine GameLook::ShowPlaque(std::string amount, bool big) {
  big_ = big;
  // Row heights left at zero keep the plaque where the scene put it.
  if (rowY[2] > 0) plaque->position.y = rowY[size_t(QuietestRow())];
  if (plaqueTitle) plaqueTitle->text = TextLang::TranslateText(big ? kBigWinTitle : kWinTitle);
  if (plaqueAmount) plaqueAmount->text = amount;
  SetAlpha(*plaque, 1);
  plaque->Show();
  // Runs beside the plaque and is not awaited: 2.4 seconds of coins fit within the big plaque's
  // 3.22.
  if (big && coins) coinRoutine_ = StartRoutine("coin shower", CoinShower());
  Node* p = plaque;
  const float full = big ? 1.3f : 1.0f;
  co_await Animate(kArriveSeconds, [p, full](float t) {
    const float s = full * (0.4f + 0.6f * EaseOutBack(t));
    p->scale = {s, s};
  });
  co_await Wait(big ? kBigPlaqueHold : kPlaqueHold);
  // Away again, so the lines that blink under it show.
  co_await Animate(0.3, [p, full](float t) {
    SetAlpha(*p, 1 - t);
    const float s = full * (1 - 0.15f * t);
    p->scale = {s, s};
  });
  p->Hide();
  SetAlpha(*p, 1);
  big_ = false;
}

Routine GameLook::CoinShower() {
  // Deterministic per screen: the coins draw from their own little generator.
  auto next = [this](float lo, float hi) {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits give a fraction from 0 to just under 1; seed_ carries on, so each shower
    // differs from the last.
    return lo + (hi - lo) * float(seed_ >> 8) / float(1u << 24);
  };
  flights_.clear();
  const Vec2 at = plaque ? plaque->position : Vec2{960, 450};
  for (const auto& coin : coins->Children()) {
    // Thrown up from the plaque's top edge, falling out of the picture.
    flights_.push_back({at.x + next(-300, 300), at.y - 60 + next(-20, 20), next(-460, 460),
                        next(-950, -420), next(5, 11), next(0, 6.28f)});
    coin->Show();
  }
  co_await Animate(kShowerSeconds, [this](float t) {
    const float e = t * float(kShowerSeconds);
    size_t k = 0;
    for (const auto& coin : coins->Children()) {
      if (k >= flights_.size()) break;
      const CoinFlight& f = flights_[k++];
      // Even the fastest throw, 950 upwards, peaks about 300 above its start after 0.63 seconds
      // and ends 2040 below it.
      coin->position = {f.x0 + f.vx * e, f.y0 + f.vy * e + 0.5f * kGravity * e * e};
      // Turning: seen edge on, then face on again.
      coin->scale = {std::cos(f.phase + f.spin * e), 1};
      // Opaque for the first three quarters, then fading to nothing.
      if (Image* image = coin->GetImage()) image->color.a = std::clamp((1 - t) * 4, 0.0f, 1.0f);
    }
  });
  for (const auto& coin : coins->Children()) coin->Hide();
}

void GameLook::HidePlaque() {
  // Both routines stop before the nodes are reset, or they would go on writing to them.
  StopRoutine(plaqueRoutine_);
  StopRoutine(coinRoutine_);
  plaqueRoutine_ = 0;
  coinRoutine_ = 0;
  big_ = false;
  if (plaque) {
    plaque->Hide();
    SetAlpha(*plaque, 1);
  }
  if (coins)
    for (const auto& coin : coins->Children()) coin->Hide();
}

}  // namespace fr
