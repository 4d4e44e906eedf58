#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace fr {

// Where draws come from when not from the built-in generator: tests script exact hands.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform integer in [min, max).
  virtual int32_t Range(int32_t min, int32_t max) = 0;
};

// The built-in generator: xoshiro256** with Lemire's unbiased bounded draw.
struct Xoshiro {
  // Uniform integer in [min, max); min when the range is empty.
  int32_t Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    return min +
           static_cast<int32_t>(Bounded(static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
  }

  uint64_t Next64() { return Step(s[0], s[1], s[2], s[3]); }

  uint32_t Bounded(uint32_t range) {
    return BoundedFrom([this] { return Next64(); }, range);
  }

  // Runs body(bounded), where bounded(range) is Bounded(range) drawn from this generator (range
  // > 0): the very same draws, but the state lives in four scalar locals for the whole run, which
  // the compiler keeps in registers across a loop of draws; it is stored back at the end.
  template <typename Body>
  void Run(Body&& body) {
    uint64_t s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
    const auto bounded = [&](uint32_t range) {
      return BoundedFrom([&] { return Step(s0, s1, s2, s3); }, range);
    };
    body(bounded);
    s[0] = s0;
    s[1] = s1;
    s[2] = s2;
    s[3] = s3;
  }

  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  // One step of xoshiro256** on the four words of state.
  static uint64_t Step(uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3) {
    const uint64_t result = Rotl(s1 * 5, 7) * 9;
    const uint64_t t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = Rotl(s3, 45);
    return result;
  }

  // Lemire's nearly divisionless method: unbiased for every range.
  template <typename Next>
  static uint32_t BoundedFrom(Next&& next, uint32_t range) {
    uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(next() >> 32)) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) [[unlikely]] {
      const uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        m = static_cast<uint64_t>(static_cast<uint32_t>(next() >> 32)) * range;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }

  uint64_t s[4];
};

// The engine's random numbers. The default generator is inline so the hand loop pays no virtual
// call; SetSource swaps in another source.
class Random {
 public:
  explicit Random(uint64_t seed);
  // A generator seeded from the operating system.
  static Random FromOs();

  // Uniform integer in [min, max); min when the range is empty.
  int32_t Range(int32_t min, int32_t max) {
    if (source_ != nullptr) [[unlikely]]
      return source_->Range(min, max);
    return gen_.Range(min, max);
  }

  // Not owned; nullptr returns to the built-in generator.
  void SetSource(RandomSource* source) { source_ = source; }

  // The built-in generator for a run of draws, or nullptr while another source is set (then every
  // draw must go through Range, so that the source sees each call).
  Xoshiro* Generator() { return source_ == nullptr ? &gen_ : nullptr; }

  uint64_t Next64() { return gen_.Next64(); }

 private:
  Xoshiro gen_;
  RandomSource* source_ = nullptr;
};

// Returns queued values in order, for tests that force a hand. Throws std::logic_error when it
// runs dry or when a queued value lies outside the range asked for, so a test fails loudly.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int32_t> values) : queue_(values) {}
  void Push(int32_t value) { queue_.push_back(value); }
  void Push(std::initializer_list<int32_t> values) { queue_.insert(queue_.end(), values); }
  int32_t Range(int32_t min, int32_t max) override;
  size_t Remaining() const { return queue_.size(); }
  int64_t Draws() const { return draws_; }

 private:
  std::deque<int32_t> queue_;
  int64_t draws_ = 0;
};

}  // namespace fr
