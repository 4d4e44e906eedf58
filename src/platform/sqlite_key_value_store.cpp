#include "platform/sqlite_key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/log.h"

namespace fr {

namespace fs = std::filesystem;

namespace {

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

using Values = std::map<std::string, int32_t, std::less<>>;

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

int LastError(sqlite3* db) {
  const int rc = sqlite3_extended_errcode(db);
  return rc != SQLITE_OK ? rc : SQLITE_ERROR;
}

// Runs a statement without parameters to its end; the first column of the first row, if any, is
// put in firstText.
int RunSql(sqlite3* db, std::string_view sql, std::string* firstText = nullptr) {
  StmtPtr statement = PrepareOne(db, sql);
  if (!statement) return LastError(db);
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

// Errors that say nothing about the file's content: the disk, the permissions, the process's
// limits or another program are in the way, and a later try may well succeed.
bool IsIoError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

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

// FNV-1a over the key's bytes and the value's four bytes. Each byte step is a bijection of the
// running hash, so a change of any one byte of a row always changes its hash.
uint32_t EntryHash(std::string_view key, int32_t value) {
  uint32_t h = 2'166'136'261u;
  const auto step = [&h](uint8_t byte) {
    h ^= byte;
    h *= 16'777'619u;
  };
  for (char c : key) step(static_cast<uint8_t>(c));
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) step(static_cast<uint8_t>(bits >> (8 * i)));
  return h;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string Quote(std::string_view key) {
  std::string out = "\"";
  for (char c : key) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out + "\"";
}

struct Examined {
  enum class Kind { Missing, Sound, Damaged, Unreadable };
  Kind kind = Kind::Missing;
  std::string reason;
  DbPtr db;  // Sound: the connection, ready to be used
  Values values;
  bool hasChecksum = false;
};

Examined Verdict(Examined::Kind kind, std::string reason) {
  Examined e;
  e.kind = kind;
  e.reason = std::move(reason);
  return e;
}

Examined Damaged(std::string reason) {
  return Verdict(Examined::Kind::Damaged, std::move(reason));
}

Examined Unreadable(std::string reason) {
  return Verdict(Examined::Kind::Unreadable, std::move(reason));
}

// A failed SQLite call: an I/O error or damage, by its code.
Examined Failed(sqlite3* db, int rc) {
  const std::string what = db != nullptr ? ErrorOf(db) : sqlite3_errstr(rc);
  return IsIoError(rc) ? Unreadable(what) : Damaged(what);
}

// The first bytes of a file, read without SQLite: garbage is recognised before SQLite opens it
// (SQLite would reset a companion -wal it cannot read, and what is moved aside should stay as it
// was found), and a read error is told from a short file.
Examined CheckHeader(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Unreadable(std::strerror(errno));
  std::array<char, 100> head{};
  size_t got = 0;
  int error = 0;
  while (got < head.size()) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (error != 0) return Unreadable(std::strerror(error));
  if (got == 0) return Damaged("the file is empty");
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  if (got < head.size() || std::string_view(head.data(), kMagic.size()) != kMagic)
    return Damaged("file is not a database");
  return Verdict(Examined::Kind::Sound, "");
}

// The full check: the quick one skips the indexes, and a damaged index makes every write fail.
// A page it could not read for an I/O error is no damage of the file.
Examined IntegrityCheck(sqlite3* db) {
  StmtPtr check = PrepareOne(db, "PRAGMA integrity_check");
  if (!check) return Failed(db, LastError(db));
  std::string first;
  int rc;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    std::string row = ColumnText(check.get(), 0);
    if (row == "ok") continue;
    // The first problem comes after a line that names the database.
    if (const size_t cut = row.rfind('\n'); cut != std::string::npos) row.erase(0, cut + 1);
    constexpr std::string_view kCode = "error code=";
    if (const size_t at = row.find(kCode); at != std::string::npos) {
      const int code = std::atoi(row.c_str() + at + kCode.size());
      if (IsIoError(code)) return Unreadable(row);
    }
    if (first.empty()) first = row;
  }
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (!first.empty()) return Damaged("integrity check: " + first);
  return Verdict(Examined::Kind::Sound, "");
}

// Whether the schema is our one table.
Examined CheckSchema(sqlite3* db) {
  StmtPtr tables = PrepareOne(db,
                              "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                              "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  if (!tables) return Failed(db, LastError(db));
  std::vector<std::string> names;
  int rc;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW)
    names.push_back(ColumnText(tables.get(), 0));
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (names.empty()) return Damaged("the file holds no table");
  if (names.size() != 1 || names[0] != "kv") {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
    return Damaged("not a save file of this game (tables: " + list + ")");
  }

  struct Column {
    std::string_view name, type;
    int notNull, pk;
  };
  constexpr std::array<Column, 2> kExpected = {{{"key", "TEXT", 0, 1}, {"value", "INTEGER", 1, 0}}};
  StmtPtr columns = PrepareOne(
      db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid");
  if (!columns) return Failed(db, LastError(db));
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
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (!match || count != kExpected.size())
    return Damaged("not a save file of this game (table kv has other columns)");
  return Verdict(Examined::Kind::Sound, "");
}

// Every row as a 32-bit value by key, the checksum row apart.
Examined ReadRows(sqlite3* db) {
  StmtPtr rows = PrepareOne(db, "SELECT key, value FROM kv");
  if (!rows) return Failed(db, LastError(db));
  Examined e;
  e.kind = Examined::Kind::Sound;
  int32_t checksum = 0;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) return Damaged("a key is not text");
    const std::string key = ColumnText(rows.get(), 0);
    switch (sqlite3_column_type(rows.get(), 1)) {
      case SQLITE_INTEGER:
        break;
      case SQLITE_FLOAT:
        return Damaged("the value of " + Quote(key) + " is a real number");
      case SQLITE_TEXT:
        return Damaged("the value of " + Quote(key) + " is text");
      default:
        return Damaged("the value of " + Quote(key) + " is not a number");
    }
    const int64_t value = sqlite3_column_int64(rows.get(), 1);
    if (value < INT32_MIN || value > INT32_MAX)
      return Damaged("the value of " + Quote(key) + " is beyond 32 bits");
    if (key == SqliteKeyValueStore::CHECKSUM_KEY) {
      e.hasChecksum = true;
      checksum = static_cast<int32_t>(value);
    } else {
      e.values.emplace(key, static_cast<int32_t>(value));
    }
  }
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (!e.hasChecksum && e.values.empty()) return Damaged("the file holds no values");
  if (e.hasChecksum && checksum != SqliteKeyValueStore::Checksum(e.values))
    return Damaged("the checksum does not match the values");
  return e;
}

// Whether a file is a sound save of ours; a sound one comes back open.
Examined ExamineFile(const fs::path& file, const SaveStoreOptions& options) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return Unreadable(ec.message());
  if (!fs::exists(link)) return Verdict(Examined::Kind::Missing, "");
  const fs::file_status target = fs::status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return Unreadable(ec.message());
  if (!fs::is_regular_file(target)) return Damaged("not a regular file");
  if (Examined head = CheckHeader(file); head.kind != Examined::Kind::Sound) return head;

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, options.vfs);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return Failed(raw, rc);
  // A file that turns out damaged is moved aside with its log as it was found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
  if (sqlite3_db_readonly(db.get(), "main") == 1) return Unreadable("the file is read-only");

  if (Examined check = IntegrityCheck(db.get()); check.kind != Examined::Kind::Sound) return check;
  if (Examined schema = CheckSchema(db.get()); schema.kind != Examined::Kind::Sound) return schema;
  Examined e = ReadRows(db.get());
  if (e.kind != Examined::Kind::Sound) return e;
  if (options.validate) {
    MemoryKeyValueStore copy;
    for (const auto& [key, value] : e.values) copy.Set(key, value);
    if (std::string wrong = options.validate(copy); !wrong.empty()) return Damaged(wrong);
  }
  e.db = std::move(db);
  return e;
}

// As ExamineFile; a file that is not used leaves no companion that opening it made.
Examined ExamineOnce(const fs::path& file, const SaveStoreOptions& options) {
  const fs::path wal = WithSuffix(file, "-wal");
  const fs::path shm = WithSuffix(file, "-shm");
  const bool hadWal = Exists(wal);
  const bool hadShm = Exists(shm);
  Examined e = ExamineFile(file, options);
  if (e.kind != Examined::Kind::Sound) {
    std::error_code ec;
    if (!hadShm) fs::remove(shm, ec);
    if (!hadWal && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
  }
  return e;
}

// One retry for an I/O error: a transient one (a busy disk, a moment without file handles)
// should not stop the game.
Examined Examine(const fs::path& file, const SaveStoreOptions& options) {
  Examined e = ExamineOnce(file, options);
  if (e.kind != Examined::Kind::Unreadable) return e;
  e.db.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(options.ioRetryDelayMs));
  return ExamineOnce(file, options);
}

// fsync of a file or folder by name; a rename reaches the disk only with its folder's.
bool SyncPath(const fs::path& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Removes a scratch file of ours and the journal a crash may have left beside it.
void RemoveScratch(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(WithSuffix(file, "-journal"), ec);
}

// Renames a complete, synced file into place and syncs the folder.
bool Publish(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    error = ec.message();
    RemoveScratch(from);
    return false;
  }
  if (!SyncPath(FolderOf(to), true)) {
    error = "the folder could not be synced: " + std::string(std::strerror(errno));
    return false;
  }
  return true;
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
  SyncPath(FolderOf(file), true);
  return aside;
}

// Copies every page of src into a new file at dest with the online backup API, synced. The copy
// uses a rollback journal, so it opens without companions. A failed copy leaves no file behind.
bool CopyDatabase(sqlite3* src, const fs::path& dest, const char* vfs, std::string& error) {
  RemoveScratch(dest);
  const auto fail = [&dest, &error](std::string why) {
    error = std::move(why);
    RemoveScratch(dest);
    return false;
  };
  {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(dest.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return fail(ErrorOf(raw));
    if (RunSql(db.get(), "PRAGMA synchronous=FULL") != SQLITE_OK) return fail(ErrorOf(db.get()));
    sqlite3_backup* backup = sqlite3_backup_init(db.get(), "main", src, "main");
    if (backup == nullptr) return fail(ErrorOf(db.get()));
    rc = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finish != SQLITE_OK)
      return fail(sqlite3_errstr(rc != SQLITE_DONE ? rc : finish));
    std::string mode;
    if (RunSql(db.get(), "PRAGMA journal_mode=DELETE", &mode) != SQLITE_OK)
      return fail(ErrorOf(db.get()));
    if (sqlite3_close_v2(db.release()) != SQLITE_OK) return fail("the copy could not be closed");
  }
  if (!SyncPath(dest, false)) return fail("the copy could not be synced");
  return true;
}

// A new save file holding no values but its checksum, made aside and renamed into place, so a
// save file that exists is always a whole one.
bool CreateFresh(const fs::path& file, const char* vfs, std::string& error) {
  const fs::path partial = WithSuffix(file, ".new");
  RemoveScratch(partial);
  const auto fail = [&partial, &error](std::string why) {
    error = std::move(why);
    RemoveScratch(partial);
    return false;
  };
  {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return fail(ErrorOf(raw));
    const std::string sql =
        "PRAGMA synchronous=FULL; BEGIN; CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER NOT "
        "NULL); INSERT INTO kv (key, value) VALUES ('" +
        std::string(SqliteKeyValueStore::CHECKSUM_KEY) + "', " +
        std::to_string(SqliteKeyValueStore::Checksum({})) + "); COMMIT";
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail(ErrorOf(db.get()));
    if (sqlite3_close_v2(db.release()) != SQLITE_OK)
      return fail("the new file could not be closed");
  }
  if (!SyncPath(partial, false)) return fail("the new file could not be synced");
  return Publish(partial, file, error);
}

}  // namespace

fs::path SqliteKeyValueStore::BackupPath(const fs::path& file) {
  return WithSuffix(file, ".bak");
}

fs::path SqliteKeyValueStore::OlderBackupPath(const fs::path& file) {
  return WithSuffix(file, ".bak.old");
}

int32_t SqliteKeyValueStore::Checksum(const std::map<std::string, int32_t, std::less<>>& values) {
  uint32_t sum = 0;
  for (const auto& [key, value] : values) sum += EntryHash(key, value);
  return static_cast<int32_t>(sum);
}

OpenedStore SqliteKeyValueStore::Open(const fs::path& file, Log& log, const Clock& clock,
                                      const SaveStoreOptions& options) {
  const auto unavailable = [&file](const std::string& why) {
    OpenedStore r;
    r.outcome = OpenOutcome::Unavailable;
    r.error = "the save file " + file.string() + " cannot be used right now (" + why + ")";
    return r;
  };

  Examined main = Examine(file, options);
  if (main.kind == Examined::Kind::Unreadable) return unavailable(main.reason);
  OpenOutcome outcome = OpenOutcome::Opened;
  bool refreshBackup = true;
  if (main.kind != Examined::Kind::Sound) {
    const bool damaged = main.kind == Examined::Kind::Damaged;
    main.db.reset();
    // The copies, newest first, all read before anything moves: an I/O error on one leaves
    // every file as it was found.
    Examined copy;
    fs::path copyPath;
    bool anyCopy = false;
    std::string copyTrouble;
    for (const fs::path& candidate : {BackupPath(file), OlderBackupPath(file)}) {
      if (!Exists(candidate)) continue;
      anyCopy = true;
      Examined c = Examine(candidate, options);
      if (c.kind == Examined::Kind::Unreadable)
        return unavailable(candidate.string() + ": " + c.reason);
      if (c.kind == Examined::Kind::Sound) {
        copy = std::move(c);
        copyPath = candidate;
        break;
      }
      copyTrouble +=
          (copyTrouble.empty() ? "" : "; ") + candidate.filename().string() + ": " + c.reason;
    }

    std::string line;
    std::string error;
    if (damaged) {
      const fs::path aside = MoveAside(file, clock, error);
      if (aside.empty())
        return unavailable("it is damaged (" + main.reason +
                           ") and cannot be moved aside: " + error);
      line = "Save file " + file.string() + " is damaged or foreign (" + main.reason +
             "): moved aside to " + aside.string() + "; ";
    } else {
      // Companions without their file would be replayed into the new one: keep them, out of
      // the way.
      for (std::string_view companion : kCompanions) {
        const fs::path stray = WithSuffix(file, companion);
        if (!Exists(stray)) continue;
        const fs::path kept =
            WithSuffix(file, ".orphan-" + UtcStamp(clock) + std::string(companion));
        std::error_code ec;
        fs::rename(stray, kept, ec);
        if (ec) return unavailable(stray.string() + " cannot be moved aside: " + ec.message());
        log.Write("Save file " + file.string() + " is missing: moved its leftover " +
                  stray.string() + " aside to " + kept.string());
      }
      line = "Save file " + file.string() + " is missing: ";
    }
    if (copy.db) {
      // A save that vanished (a crash between moving a damaged file aside and restoring, a
      // hand slip) comes back from the last good copy rather than as a fresh start.
      const fs::path partial = WithSuffix(file, ".restoring");
      if (!CopyDatabase(copy.db.get(), partial, options.vfs, error) ||
          !Publish(partial, file, error))
        return unavailable("the last good copy could not be restored: " + error);
      copy.db.reset();
      outcome = OpenOutcome::RestoredFromBackup;
      line += "restored the last good copy from " + copyPath.string();
    } else {
      if (!CreateFresh(file, options.vfs, error))
        return unavailable("a new save file could not be made: " + error);
      if (damaged || anyCopy) {
        // No good copy to refresh from: the ones there are stay as they are.
        outcome = OpenOutcome::StartedEmpty;
        refreshBackup = false;
        line += "starting empty (" + (anyCopy ? "no copy is usable: " + copyTrouble : "no backup") +
                ")";
      } else {
        outcome = OpenOutcome::Created;
        line.clear();
      }
    }
    if (!line.empty()) log.Write(line);
    main = Examine(file, options);
    if (main.kind != Examined::Kind::Sound) return unavailable(main.reason);
  }

  for (std::string_view scratch : {".new", ".restoring", ".bak.tmp"})
    RemoveScratch(WithSuffix(file, scratch));

  std::unique_ptr<SqliteKeyValueStore> store(
      new SqliteKeyValueStore(main.db.release(), file, log, options));
  if (!store->Prepare()) {
    // Once more for an I/O error, from the start.
    store.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(options.ioRetryDelayMs));
    main = ExamineOnce(file, options);
    if (main.kind != Examined::Kind::Sound) return unavailable(main.reason);
    store.reset(new SqliteKeyValueStore(main.db.release(), file, log, options));
    if (!store->Prepare()) return unavailable(ErrorOf(store->db_));
  }
  for (const auto& [key, value] : main.values) {
    store->values_.emplace(key, Entry{value, value, true, false});
    store->sum_ += EntryHash(key, value);
  }
  store->checksumSaved_ = main.hasChecksum;
  if (!main.hasChecksum) {
    log.Write("Save file " + file.string() +
              " has no checksum (an earlier version wrote it): one is added now");
    if (!store->Retry()) return unavailable(store->FailureReason());
  }
  store->refreshBackup_ = refreshBackup;
  return {std::move(store), outcome, ""};
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, fs::path file, Log& log,
                                         const SaveStoreOptions& options)
    : db_(db),
      file_(std::move(file)),
      log_(log),
      logFailures_(options.logCommitFailures),
      vfs_(options.vfs),
      validate_(options.validate),
      checkpointEvery_(std::max(1, options.checkpointEvery)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  // A session that changed nothing keeps the copies as they are: the older one stays a
  // session further back. One whose saves were failing at the end (a full disk) keeps them too.
  if (refreshBackup_ && !CommitFailing() && (committed_ || !Exists(BackupPath(file_)))) Backup();
  sqlite3_close_v2(db_);
}

bool SqliteKeyValueStore::Prepare() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::string mode;
  if (RunSql(db_, "PRAGMA journal_mode=WAL", &mode) != SQLITE_OK || !SameText(mode, "wal"))
    return false;
  if (RunSql(db_, "PRAGMA synchronous=FULL") != SQLITE_OK) return false;
  // The log is emptied into the file after every commit; what a reset leaves of it is cut back.
  if (RunSql(db_, "PRAGMA journal_size_limit=65536") != SQLITE_OK) return false;
  auto prepare = [this](sqlite3_stmt*& out, std::string_view sql) {
    out = PrepareOne(db_, sql).release();
    return out != nullptr;
  };
  return prepare(upsert_,
                 "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
         prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
         prepare(rollback_, "ROLLBACK");
}

bool SqliteKeyValueStore::Write(sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  failure_ = std::string(what) + " failed: " + ErrorOf(db_);
  // One line for a run of failures, not one per hand.
  if (!CommitFailing() && logFailures_) {
    log_.Write("Save store " + failure_ + "; nothing more is saved until a save succeeds");
  }
  return false;
}

bool SqliteKeyValueStore::Has(std::string_view key) {
  return values_.find(key) != values_.end();
}

int32_t SqliteKeyValueStore::Get(std::string_view key, int32_t fallback) {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second.value;
}

void SqliteKeyValueStore::Set(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value, 0, false, false}).first;
  } else {
    if (it->second.value == value) return;
    sum_ -= EntryHash(key, it->second.value);
  }
  sum_ += EntryHash(key, value);
  it->second.value = value;
  if (!it->second.queued) {
    it->second.queued = true;
    queue_.push_back(it);
  }
  // Outside a batch each write is its own transaction.
  if (!InBatch()) Retry();
}

bool SqliteKeyValueStore::CommitTransaction() {
  const auto differs = [](const Entry& e) { return !e.inFile || e.saved != e.value; };
  bool any = !checksumSaved_;
  for (const auto& it : queue_) any = any || differs(it->second);
  if (any) {
    if (!Write(begin_, "begin")) return false;
    bool ok = true;
    for (const auto& it : queue_) {
      if (!differs(it->second)) continue;
      sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()),
                        SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 2, it->second.value);
      if (!(ok = Write(upsert_, "write"))) break;
    }
    if (ok) {
      sqlite3_bind_text(upsert_, 1, CHECKSUM_KEY.data(), static_cast<int>(CHECKSUM_KEY.size()),
                        SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 2, static_cast<int32_t>(sum_));
      ok = Write(upsert_, "write") && Write(commit_, "commit");
    }
    if (!ok) {
      if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
      }
      return false;
    }
  }
  for (const auto& it : queue_) {
    it->second.saved = it->second.value;
    it->second.inFile = true;
    it->second.queued = false;
  }
  queue_.clear();
  checksumSaved_ = true;
  failure_.clear();
  if (any) {
    committed_ = true;
    if (++sinceCheckpoint_ >= checkpointEvery_) Checkpoint();
  }
  return true;
}

void SqliteKeyValueStore::Checkpoint() {
  // The commit is safe in the log already; copying it into the file keeps the log short, so a
  // damaged log can cost at most the commit in flight, never a long run of hands.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    sinceCheckpoint_ = 0;
    checkpointFailing_ = false;
    return;
  }
  if (!checkpointFailing_) {
    log_.Write("Save file checkpoint failed (" + ErrorOf(db_) +
               "): the hands stay safe in the log, which grows until one succeeds");
  }
  checkpointFailing_ = true;
}

void SqliteKeyValueStore::Backup() {
  const auto skip = [this](const std::string& why) {
    log_.Write("Save file backup skipped (" + why + "): the previous copies are kept");
  };
  // Only a file that passes the full check and whose rows match its checksum becomes a copy.
  if (Examined check = IntegrityCheck(db_); check.kind != Examined::Kind::Sound)
    return skip(check.reason);
  Examined rows = ReadRows(db_);
  if (rows.kind != Examined::Kind::Sound) return skip(rows.reason);
  if (validate_) {
    MemoryKeyValueStore copy;
    for (const auto& [key, value] : rows.values) copy.Set(key, value);
    if (std::string wrong = validate_(copy); !wrong.empty()) return skip(wrong);
  }

  const fs::path backup = BackupPath(file_);
  const fs::path partial = WithSuffix(backup, ".tmp");
  std::string error;
  if (!CopyDatabase(db_, partial, vfs_, error))
    return log_.Write("Save file backup failed (" + error + "): the previous copies are kept");
  // The older copy makes way first, so a good copy exists at every moment.
  std::error_code ec;
  if (Exists(backup)) fs::rename(backup, OlderBackupPath(file_), ec);
  if (ec) {
    RemoveScratch(partial);
    return log_.Write("Save file backup failed (" + ec.message() +
                      "): the previous copies are kept");
  }
  if (!Publish(partial, backup, error))
    log_.Write("Save file backup failed (" + error + "): the older copy is kept");
}

}  // namespace fr
