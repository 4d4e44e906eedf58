/*
 * Stretches one 64-bit seed over the built-in generator's four state words, and replays queued
 * values where a test replaces that generator.
 */
#include "platform/random.h"

#include <random>
#include <stdexcept>
#include <string>

namespace fr {

namespace {
// splitmix64 spreads one seed over the four words of state.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

Random::Random(uint64_t seed) {
  // Each call advances seed, so the four words differ and cannot all be zero, a state xoshiro
  // never leaves.
  for (auto& word : gen_.s) word = SplitMix(seed);
}

Random Random::FromOs() {
  std::random_device device;
  const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  return Random(seed);
}

int32_t ScriptedRandom::Range(int32_t min, int32_t max) {
  // Counted before the checks, so errors number draws from 1, the failing one included.
  ++draws_;
  if (queue_.empty()) {
    throw std::logic_error("ScriptedRandom ran dry at draw " + std::to_string(draws_) +
                           " (range [" + std::to_string(min) + ", " + std::to_string(max) + "))");
  }
  const int32_t value = queue_.front();
  queue_.pop_front();
  // An empty range accepts only min, as Xoshiro::Range returns: (5, 5) takes just 5, while (0, 3)
  // takes 0 to 2.
  if (value < min || (max > min && value >= max) || (max <= min && value != min)) {
    throw std::logic_error("ScriptedRandom value " + std::to_string(value) + " at draw " +
                           std::to_string(draws_) + " outside [" + std::to_string(min) + ", " +
                           std::to_string(max) + ")");
  }
  return value;
}

}  // namespace fr
