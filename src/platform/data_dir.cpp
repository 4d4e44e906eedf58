/*
 * Turns an override or two environment variables into one path, then makes sure a folder stands
 * there. A failure comes back as text in the Result.
 */
#include "platform/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace fr {

namespace fs = std::filesystem;

std::optional<std::string> DataDir::ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

DataDir::Result DataDir::Find(std::string_view overrideDir, const Environment& env) {
  fs::path dir;
  if (!overrideDir.empty()) {
    dir = fs::path(overrideDir);
  } else {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const auto xdg = env("XDG_DATA_HOME");
    const auto home = env("HOME");
    // An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/fivereels, while a
    // relative "data" falls through to HOME.
    if (xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
      dir = fs::path(*xdg) / kAppFolder;
    } else if (home && !home->empty()) {
      dir = fs::path(*home) / ".local" / "share" / kAppFolder;
    } else {
      return {{},
              "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)"};
    }
  }

  std::error_code ec;
  // A folder that already exists is no error here, so later starts pass the same way as the first.
  fs::create_directories(dir, ec);
  if (ec) return {{}, "cannot create the data folder " + dir.string() + ": " + ec.message()};
  if (!fs::is_directory(dir, ec))
    return {{}, "the data folder " + dir.string() + " is not a folder"};
  return {dir, ""};
}

}  // namespace fr
