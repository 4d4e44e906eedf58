#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "app/command.h"

int main(int argc, char** argv) {
  CLI::App app{"Five Reels: a video slot game played for credits that never leave the device.",
               "fivereels"};
  app.set_version_flag("--version", std::string("fivereels ") + FIVEREELS_VERSION);
  fr::app::GlobalOptions globals;
  app.add_option("--data-dir", globals.dataDir,
                 "Folder of the saved game and the settings (default: $XDG_DATA_HOME/fivereels)");
  app.add_flag("--verbose", globals.verbose,
               "Also write the debug log to stderr (it always goes to fivereels.log in the data "
               "folder)");
  app.require_subcommand(0, 1);
  app.footer("Scenes (for play --scene and screenshot --scene): " + fr::app::SceneList() + "\n");

  int exitCode = 0;
  try {
    fr::app::CommandRegistry::SetupAll(app, globals, exitCode);
    fr::app::CheckEveryValue(app);
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
      return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
      return app.exit(e);
    } catch (const CLI::CallForVersion&) {
      std::cout << "fivereels " << FIVEREELS_VERSION << "\n";
      return 0;
    } catch (const CLI::ParseError& e) {
      std::cerr << "fivereels: " << fr::app::OneLine(e.what()) << " (see fivereels --help)\n";
      return 2;
    }
    if (app.get_subcommands().empty()) {
      const auto& run = fr::app::CommandRegistry::Default();
      if (!run) {
        std::cout << app.help() << "\nfivereels " << FIVEREELS_VERSION << "\n";
        return 0;
      }
      return run(globals);
    }
  } catch (const std::exception& e) {
    std::cerr << "fivereels: " << e.what() << "\n";
    return 1;
  }
  return exitCode;
}
