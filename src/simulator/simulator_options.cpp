/*
 * Turns the simulator's argument texts into SimulatorOptions. Each check returns an error message,
 * or an empty string when all is well, and ParseSimulatorArgs stops at the first message. The
 * order matters: the machine and controller settle the profile, the profile gives the default
 * number of hands, and the threads are checked against the final number of hands. After an error
 * the options may be partly filled and must not be used.
 */
#include "simulator/simulator_options.h"

#include <charconv>

namespace fr {

namespace {
std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string ControllerNames() {
  std::string names;
  for (const auto& p : SimulatorProfiles()) {
    if (!names.empty()) names += ", ";
    names += p.name;
  }
  return names;
}
}  // namespace

// Sets out only on success. Leading zeros are accepted, so "007" gives 7; max must not be
// negative, as it is compared unsigned.
std::string ParseCount(std::string_view flag, std::string_view text, int64_t max, int64_t& out) {
  const std::string range = "a whole number from 1 to " + std::to_string(max);
  if (text.empty()) return std::string(flag) + ": expected " + range + ", got nothing";
  bool digitsOnly = true;
  // Any sign fails this test, a plus included. "-5" is reported with the "(negative)" note, a lone
  // "-" without it.
  for (char c : text) digitsOnly &= c >= '0' && c <= '9';
  if (!digitsOnly) {
    const bool negative = text.front() == '-' && text.size() > 1;
    return std::string(flag) + ": expected " + range + ", got " + Quoted(text) +
           (negative ? " (negative)" : "");
  }
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Must come before the zero test: on overflow from_chars leaves value at 0, and a 30-digit
  // number would be reported as "got 0".
  if (ec == std::errc::result_out_of_range || value > static_cast<uint64_t>(max)) {
    return std::string(flag) + ": " + Quoted(text) + " is too large, at most " +
           std::to_string(max);
  }
  if (ec != std::errc() || end != text.data() + text.size()) {
    return std::string(flag) + ": expected " + range + ", got " + Quoted(text);
  }
  if (value == 0) return std::string(flag) + ": must be at least 1, got 0";
  out = static_cast<int64_t>(value);
  return "";
}

// Takes the full unsigned 64-bit range, zero included; a minus sign is refused because from_chars
// does not accept one for unsigned types. The value in out counts only when the returned string is
// empty, since "12x" stores 12 before the trailing text is noticed.
std::string ParseSeed(std::string_view flag, std::string_view text, uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    return std::string(flag) + ": expected a whole number from 0 to 18446744073709551615, got " +
           Quoted(text);
  }
  return "";
}

std::string CheckMachine(std::string_view flag, std::string_view id) {
  if (DefaultSimulatorProfile(id) != nullptr) return "";
  return std::string(flag) + ": unknown machine " + Quoted(id) + " (G01, G02, G03 or G04)";
}

std::string ParseSimulatorArgs(const SimulatorArgs& args, SimulatorOptions& out) {
  // This check also guarantees that the default profile looked up next is not null.
  if (std::string e = CheckMachine("--machine", args.machine); !e.empty()) return e;
  const SimulatorProfile* profile = DefaultSimulatorProfile(args.machine);
  if (!args.controller.empty()) {
    profile = FindSimulatorProfile(args.controller);
    if (profile == nullptr) {
      return "--controller: unknown controller " + Quoted(args.controller) + " (" +
             ControllerNames() + ")";
    }
    // A controller picks only the bonuses of its own machine; on another it would wait forever.
    if (profile->gameID != args.machine) {
      return "--controller: " + args.controller + " plays " + std::string(profile->gameID) +
             ", not " + args.machine;
    }
  }
  out.profile = profile;

  // Taken after the controller is settled, so the default comes from the profile that will really
  // play.
  out.hands = profile->iteraction;
  if (!args.hands.empty()) {
    if (std::string e = ParseCount("--hands", args.hands, SIM_MAX_HANDS, out.hands); !e.empty()) {
      return e;
    }
  }

  // Clears a seed left from an earlier use of out. The optional keeps "no seed given" apart from
  // an explicit seed of 0.
  out.seed.reset();
  if (!args.seed.empty()) {
    uint64_t seed = 0;
    if (std::string e = ParseSeed("--seed", args.seed, seed); !e.empty()) return e;
    out.seed = seed;
  }

  out.threads = 1;
  if (!args.threads.empty()) {
    int64_t threads = 0;
    if (std::string e = ParseCount("--threads", args.threads, SIM_MAX_THREADS, threads);
        !e.empty()) {
      return e;
    }
    // Compared with the hands chosen above, whether given or default: 16 threads for 10 hands is
    // refused, 10 for 10 is accepted.
    if (threads > out.hands) {
      return "--threads: " + std::to_string(threads) + " threads for " + std::to_string(out.hands) +
             " hands; at most one thread per hand";
    }
    out.threads = static_cast<int>(threads);
  }
  return "";
}

}  // namespace fr
