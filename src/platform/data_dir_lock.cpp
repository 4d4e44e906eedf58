/*
 * Holds a folder by an exclusive flock on an open descriptor: Take opens and locks it, and the
 * returned object keeps it until the destructor's close drops the lock. The file itself stays on
 * disk and means nothing without the lock.
 */
#include "platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fr {

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::filesystem::path& dir,
                                               std::string& error) {
  const std::filesystem::path file = dir / std::string(kLockFile);
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc;
  do {
    // With LOCK_NB a held lock fails at once; only an interrupted call is repeated.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // close may overwrite errno, so the cause is kept first.
    const int cause = errno;
    ::close(fd);
    error = cause == EWOULDBLOCK
                ? "the save in " + dir.string() + " is in use by another fivereels; close it first"
                : "cannot lock " + file.string() + ": " + std::strerror(cause);
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  ::close(fd_);
}

}  // namespace fr
