#include "platform/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace fr {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKeepInMemory =
    "keeping this session's progress in memory only, nothing will be saved";

// The companions SQLite keeps beside a database file. A stale -wal left beside a new file would
// be replayed into it, so they always move together with their file.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

std::string ErrorOf(sqlite3* db) {
  return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

StmtPtr PrepareOne(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return StmtPtr(statement);
}

// Runs a statement without parameters to its end; the first column of the first row, if any, is
// put in firstText.
int RunSql(sqlite3* db, std::string_view sql, std::string* firstText = nullptr) {
  StmtPtr statement = PrepareOne(db, sql);
  if (!statement) return sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR;
  int rc;
  bool first = true;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (first && firstText != nullptr) {
      const unsigned char* text = sqlite3_column_text(statement.get(), 0);
      *firstText = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

enum class FileKind { Ours, Blank, Foreign, Busy };

struct FileCheck {
  FileKind kind;
  std::string reason;
};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Whether an open database is a sound save file of ours, a blank one, or something else.
FileCheck CheckFile(sqlite3* db) {
  sqlite3_busy_timeout(db, 2000);
  std::string verdict;
  int rc = RunSql(db, "PRAGMA quick_check", &verdict);
  if (IsBusy(rc)) return {FileKind::Busy, ErrorOf(db)};
  if (rc != SQLITE_OK) return {FileKind::Foreign, ErrorOf(db)};
  if (verdict != "ok") return {FileKind::Foreign, "integrity check: " + verdict};

  StmtPtr tables = PrepareOne(db,
                              "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                              "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  if (!tables) return {FileKind::Foreign, ErrorOf(db)};
  std::vector<std::string> names;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW)
    names.push_back(ColumnText(tables.get(), 0));
  if (rc != SQLITE_DONE) return {IsBusy(rc) ? FileKind::Busy : FileKind::Foreign, ErrorOf(db)};
  if (names.empty()) return {FileKind::Blank, ""};
  if (names.size() != 1 || names[0] != "kv") {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
    return {FileKind::Foreign, "not a save file of this game (tables: " + list + ")"};
  }

  struct Column {
    std::string_view name, type;
    int notNull, pk;
  };
  constexpr std::array<Column, 2> kExpected = {{{"key", "TEXT", 0, 1}, {"value", "INTEGER", 1, 0}}};
  StmtPtr columns = PrepareOne(
      db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid");
  if (!columns) return {FileKind::Foreign, ErrorOf(db)};
  size_t count = 0;
  bool match = true;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (count < kExpected.size()) {
      const Column& want = kExpected[count];
      match = match && ColumnText(columns.get(), 0) == want.name &&
              SameText(ColumnText(columns.get(), 1), want.type) &&
              sqlite3_column_int(columns.get(), 2) == want.notNull &&
              sqlite3_column_int(columns.get(), 3) == want.pk;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) return {FileKind::Foreign, ErrorOf(db)};
  if (!match || count != kExpected.size())
    return {FileKind::Foreign, "not a save file of this game (table kv has other columns)"};
  return {FileKind::Ours, ""};
}

// Whether a regular file starts like an SQLite database. Garbage is recognised here, before
// SQLite opens it: SQLite would reset a companion -wal it cannot read, and what is moved aside
// should stay as it was found.
bool LooksLikeGarbage(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) return false;
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  std::array<char, 16> head{};
  std::ifstream in(file, std::ios::binary);
  in.read(head.data(), head.size());
  return in.gcount() < static_cast<std::streamsize>(head.size()) ||
         std::string_view(head.data(), head.size()) != kMagic;
}

// Opens an existing file and checks it. A file SQLite cannot open at all counts as foreign.
FileCheck OpenExisting(const fs::path& file, int flags, DbPtr& db) {
  if (LooksLikeGarbage(file)) return {FileKind::Foreign, "file is not a database"};
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return {FileKind::Foreign, ErrorOf(raw)};
  return CheckFile(db.get());
}

std::string UtcStamp(const Clock& clock) {
  const std::time_t t = static_cast<std::time_t>(clock.Now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return text.data();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file and its companions to <file>.damaged-<UTC>; nothing is deleted. Returns the new
// name, or empty with the error in error.
fs::path MoveAside(const fs::path& file, const Clock& clock, std::string& error) {
  const std::string stamp = UtcStamp(clock);
  fs::path aside = WithSuffix(file, ".damaged-" + stamp);
  for (int n = 2; Exists(aside) && n < 1000; ++n)
    aside = WithSuffix(file, ".damaged-" + stamp + "-" + std::to_string(n));
  if (Exists(aside)) {  // a rename would replace an earlier copy
    error = "too many damaged copies named " + aside.string();
    return {};
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (std::string_view companion : kCompanions) {
    const fs::path from = WithSuffix(file, companion);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(aside, companion), ec);
    if (ec) {
      error = from.string() + ": " + ec.message();
      return {};
    }
  }
  return aside;
}

// Copies every page of src into a new file at dest with the online backup API. The copy uses a
// rollback journal, so it opens read-only without companions.
bool CopyDatabase(sqlite3* src, const fs::path& dest, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(dest.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    error = ErrorOf(raw);
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(db.get(), "main", src, "main");
  if (backup == nullptr) {
    error = ErrorOf(db.get());
    return false;
  }
  rc = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE || finish != SQLITE_OK) {
    error = sqlite3_errstr(rc != SQLITE_DONE ? rc : finish);
    return false;
  }
  std::string mode;
  if (RunSql(db.get(), "PRAGMA journal_mode=DELETE", &mode) != SQLITE_OK) {
    error = ErrorOf(db.get());
    return false;
  }
  db.reset();
  return true;
}

// Puts the backup in place of the (already moved) save file when the backup is sound.
bool RestoreBackup(const fs::path& file, std::string& error) {
  const fs::path backup = SqliteKeyValueStore::BackupPath(file);
  if (!Exists(backup)) {
    error = "no backup";
    return false;
  }
  DbPtr source;
  const FileCheck check = OpenExisting(backup, SQLITE_OPEN_READONLY, source);
  if (check.kind != FileKind::Ours) {
    error = "the backup is not usable either (" +
            (check.kind == FileKind::Blank ? std::string("empty") : check.reason) + ")";
    return false;
  }
  // Our own scratch file, with the journal a crash may have left beside it.
  const fs::path partial = WithSuffix(file, ".restoring");
  std::error_code ec;
  fs::remove(partial, ec);
  fs::remove(WithSuffix(partial, "-journal"), ec);
  if (!CopyDatabase(source.get(), partial, error)) return false;
  fs::rename(partial, file, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

OpenedStore InMemory(Log& log, std::string line) {
  log.Write(line);
  return {std::make_unique<MemoryKeyValueStore>(), OpenOutcome::InMemory};
}

}  // namespace

fs::path SqliteKeyValueStore::BackupPath(const fs::path& file) {
  return WithSuffix(file, ".bak");
}

OpenedStore SqliteKeyValueStore::Open(const fs::path& file, Log& log, const Clock& clock,
                                      int busyTimeoutMs) {
  OpenOutcome outcome = OpenOutcome::Created;
  if (Exists(file)) {
    DbPtr db;
    const FileCheck check = OpenExisting(file, SQLITE_OPEN_READWRITE, db);
    if (check.kind == FileKind::Busy) {
      return InMemory(log, "Save file " + file.string() + " is in use by another program (" +
                               check.reason + "): " + std::string(kKeepInMemory));
    }
    if (check.kind == FileKind::Foreign) {
      db.reset();
      std::string error;
      const fs::path aside = MoveAside(file, clock, error);
      if (aside.empty()) {
        return InMemory(log, "Save file " + file.string() + " is damaged or foreign (" +
                                 check.reason + ") and cannot be moved aside (" + error +
                                 "): " + std::string(kKeepInMemory));
      }
      std::string line = "Save file " + file.string() + " is damaged or foreign (" + check.reason +
                         "): moved aside to " + aside.string() + "; ";
      if (RestoreBackup(file, error)) {
        outcome = OpenOutcome::RestoredFromBackup;
        line += "restored the last good copy from " + BackupPath(file).string();
      } else {
        outcome = OpenOutcome::StartedEmpty;
        line += "starting empty (" + error + ")";
      }
      log.Write(line);
    } else {
      outcome = check.kind == FileKind::Ours ? OpenOutcome::Opened : OpenOutcome::Created;
    }
  } else {
    // Companions without their file would be replayed into the new one: keep them, out of the
    // way.
    for (std::string_view companion : kCompanions) {
      const fs::path stray = WithSuffix(file, companion);
      if (!Exists(stray)) continue;
      const fs::path kept = WithSuffix(file, ".orphan-" + UtcStamp(clock) + std::string(companion));
      std::error_code ec;
      fs::rename(stray, kept, ec);
      if (ec) {
        return InMemory(log, "Save file " + file.string() + " is missing and " + stray.string() +
                                 " cannot be moved aside (" + ec.message() +
                                 "): " + std::string(kKeepInMemory));
      }
      log.Write("Save file " + file.string() + " is missing: moved its leftover " + stray.string() +
                " aside to " + kept.string());
    }
    // A save that vanished (a crash between moving a damaged file aside and restoring, a hand
    // slip) comes back from the last good copy rather than as a fresh start.
    if (Exists(BackupPath(file))) {
      std::string error;
      if (RestoreBackup(file, error)) {
        outcome = OpenOutcome::RestoredFromBackup;
        log.Write("Save file " + file.string() + " is missing: restored the last good copy from " +
                  BackupPath(file).string());
      } else {
        outcome = OpenOutcome::StartedEmpty;
        log.Write("Save file " + file.string() + " is missing: starting empty (" + error + ")");
      }
    }
  }

  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = ErrorOf(raw);
    sqlite3_close_v2(raw);
    return InMemory(log, "Save file " + file.string() + " cannot be created (" + reason +
                             "): " + std::string(kKeepInMemory));
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(raw, file, log));
  if (!store->Prepare(busyTimeoutMs) || !store->LoadAll()) {
    const std::string reason = sqlite3_db_readonly(store->db_, "main") == 1
                                   ? "the file is read-only"
                                   : ErrorOf(store->db_);
    store->skipBackup_ = true;
    store.reset();
    return InMemory(log, "Save file " + file.string() + " cannot be used (" + reason +
                             "): " + std::string(kKeepInMemory));
  }
  return {std::move(store), outcome};
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, fs::path file, Log& log)
    : db_(db), file_(std::move(file)), log_(log) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  for (sqlite3_stmt* statement : {selectAll_, upsert_, begin_, commit_, rollback_})
    sqlite3_finalize(statement);
  if (!skipBackup_) Backup();
  sqlite3_close_v2(db_);
}

bool SqliteKeyValueStore::Prepare(int busyTimeoutMs) {
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  std::string mode;
  if (RunSql(db_, "PRAGMA journal_mode=WAL", &mode) != SQLITE_OK || !SameText(mode, "wal"))
    return false;
  if (RunSql(db_, "PRAGMA synchronous=FULL") != SQLITE_OK) return false;
  if (RunSql(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value INTEGER NOT NULL)") !=
      SQLITE_OK)
    return false;
  auto prepare = [this](sqlite3_stmt*& out, std::string_view sql) {
    out = PrepareOne(db_, sql).release();
    return out != nullptr;
  };
  return prepare(selectAll_, "SELECT key, value FROM kv") &&
         prepare(upsert_,
                 "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
         prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
         prepare(rollback_, "ROLLBACK");
}

bool SqliteKeyValueStore::LoadAll() {
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    // A value that is not an integer cannot be ours: the key reads as absent.
    if (sqlite3_column_type(selectAll_, 1) != SQLITE_INTEGER) continue;
    values_.insert_or_assign(ColumnText(selectAll_, 0),
                             static_cast<int32_t>(sqlite3_column_int64(selectAll_, 1)));
  }
  sqlite3_reset(selectAll_);
  return rc == SQLITE_DONE;
}

bool SqliteKeyValueStore::Step(sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    writeFailing_ = false;
    return true;
  }
  if (!writeFailing_) {
    log_.Write("Save store " + std::string(what) + " failed (" + sqlite3_errstr(rc) +
               "): values are kept in memory");
  }
  writeFailing_ = true;
  return false;
}

bool SqliteKeyValueStore::Has(std::string_view key) {
  return values_.find(key) != values_.end();
}

int32_t SqliteKeyValueStore::Get(std::string_view key, int32_t fallback) {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SqliteKeyValueStore::Set(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  // A batch whose transaction could not start, or that already lost a write, must not reach the
  // file in part.
  if (InBatch() && batchFailed_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, value);
  if (!Step(upsert_, "write") && InBatch()) batchFailed_ = true;
}

void SqliteKeyValueStore::BeginTransaction() {
  batchFailed_ = !Step(begin_, "begin");
}

void SqliteKeyValueStore::CommitTransaction() {
  if (batchFailed_) {
    if (!sqlite3_get_autocommit(db_)) Step(rollback_, "rollback");
  } else if (!Step(commit_, "commit") && !sqlite3_get_autocommit(db_)) {
    Step(rollback_, "rollback");
  }
  batchFailed_ = false;
}

void SqliteKeyValueStore::Backup() {
  const fs::path backup = BackupPath(file_);
  const FileCheck check = CheckFile(db_);
  if (check.kind != FileKind::Ours) {
    log_.Write("Save file backup skipped (" + check.reason + "): the previous backup is kept");
    return;
  }
  const fs::path partial = WithSuffix(backup, ".tmp");
  std::error_code ec;
  fs::remove(partial, ec);
  fs::remove(WithSuffix(partial, "-journal"), ec);
  std::string error;
  if (CopyDatabase(db_, partial, error)) {
    fs::rename(partial, backup, ec);
    if (!ec) return;
    error = ec.message();
  }
  log_.Write("Save file backup failed (" + error + "): the previous backup is kept");
}

}  // namespace fr
