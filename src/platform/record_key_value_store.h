#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_value_store.h"
#include "platform/save_outcome.h"

namespace fr {

class Clock;
class Log;

// Named text records, each written whole: a write replaces the record at once or not at all. The
// browser's localStorage is one (platform/web); tests use MemoryRecordStorage.
class RecordStorage {
 public:
  struct ReadResult {
    bool ok = true;                   // false: the storage could not be read at all
    std::optional<std::string> text;  // nullopt: no such record
    std::string error;                // when not ok
  };

  virtual ~RecordStorage() = default;
  virtual ReadResult Read(std::string_view name) = 0;
  // false, with the reason in error, when the record was left as it was (storage full or off).
  virtual bool Write(std::string_view name, std::string_view text, std::string& error) = 0;
  virtual void Remove(std::string_view name) = 0;
};

// Records in a map, with failures on request.
class MemoryRecordStorage final : public RecordStorage {
 public:
  ReadResult Read(std::string_view name) override;
  bool Write(std::string_view name, std::string_view text, std::string& error) override;
  void Remove(std::string_view name) override { records_.erase(std::string(name)); }

  std::map<std::string, std::string, std::less<>>& Records() { return records_; }
  bool failReads = false;
  bool failWrites = false;
  int64_t writes = 0;

 private:
  std::map<std::string, std::string, std::less<>> records_;
};

struct RecordStoreOptions {
  // Whether a save's values are the game's: "" when they are, else what is wrong with them. A
  // save whose values fail is damaged like a corrupt record; the copies are checked the same way.
  std::function<std::string(KeyValueStore& values)> validate;
};

class RecordKeyValueStore;

struct OpenedRecordStore {
  std::unique_ptr<RecordKeyValueStore> store;  // nullptr when Unavailable
  OpenOutcome outcome = OpenOutcome::Opened;
  std::string error;  // when Unavailable: one line for the player
};

// The save as one text record: every value, then a checksum over them. Every value is kept in
// memory; outside a batch each Set writes the record, a batch writes it once at its end, so one
// hand is one write that replaces the whole save at once. A failed write keeps the values
// (CommitFailing until a later commit carries them along).
//
// Records beside the save record <name>:
//   <name>.bak, <name>.bak.old   the last good copy and the one before it, refreshed by
//                                RefreshBackup from a save that was loaded sound
//   <name>.damaged-<UTC>         a damaged or foreign save, kept (never removed); <UTC> is
//                                YYYYMMDD-HHMMSS, a second one in the same second gets -2, -3, ...
//
// Record text:
//   fivereels save 1
//   <key> <value>        one line per key, in key order
//   sum <16 hex digits>  FNV-1a (64 bits) over the lines above, newlines included
class RecordKeyValueStore final : public KeyValueStore {
 public:
  // Opens the save record, or starts one. A missing record is a first start, unless a good copy
  // exists (then it is restored); a damaged record is kept aside and the newest good copy, if
  // any, restored. A storage that cannot be read (or a damaged record that cannot be kept aside)
  // is Unavailable: no store, and nothing changed. Never throws; the storage, log and clock must
  // outlive the store.
  static OpenedRecordStore Open(RecordStorage& storage, std::string name, Log& log,
                                const Clock& clock, const RecordStoreOptions& options = {});

  ~RecordKeyValueStore() override;
  RecordKeyValueStore(const RecordKeyValueStore&) = delete;
  RecordKeyValueStore& operator=(const RecordKeyValueStore&) = delete;

  bool Has(std::string_view key) override;
  int32_t Get(std::string_view key, int32_t fallback) override;
  void Set(std::string_view key, int32_t value) override;

  // The save's text for these values.
  static std::string Format(const std::map<std::string, int32_t, std::less<>>& values);
  // The values of a save's text; nullopt, with the reason, when the text is not a sound save.
  static std::optional<std::map<std::string, int32_t, std::less<>>> Parse(std::string_view text,
                                                                          std::string& why);

  // Copies the save to <name>.bak (the old copy to <name>.bak.old) when it was loaded sound and
  // changed since, or when there is no copy yet: what a clean exit does. The browser calls it when
  // the page is hidden, since it may never be told of the end.
  void RefreshBackup();

 protected:
  bool CommitTransaction() override;

 private:
  RecordKeyValueStore(RecordStorage& storage, std::string name, Log& log);
  bool WriteNow();

  RecordStorage& storage_;
  std::string name_;
  Log& log_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;          // values set since the last write that succeeded
  bool writeFailing_ = false;   // logs the first failure of a run of them, not every hand
  bool loadedSound_ = false;    // only a save loaded sound refreshes the copies
  bool changed_ = false;        // changed since it was loaded or last copied
  bool backupMissing_ = false;  // no copy exists yet
};

}  // namespace fr
