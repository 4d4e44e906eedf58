#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/simulator_profile.h"

namespace fr {

// The flags of the simulator's command-line runs as typed, before they are checked. An empty
// text is a flag that was not given.
struct SimulatorArgs {
  std::string machine{};
  std::string controller{};
  std::string hands{};
  std::string seed{};
  std::string threads{};
};

// The checked flags.
struct SimulatorOptions {
  const SimulatorProfile* profile = nullptr;
  int64_t hands = 0;             // the profile's target unless given
  std::optional<uint64_t> seed;  // none: seeded by the system
  int threads = 1;
};

// Counts larger than these are refused: no run that long is meant (a million report lines, about
// an hour on every core), and every sum stays far from overflowing.
inline constexpr int64_t SIM_MAX_HANDS = 100'000'000'000;
inline constexpr int SIM_MAX_THREADS = 1024;

// Checks the flags of `fivereels simulate` into out. "" when they are good, else one line that
// names the flag at fault.
std::string ParseSimulatorArgs(const SimulatorArgs& args, SimulatorOptions& out);

// A whole number from 1 to max written in plain digits. "" when good, else one line naming flag.
std::string ParseCount(std::string_view flag, std::string_view text, int64_t max, int64_t& out);

// A seed from 0 to 2^64 - 1 in plain digits. "" when good, else one line naming flag.
std::string ParseSeed(std::string_view flag, std::string_view text, uint64_t& out);

// One of "G01" to "G04". "" when good, else one line naming flag.
std::string CheckMachine(std::string_view flag, std::string_view id);

}  // namespace fr
