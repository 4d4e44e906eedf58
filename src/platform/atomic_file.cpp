/*
 * Replaces a file in one step: the bytes go to a temporary file in the target's folder, which is
 * synced, closed and renamed over the target. The order matters: a write error that shows up only
 * at sync or close is caught while the old file still stands. Each failure before the rename takes
 * effect removes the temporary file.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fr {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    error = path.string() + " is not a regular file";
    return false;
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // Replaces the X's inside temp, which then holds the real name for unlink and rename.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot write in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // Takes the cause as a value, since close and unlink may change errno.
  const auto fail = [&](int cause) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = "cannot write " + path.string() + ": " + std::strerror(cause);
    return false;
  };
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno; reporting a full disk avoids looping forever.
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  // A file that is kept private while written gets the usual permissions of a new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022, 0666 becomes 0644.
  if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int cause = errno;
    ::unlink(temp.c_str());
    error = "cannot write " + path.string() + ": " + std::strerror(cause);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int cause = errno;
    ::unlink(temp.c_str());
    error = "cannot write " + path.string() + ": " + std::strerror(cause);
    return false;
  }
  // Syncing the folder helps the rename itself survive a crash. Failure is ignored: the new file
  // is already in place.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace fr
