#pragma once

// A file layer for SQLite that passes every call on to the default one, but fails the calls it is
// told to with the error a real disk would give: an I/O error for a read or a sync, a full disk
// for a write, too many open files for an open. Calls are counted over every file it serves (or
// only those whose name holds `onlyFiles`), so a test can fail the N-th one, or every one from
// the N-th on.
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace fr::test {

class FaultyVfs {
 public:
  static constexpr const char* NAME = "faulty";

  FaultyVfs();  // registers the layer under NAME; one at a time
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Fails call n (1 = the next one counted); with persistent, every call after it too. 0 fails
  // nothing. Restarts the count.
  void FailAt(int64_t n, bool persistent = false);
  // Calls counted since the last FailAt.
  int64_t Calls() const { return calls_; }
  int64_t Failures() const { return failures_; }

  std::string onlyFiles;  // count only the calls on files whose name holds this ("" = all)

  // Whether the call now made should fail (used by the layer's functions).
  bool ShouldFail(const char* fileName);

 private:
  int64_t calls_ = 0;
  int64_t failAt_ = 0;
  bool persistent_ = false;
  int64_t failures_ = 0;
};

}  // namespace fr::test
