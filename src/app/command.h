#pragma once

#include <CLI/CLI.hpp>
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

// The registered scenes, sorted and joined with ", " ("GameClassic, GameEX, MainMenu"), for help
// texts and messages.
std::string SceneList();

struct RegisterCommand {
  RegisterCommand(int order, CommandRegistry::Setup setup) {
    CommandRegistry::Add(order, std::move(setup));
  }
};

}  // namespace fr::app
