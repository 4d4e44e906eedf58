#pragma once

#include <cstdint>
#include <cstddef>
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

// The engine's random numbers. The default generator (xoshiro256**, Lemire's unbiased bounded
// draw) is inline so the hand loop pays no virtual call; SetSource swaps in another source.
class Random {
 public:
  explicit Random(uint64_t seed);
  // A generator seeded from the operating system.
  static Random FromOs();

  // Uniform integer in [min, max); min when the range is empty.
  int32_t Range(int32_t min, int32_t max) {
    if (source_ != nullptr) [[unlikely]]
      return source_->Range(min, max);
    if (max <= min) return min;
    return min + static_cast<int32_t>(Bounded(static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
  }

  // Not owned; nullptr returns to the built-in generator.
  void SetSource(RandomSource* source) { source_ = source; }

  uint64_t Next64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  // Lemire's nearly divisionless method: unbiased for every range.
  uint32_t Bounded(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(Next64() >> 32)) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) [[unlikely]] {
      const uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        m = static_cast<uint64_t>(static_cast<uint32_t>(Next64() >> 32)) * range;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }

  uint64_t s_[4];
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
