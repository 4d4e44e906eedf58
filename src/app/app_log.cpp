/*
 * Chooses the log's targets once, at construction: tee_ is handed the file or the null log, and
 * stderr if verbose, so it must stay declared after them.
 */
#include "app/app_log.h"

#include <string>

namespace fr::app {

namespace {
std::unique_ptr<FileLog> OpenFile(const std::optional<std::filesystem::path>& dataDir) {
  if (!dataDir) return nullptr;
  return std::make_unique<FileLog>(*dataDir / std::string(FileLog::kFileName));
}
}  // namespace

AppLog::AppLog(const std::optional<std::filesystem::path>& dataDir, bool verbose)
    : verbose_(verbose),
      file_(OpenFile(dataDir)),
      tee_(file_ ? static_cast<Log&>(*file_) : static_cast<Log&>(none_),
           verbose ? &stderr_ : nullptr) {}

}  // namespace fr::app
