/*
 * Forks a child to show that a folder lock belongs to one process until that process ends, even by
 * SIGKILL. The child takes the lock, reports over one pipe and blocks on another, while the parent
 * tries the same folder, kills the child and tries again.
 */
#include "platform/data_dir_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fr {
namespace {

namespace fs = std::filesystem;

TEST(DataDirLock, OneProcessHoldsTheFolderUntilItEndsHoweverItEnds) {
  std::string pattern = (fs::temp_directory_path() / "fr-lock-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    const auto lock = DataDirLock::Take(dir, error);
    const char taken = lock ? '1' : '0';
    (void)!write(ready[1], &taken, 1);
    char wait;
    (void)!read(hold[0], &wait, 1);  // never written: the parent kills this process
    _exit(0);
  }
  char taken = 0;
  // Blocks until the child has made its attempt, so the parent's own Take cannot come first and
  // win the folder.
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, '1');

  std::string error;
  EXPECT_EQ(DataDirLock::Take(dir, error), nullptr);
  EXPECT_EQ(error,
            "the save in " + dir.string() + " is in use by another fivereels; close it first");

  // A kill gives the folder back: the next process finds it free.
  kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal; waiting here makes sure the child is gone before the folder is
  // tried again.
  waitpid(child, &status, 0);
  error.clear();
  const auto mine = DataDirLock::Take(dir, error);
  EXPECT_NE(mine, nullptr) << error;
  EXPECT_TRUE(fs::exists(dir / "save.lock"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fr
