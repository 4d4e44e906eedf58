#include "app/command.h"

#include <algorithm>
#include <charconv>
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

void CheckEveryValue(CLI::App& root) {
  const CLI::Validator value(
      [](std::string& text) -> std::string {
        if (text.empty()) return "an empty value is not allowed";
        for (char c : text) {
          if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the value holds a control character (such as a line break)";
        }
        return "";
      },
      "", "Value");
  for (CLI::Option* option : root.get_options()) {
    if (option->get_items_expected_min() > 0) option->check(value);
  }
  for (CLI::App* command : root.get_subcommands({})) CheckEveryValue(*command);
}

CLI::Validator WholeNumber(int64_t min, int64_t max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        int64_t v = 0;
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
          return c >= '0' && c <= '9';
        });
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (!digits || ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
          return "expected a whole number from " + range + ", got '" + OneLine(text) + "'";
        return "";
      },
      "INT in " + range, "WholeNumber");
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

}  // namespace fr::app
