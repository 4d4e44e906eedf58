#include "app/command.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/app/scene_registry.h"

namespace fr::app {

namespace {
struct Entry {
  int order;
  CommandRegistry::Setup setup;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
CommandRegistry::DefaultRun& DefaultSlot() {
  static CommandRegistry::DefaultRun run;
  return run;
}
}  // namespace

std::string SceneList() {
  std::string names;
  for (const auto& n : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
  return names.empty() ? "(none)" : names;
}

void CommandRegistry::Add(int order, Setup setup) {
  Entries().push_back({order, std::move(setup)});
}

void CommandRegistry::SetDefault(DefaultRun run) {
  DefaultSlot() = std::move(run);
}

const CommandRegistry::DefaultRun& CommandRegistry::Default() {
  return DefaultSlot();
}

void CommandRegistry::SetupAll(CLI::App& root, const GlobalOptions& globals, int& exitCode) {
  auto& entries = Entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& entry : entries) entry.setup(root, globals, exitCode);
}

}  // namespace fr::app
