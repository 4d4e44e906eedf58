#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/key_value_store.h"
#include "platform/save_outcome.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fr {

class Clock;
class Log;

// The result of opening the save store: always a usable store.
struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;
  OpenOutcome outcome = OpenOutcome::Opened;
};

// The save store: one SQLite file in WAL mode with synchronous=FULL, one table of integers by
// key. Every value is kept in memory as well, so reads never touch the disk and a failed write
// (disk full, file removed) loses nothing while the game runs. Outside a batch each Set is its
// own transaction; a batch is one transaction.
//
// Files beside the save file <name>:
//   <name>.bak              the last good copy, taken with the online backup API at a clean close
//   <name>.damaged-<UTC>    a damaged or foreign save file, moved aside (never deleted), with its
//                           -wal and -shm companions moved under the same name (<UTC> is
//                           YYYYMMDD-HHMMSS; a second one in the same second gets -2, -3, ...)
//   <name>.orphan-<UTC>-wal a companion found without its file, kept out of the new file's way
//   <name>.bak.tmp, <name>.restoring   scratch copies, renamed into place when complete
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens or creates the save file. A damaged or foreign file is moved aside and replaced by the
  // backup when there is a good one, otherwise by an empty store; when no file can be made at all
  // the result is an in-memory store. Never throws. The log and clock must outlive the store.
  // busyTimeoutMs: how long a write waits for another program that holds the file.
  static OpenedStore Open(const std::filesystem::path& file, Log& log, const Clock& clock,
                          int busyTimeoutMs = 2000);

  // A clean close: the backup is refreshed, then the file is closed.
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  bool Has(std::string_view key) override;
  int32_t Get(std::string_view key, int32_t fallback) override;
  void Set(std::string_view key, int32_t value) override;

  static std::filesystem::path BackupPath(const std::filesystem::path& file);

 protected:
  void BeginTransaction() override;
  void CommitTransaction() override;

 private:
  SqliteKeyValueStore(sqlite3* db, std::filesystem::path file, Log& log);
  bool Prepare(int busyTimeoutMs);
  bool LoadAll();
  bool Step(sqlite3_stmt* statement, std::string_view what);
  void Backup();

  sqlite3* db_;
  std::filesystem::path file_;
  Log& log_;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::map<std::string, int32_t, std::less<>> values_;
  bool writeFailing_ = false;  // logs the first failure of a run of them, not every hand
  bool batchFailed_ = false;   // the batch under way will be rolled back
  bool skipBackup_ = false;    // a store that never opened properly leaves the backup alone
};

}  // namespace fr
