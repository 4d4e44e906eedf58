#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fr {

// The data folder held by one process: an advisory lock (flock) on a lock file in the folder,
// taken before the save is read and held until the process ends. A second game or autoplay on
// the same folder is refused instead of overwriting the first one's credits. The lock goes with
// the process: a crash or a kill releases it, and child processes (a browser opened for a link)
// do not inherit it.
class DataDirLock {
 public:
  static constexpr std::string_view kLockFile = "save.lock";

  // Takes the lock without waiting. nullptr when another process holds it or the lock file
  // cannot be opened; error is then one line for the player that names the folder.
  static std::unique_ptr<DataDirLock> Take(const std::filesystem::path& dir, std::string& error);

  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace fr
