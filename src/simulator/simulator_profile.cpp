/*
 * Keeps the fixed settings of the five controllers' simulator runs and finds a row by controller
 * name or machine ID. The table is constant, so the pointers and the span handed out stay valid
 * for the whole program.
 */
#include "simulator/simulator_profile.h"

#include <array>

namespace fr {

namespace {

// Number n sets bit n, the bit that Resolves tests: {1, 2, 3} gives binary 1110, which is 14.
constexpr uint32_t Bonuses(std::initializer_list<int> numbers) {
  uint32_t mask = 0;
  for (int n : numbers) mask |= 1u << n;
  return mask;
}

constexpr int64_t kEvery = 100'000;

constexpr std::array<SimulatorProfile, 5> kProfiles{{
    {"Game01Ctrl", "G01", 2'000'000, 10, true, false, Bonuses({1, 2, 3}), SimReportFormat::GAME01,
     SimNumberPattern::HASH, kEvery},
    {"Game02Ctrl", "G02", 2'000'000, 10, false, true, Bonuses({1, 2, 3, 4, 5, 6, 7}),
     SimReportFormat::GAME02, SimNumberPattern::ZERO, kEvery},
    {"Game02Ctrl_n", "G03", 2'000'000, 10, false, true, Bonuses({1, 2, 3, 4, 5, 6, 7}),
     SimReportFormat::GAME02, SimNumberPattern::ZERO, kEvery},
    {"Game03Ctrl", "G03", 2'000'000, 2, false, false, Bonuses({1, 2, 3, 4, 5, 6}),
     SimReportFormat::GAME03, SimNumberPattern::HASH, kEvery},
    {"Game04Ctrl", "G04", 4'000'000, 10, false, false, Bonuses({1, 2, 3, 4, 5, 6, 8}),
     SimReportFormat::GAME04, SimNumberPattern::HASH, kEvery},
}};

}  // namespace

std::span<const SimulatorProfile> SimulatorProfiles() {
  return kProfiles;
}

const SimulatorProfile* FindSimulatorProfile(std::string_view controllerName) {
  for (const auto& p : kProfiles) {
    if (p.name == controllerName) return &p;
  }
  return nullptr;
}

// "G03" stands in two rows, and Game02Ctrl_n comes before Game03Ctrl. A search of the table by ID
// would stop at the wrong one, so only the names in kOwn are tried.
const SimulatorProfile* DefaultSimulatorProfile(std::string_view gameID) {
  static constexpr std::array<std::string_view, 4> kOwn{"Game01Ctrl", "Game02Ctrl", "Game03Ctrl",
                                                        "Game04Ctrl"};
  for (auto name : kOwn) {
    const SimulatorProfile* p = FindSimulatorProfile(name);
    // No null check is needed as long as each name in kOwn has a row in kProfiles.
    if (p->gameID == gameID) return p;
  }
  return nullptr;
}

}  // namespace fr
