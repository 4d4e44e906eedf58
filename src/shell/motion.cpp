/*
 * Moves sprites and numbers in timed steps, with Update doing the work and NextUpdateIn telling
 * the caller how long nothing will change. Each behaviour is either resting or running: the
 * resting state counts down or waits for a call, and the running state redraws only when its
 * StepClock says so. Total elapsed time is kept apart from that clock where an animation has a
 * fixed length, so it ends on time even between two steps. Start must run before Update for the
 * behaviours that create their nodes or image there.
 */
#include "shell/motion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/app/node.h"

namespace fr {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// The low 8 bits are dropped because they repeat after short periods; the other 24, divided by
// 2^24, give a share from 0 up to but not including 1. Each call advances the state, so an added
// or reordered draw changes all the later ones.
double MotionDice::Between(double lo, double hi) {
  state_ = state_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * double(state_ >> 8) / double(1u << 24);
}

// ---------------------------------------------------------------------------------- Twinkles

Twinkles::Twinkles(Sprite sprite, std::vector<Star> stars, bool still, uint32_t seed)
    : sprite_(std::move(sprite)), stars_(std::move(stars)), still_(still), dice_(seed) {}

void Twinkles::Start() {
  for (size_t i = 0; i < stars_.size(); ++i) {
    Node& n = GetNode().AddChild("star" + std::to_string(i));
    n.position = stars_[i].at;
    n.AddImage(sprite_).size = {stars_[i].size, stars_[i].size};
    nodes_.push_back(&n);
    Show(int(i), 0);
  }
  // The first wait is shorter than the later ones, which PickNext draws between kRestMin and
  // kRestMax.
  restLeft_ = dice_.Between(0.6, 1.6);
}

// At t = 0 the scale is 0.45 and the alpha 0.35; at t = 0.5 they peak at 1.2 and 1, with the star
// turned 22.5 degrees.
void Twinkles::Show(int star, double t) {
  Node& n = *nodes_[size_t(star)];
  // Resting stars are small and dim; a flare swells, brightens and turns a little.
  const double glow = std::sin(kPi * t);
  const float s = float(0.45 + 0.75 * glow);
  n.scale = {s, s};
  n.rotation = float(45 * t);
  n.GetImage()->color.a = float(0.35 + 0.65 * glow);
}

void Twinkles::PickNext() {
  if (stars_.empty()) return;
  // Every star in turn, in a shuffled order that keeps neighbours apart.
  next_ = (next_ + 3) % int(stars_.size());
  restLeft_ = dice_.Between(kRestMin, kRestMax);
}

void Twinkles::Update(float dt) {
  if (still_ || stars_.empty()) return;
  if (flaring_ < 0) {
    restLeft_ -= dt;
    if (restLeft_ > 0) return;
    flaring_ = next_;
    flareTime_ = 0;
    // Drops time left over from the previous flare, so the first step comes a full interval after
    // the start.
    clock_.Restart();
    Show(flaring_, 0);
    return;
  }
  flareTime_ += dt;
  // Advance has to come first, since it also adds up the time. The second test lets the end
  // through when no step is due: 0.8 s at 12 steps a second is 9.6 steps.
  if (!clock_.Advance(dt) && flareTime_ < kFlareSeconds) return;
  if (flareTime_ >= kFlareSeconds) {
    // Besides dimming the star, this takes the rotation back from about 45 degrees to 0.
    Show(flaring_, 0);
    flaring_ = -1;
    PickNext();
    return;
  }
  Show(flaring_, flareTime_ / kFlareSeconds);
}

double Twinkles::NextUpdateIn() const {
  if (still_ || stars_.empty()) return kForever;
  if (flaring_ < 0) return std::max(0.0, restLeft_);
  // Asks for whichever comes first, the next step or the end of the flare.
  return std::min(clock_.Wait(), std::max(0.0, kFlareSeconds - flareTime_));
}

// ------------------------------------------------------------------------------------- Sheen

Sheen::Sheen(std::function<Sprite(int)> frame, int frames, double sweepSeconds, double everySeconds,
             double firstAfter)
    : make_(std::move(frame)),
      frames_(size_t(std::max(1, frames))),
      clock_(double(std::max(1, frames)) / std::max(0.05, sweepSeconds)),
      every_(everySeconds),
      restLeft_(firstAfter) {}

void Sheen::Start() {
  Image* image = GetNode().GetImage();
  if (!image) image = &GetNode().AddImage();
  image->color.a = 0;  // nothing shows between sweeps
}

void Sheen::ShowFrame(int frame) {
  Image& image = *GetNode().GetImage();
  shown_ = frame;
  if (frame < 0) {
    image.color.a = 0;
    return;
  }
  Sprite& sprite = frames_[size_t(frame)];
  // A frame is made on its first showing and kept, so later sweeps reuse it.
  if (!sprite && make_) sprite = make_(frame);
  image.sprite = sprite;
  image.color.a = 1;
}

void Sheen::Update(float dt) {
  if (shown_ < 0) {
    restLeft_ -= dt;
    if (restLeft_ > 0) return;
    clock_.Restart();
    ShowFrame(0);
    return;
  }
  if (!clock_.Advance(dt)) return;
  // The last frame has already had its full step on show. The pause is counted from here, the end
  // of the sweep, not from its start.
  if (shown_ + 1 >= int(frames_.size())) {
    ShowFrame(-1);
    restLeft_ = every_;
    return;
  }
  // Moves on by one frame however late the update is, so a slow window stretches the sweep and
  // skips nothing.
  ShowFrame(shown_ + 1);
}

double Sheen::NextUpdateIn() const {
  return shown_ < 0 ? std::max(0.0, restLeft_) : clock_.Wait();
}

// ----------------------------------------------------------------------------------- CountUp

void CountUp::Run(uint64_t from, uint64_t to) {
  // Remembered so that listeners hear only changes: a new Run during a count sends no second true,
  // and a Run between equal values sends false only if a count was under way.
  const bool was = counting_;
  from_ = from;
  to_ = to;
  elapsed_ = 0;
  clock_.Restart();
  counting_ = from != to;
  Write(from);
  if (!counting_) Write(to);
  if (onCounting && counting_ != was) onCounting(counting_);
}

void CountUp::Write(uint64_t value) {
  Text* text = GetNode().GetText();
  if (!text) return;
  // Kept so that Update can tell its own text from one written elsewhere.
  written_ = std::to_string(value);
  text->text = written_;
}

void CountUp::End() {
  // Cleared before the callback, so a handler that starts a new Run does not have it cancelled
  // here.
  counting_ = false;
  if (onCounting) onCounting(false);
}

void CountUp::Update(float dt) {
  if (!counting_) return;
  const Text* text = GetNode().GetText();
  if (!text || text->text != written_) {  // someone else wrote a number: theirs stands
    End();
    return;
  }
  elapsed_ += dt;
  if (!clock_.Advance(dt) && elapsed_ < kSeconds) return;
  const double t = std::min(1.0, elapsed_ / kSeconds);
  // Fast at first, then slowing: halfway through the time 0.875 of the way is done, so 100 to 200
  // shows 188.
  const double eased = 1 - std::pow(1 - t, 3);
  // Taken in doubles because an unsigned difference would wrap when counting down. The final value
  // is written from to_ itself, since doubles cannot hold every large integer exactly.
  const double span = double(to_) - double(from_);
  Write(t >= 1 ? to_ : uint64_t(std::llround(double(from_) + span * eased)));
  if (t >= 1) End();
}

double CountUp::NextUpdateIn() const {
  if (!counting_) return kForever;
  return std::min(clock_.Wait(), std::max(0.0, kSeconds - elapsed_));
}

// ------------------------------------------------------------------------------------- Burst

Burst::Burst(Sprite sprite, int count, float size, uint32_t seed)
    : sprite_(std::move(sprite)), count_(count), size_(size), dice_(seed) {}

void Burst::Start() {
  for (int i = 0; i < count_; ++i) {
    Node& n = GetNode().AddChild("piece" + std::to_string(i));
    n.AddImage(sprite_).size = {size_, size_};
    n.Hide();
    pieces_.push_back({&n, {}, 0});
  }
}

// Calling this in mid-flight restarts the same pieces from the centre. The dice run on, so
// successive bursts differ from each other.
void Burst::Play() {
  if (pieces_.empty()) return;
  playing_ = true;
  elapsed_ = 0;
  clock_.Restart();
  for (Piece& p : pieces_) {
    // Up and out, fanned over the upper half.
    const double angle = dice_.Between(-kPi * 0.92, -kPi * 0.08);
    const double speed = dice_.Between(380, 720);
    p.velocity = {float(std::cos(angle) * speed), float(std::sin(angle) * speed)};
    p.spin = float(dice_.Between(-360, 360));
    p.node->position = {0, 0};
    p.node->rotation = 0;
    p.node->Show();
  }
  // Places the pieces at time 0 now, which also restores the alpha that an earlier burst faded.
  Place();
}

// Works out positions from the total time, not from the last position, so uneven frames do not
// bend the path. Negative y is up: a piece thrown straight up at 500 is at -400 + 448 = 48 after
// 0.8 s, below its start. The fade stays at 1 until 0.32 s and is 0.5 at 0.56 s.
void Burst::Place() {
  constexpr double kGravity = 1400;
  const double t = elapsed_;
  // Bright for the first part of the flight, then fading out.
  const float fade = float(std::clamp((1.0 - t / kSeconds) / 0.6, 0.0, 1.0));
  for (Piece& p : pieces_) {
    p.node->position = {float(p.velocity.x * t), float(p.velocity.y * t + kGravity * t * t / 2)};
    p.node->rotation = float(p.spin * t);
    p.node->GetImage()->color.a = fade;
  }
}

void Burst::Update(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  if (!clock_.Advance(dt) && elapsed_ < kSeconds) return;
  if (elapsed_ >= kSeconds) {
    playing_ = false;
    // Pieces are hidden, not removed, so the next Play can use them again.
    for (Piece& p : pieces_) p.node->Hide();
    return;
  }
  Place();
}

double Burst::NextUpdateIn() const {
  if (!playing_) return kForever;
  return std::min(clock_.Wait(), std::max(0.0, kSeconds - elapsed_));
}

}  // namespace fr
