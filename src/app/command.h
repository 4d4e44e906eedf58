#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>

namespace fr::app {

// Options every command sees.
struct GlobalOptions {
  std::string dataDir;   // empty: the platform's default data directory
  bool verbose = false;  // the debug log also on stderr (it always goes to the log file)
};

// The commands of fivereels. Each cmd_*.cpp registers itself with a static RegisterCommand, so a
// new command needs no edit in main.cpp.
class CommandRegistry {
 public:
  // Adds the command's subcommand and options to root; the subcommand's callback stores its exit
  // status in exitCode.
  using Setup = std::function<void(CLI::App& root, const GlobalOptions& globals, int& exitCode)>;
  // What runs when no subcommand is given.
  using DefaultRun = std::function<int(const GlobalOptions& globals)>;

  static void Add(int order, Setup setup);
  static void SetDefault(DefaultRun run);
  static void SetupAll(CLI::App& root, const GlobalOptions& globals, int& exitCode);
  static const DefaultRun& Default();
};

// Refuses, for every option of root and its commands that takes a value, an empty value (an unset
// variable in a script must never mean "not given" and reach the player's real save) and a value
// with a control character (a line break would split the one-line error). Call it once every
// command is set up.
void CheckEveryValue(CLI::App& root);

// A check for an option: a whole number from min to max in plain decimal digits; a sign, spaces
// or another base (0x10) are refused.
CLI::Validator WholeNumber(int64_t min, int64_t max);

// Text to show in a one-line message: control characters become '?'.
std::string OneLine(std::string text);

// The registered scenes, sorted and joined with ", " ("GameClassic, GameEX, MainMenu"), for help
// texts and messages.
std::string SceneList();

struct RegisterCommand {
  RegisterCommand(int order, CommandRegistry::Setup setup) {
    CommandRegistry::Add(order, std::move(setup));
  }
};

}  // namespace fr::app
