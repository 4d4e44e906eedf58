#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fr {

// The folder of the saved game: --data-dir when given, else $XDG_DATA_HOME/fivereels, else
// ~/.local/share/fivereels. Read at run time and created when missing.
class DataDir {
 public:
  static constexpr std::string_view kAppFolder = "fivereels";
  static constexpr std::string_view kSaveFile = "save.db";

  // Reads one environment variable; nullopt when unset.
  using Environment = std::function<std::optional<std::string>(const char* name)>;

  struct Result {
    std::filesystem::path path;  // the folder, existing, when error is empty
    std::string error;           // one line for the player, naming the folder
    bool ok() const { return error.empty(); }
  };

  // Picks the folder from the override or the environment and creates it.
  static Result Find(std::string_view overrideDir, const Environment& env = ProcessEnvironment);
  static std::optional<std::string> ProcessEnvironment(const char* name);
};

}  // namespace fr
