#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fr {

class Clock;
class Log;

// What happened when the save file was opened, so the game can tell the player once.
enum class OpenOutcome {
  Opened,              // the save file was sound
  Created,             // there was no save file and no copy of one: a first start
  RestoredFromBackup,  // the save file was damaged or missing: the last good copy was restored
  StartedEmpty,        // the save file was damaged or missing and no good copy existed
  InMemory,            // no save file is used at all (only the stand-in services of tests)
  Unavailable,         // the save cannot be read or written right now; no file was changed
};

// The three-language notice for the player, or "" when there is nothing to say.
std::string_view OpenOutcomeNotice(OpenOutcome outcome);
// The three-language notice while saves fail (KeyValueStore::CommitFailing).
std::string_view SaveFailingNotice();

class SqliteKeyValueStore;

// The result of opening the save store.
struct OpenedStore {
  std::unique_ptr<SqliteKeyValueStore> store;  // nullptr when Unavailable
  OpenOutcome outcome = OpenOutcome::Opened;
  std::string error;  // when Unavailable: one line naming the file and the reason
};

struct SaveStoreOptions {
  // Whether a save's values are the game's: "" when they are, else what is wrong with them. A
  // save whose values fail is damaged like a corrupt file; the copies are checked the same way.
  std::function<std::string(KeyValueStore& values)> validate;
  // How long a write waits for another program that holds the file.
  int busyTimeoutMs = 2000;
  // The SQLite file layer by name; nullptr for the default. Tests pass one that fails on purpose.
  const char* vfs = nullptr;
  // Whether a failed commit writes its log line; a caller that reports FailureReason() itself
  // turns it off.
  bool logCommitFailures = true;
  // The wait before the one retry of a read that failed with an I/O error.
  int ioRetryDelayMs = 100;
  // Commits between two checkpoints of the log into the file: a damaged log can drop at most
  // this many commits, each checkpoint costs one more sync.
  int checkpointEvery = 1;
};

// The save store: one SQLite file in WAL mode with synchronous=FULL, one table of integers by
// key. Every value is kept in memory: reads never touch the disk, and a write is queued until the
// batch commits, when the changed values go out in one transaction together with a checksum over
// all values. A failed commit keeps them queued for the next one. The log is checkpointed into
// the file after every commit, so it never holds more than the commit in flight.
//
// Opening tells three cases apart:
//   - no save file: a first start (or, when a copy exists, a save that vanished: restored);
//   - a file that is not a sound save of this game (not a database, corrupt, no table, a value
//     that is not a 32-bit integer, a checksum that does not match, values the validator
//     refuses): damaged, moved aside and replaced by the newest good copy;
//   - a file that cannot be read right now (an I/O error twice, a read-only file or folder, too
//     many open files): Unavailable, and nothing is touched.
//
// Files beside the save file <name>:
//   <name>.bak, <name>.bak.old  the last good copy and the one before it, taken with the online
//                           backup API at a clean close of a save that was loaded sound
//   <name>.damaged-<UTC>    a damaged save file, moved aside (never deleted), with its -wal and
//                           -shm companions under the same name (<UTC> is YYYYMMDD-HHMMSS; a
//                           second one in the same second gets -2, -3, ...)
//   <name>.orphan-<UTC>-wal a companion found without its file, kept out of the new file's way
//   <name>.new, <name>.restoring, <name>.bak.tmp   scratch copies, renamed into place when
//                           complete and synced; leftovers of a crash are removed at open
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // The key of the checksum row; no other value may use it.
  static constexpr std::string_view CHECKSUM_KEY = "SAVECHECKSUM";

  // Opens the save file, or makes one. Never throws. The log and clock must outlive the store.
  static OpenedStore Open(const std::filesystem::path& file, Log& log, const Clock& clock,
                          const SaveStoreOptions& options = {});

  // A clean close: when the save was loaded sound and this session changed it (or there is no
  // copy yet), the copies are refreshed; then the file is closed.
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  bool Has(std::string_view key) override;
  int32_t Get(std::string_view key, int32_t fallback) override;
  void Set(std::string_view key, int32_t value) override;

  // Why the last commit failed; "" while commits succeed.
  const std::string& FailureReason() const { return failure_; }

  static std::filesystem::path BackupPath(const std::filesystem::path& file);
  static std::filesystem::path OlderBackupPath(const std::filesystem::path& file);
  // The checksum of a set of values as the file stores it.
  static int32_t Checksum(const std::map<std::string, int32_t, std::less<>>& values);

 protected:
  bool CommitTransaction() override;

 private:
  struct Entry {
    int32_t value = 0;
    int32_t saved = 0;    // the value the file holds
    bool inFile = false;  // the file holds the key
    bool queued = false;  // set since the last commit that succeeded
  };
  using Entries = std::map<std::string, Entry, std::less<>>;

  SqliteKeyValueStore(sqlite3* db, std::filesystem::path file, Log& log,
                      const SaveStoreOptions& options);
  bool Prepare();
  bool Write(sqlite3_stmt* statement, std::string_view what);
  void Checkpoint();
  void Backup();

  sqlite3* db_;
  std::filesystem::path file_;
  Log& log_;
  bool logFailures_;
  const char* vfs_;  // the file layer the store was opened with
  std::function<std::string(KeyValueStore& values)> validate_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  Entries values_;
  std::vector<Entries::iterator> queue_;
  uint32_t sum_ = 0;                // checksum of values_
  bool checksumSaved_ = false;      // the file's checksum row matches what it holds
  std::string failure_;             // why the last commit failed
  bool checkpointFailing_ = false;  // logs the first failure of a run of them
  int checkpointEvery_;
  int sinceCheckpoint_ = 0;     // commits in the log since the last checkpoint
  bool refreshBackup_ = false;  // loaded sound (or a first start): the copies may be refreshed
  bool committed_ = false;      // this session changed the file
};

}  // namespace fr
