#pragma once

// Motion for screens, paced in steps so that the window sleeps in between: each behaviour asks
// for a frame only when its next step is due (NextUpdateIn) and for none while it rests. Ambient
// motion (Twinkles, Sheen) plays on its own; feedback (CountUp, Burst) plays when asked.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/behaviour.h"
#include "platform/app/geometry.h"
#include "platform/app/sprite.h"

namespace fr {

class Node;
struct Text;

// An animation's steps at a fixed rate: Advance adds a frame's time and says whether a step is
// due; Wait is how long until it is.
struct StepClock {
  explicit StepClock(double stepsPerSecond) : step(1.0 / stepsPerSecond) {}
  bool Advance(double dt) {
    sum += dt;
    if (sum + 1e-9 < step) return false;
    sum = 0;
    return true;
  }
  double Wait() const { return sum >= step ? 0 : step - sum; }
  void Restart() { sum = 0; }
  double step;
  double sum = 0;
};

// A small, fixed sequence of pseudo-random numbers: motion looks alive but plays the same way
// every run, and takes nothing from the game's random draws.
class MotionDice {
 public:
  explicit MotionDice(uint32_t seed) : state_(seed ? seed : 1) {}
  // Uniform in [lo, hi).
  double Between(double lo, double hi);

 private:
  uint32_t state_;
};

// Stars that flare one at a time at random intervals and rest dim in between. The stars are
// made as children of the behaviour's node when it starts. When still, they only rest.
//
// Each step redraws the window, which costs a whole frame where there is no graphics card: a
// flare is a dozen steps and the rests are long, so the menu is still most of the time.
class Twinkles : public Behaviour {
 public:
  struct Star {
    Vec2 at;
    float size = 48;
  };
  static constexpr double kStepsPerSecond = 12;
  static constexpr double kFlareSeconds = 0.8;
  static constexpr double kRestMin = 2.4;
  static constexpr double kRestMax = 4.8;

  Twinkles(Sprite sprite, std::vector<Star> stars, bool still, uint32_t seed = 7);
  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  // The star flaring now, or -1.
  int Flaring() const { return flaring_; }

 private:
  void Show(int star, double t);  // t: 0 to 1 through a flare
  void PickNext();

  Sprite sprite_;
  std::vector<Star> stars_;
  std::vector<Node*> nodes_;
  bool still_;
  MotionDice dice_;
  StepClock clock_{kStepsPerSecond};
  int flaring_ = -1;
  double flareTime_ = 0;
  double restLeft_ = 0;
  int next_ = 0;
};

// A band of light that sweeps over a picture now and then: the behaviour's node shows the
// sweep's frames one after another (made when first shown), then nothing until the next sweep.
class Sheen : public Behaviour {
 public:
  Sheen(std::function<Sprite(int frame)> frame, int frames, double sweepSeconds,
        double everySeconds, double firstAfter);
  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  bool Sweeping() const { return shown_ >= 0; }

 private:
  void ShowFrame(int frame);

  std::function<Sprite(int)> make_;
  std::vector<Sprite> frames_;
  StepClock clock_;
  double every_;
  double restLeft_;
  int shown_ = -1;
};

// Counts the number in its node's Text from one value up (or down) to another, easing out, so a
// grant is seen arriving instead of jumping. Writing the text from elsewhere ends the count
// there; onCounting hears true when a count starts and false when it ends, however it ends.
class CountUp : public Behaviour {
 public:
  static constexpr double kStepsPerSecond = 30;
  static constexpr double kSeconds = 0.9;
  std::function<void(bool counting)> onCounting;

  void Run(uint64_t from, uint64_t to);
  bool Counting() const { return counting_; }
  void Update(float dt) override;
  double NextUpdateIn() const override;

 private:
  void Write(uint64_t value);
  void End();

  StepClock clock_{kStepsPerSecond};
  bool counting_ = false;
  uint64_t from_ = 0;
  uint64_t to_ = 0;
  double elapsed_ = 0;
  std::string written_;
};

// A handful of small pictures thrown up and out from the behaviour's node, falling and fading:
// a burst of coins at a grant. Made as children of the node when it starts; Play starts one.
class Burst : public Behaviour {
 public:
  static constexpr double kStepsPerSecond = 30;
  static constexpr double kSeconds = 0.8;

  Burst(Sprite sprite, int count, float size, uint32_t seed = 11);
  void Start() override;
  void Play();
  bool Playing() const { return playing_; }
  void Update(float dt) override;
  double NextUpdateIn() const override;

 private:
  struct Piece {
    Node* node = nullptr;
    Vec2 velocity;
    float spin = 0;
  };
  void Place();

  Sprite sprite_;
  int count_;
  float size_;
  MotionDice dice_;
  std::vector<Piece> pieces_;
  StepClock clock_{kStepsPerSecond};
  bool playing_ = false;
  double elapsed_ = 0;
};

}  // namespace fr
