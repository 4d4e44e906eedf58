/*
 * Tests the SQLite-backed save store on real files in a temporary folder. The SqliteStore fixture
 * opens stores on one path with a fake clock and a captured log, while helpers reach the same file
 * from outside, as raw bytes or through a separate connection. Saves are closed cleanly, killed in
 * a child process, damaged by hand or run over FaultyVfs, then reopened to compare outcome,
 * values, folder contents and log text. Closing a store refreshes its backup copies, so a test
 * must destroy the store before it looks at them.
 */
#include "platform/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "faulty_vfs.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

// 1'700'000'000 is 2023-11-14 22:13:20 UTC.
constexpr std::string_view kFakeClockStamp = "20231114-221320";

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty checks for existence first.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a connection of its own, as another program would.
void ExecOn(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves just this helper; the calling test runs on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The first column of the first row of a query, as text, through a connection of its own.
std::string QueryOn(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // Read-only, so that looking at a missing file does not create it.
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // Stays in place if the query fails or gives no row. Callers that pass the result to std::stoi
  // then get an exception instead of a wrong number.
  std::string out = "(error)";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return out;
}

// Rows of values (the checksum row apart) as another connection sees them now.
int RowsSeenByOthers(const fs::path& file) {
  return std::stoi(QueryOn(file, "SELECT count(*) FROM kv WHERE key <> 'SAVECHECKSUM'"));
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // A folder is recorded as "/" because it has no bytes. Two snapshots are equal only if names and
  // contents all match, so an added, renamed or changed file shows up.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = entry.is_regular_file() ? ReadAll(entry.path()) : "/";
  return files;
}

// Owns a fresh folder and deletes it with its contents. If mkdtemp fails, the path stays empty and
// nothing is deleted; a fatal assertion cannot be used in a constructor, so the fixture checks the
// path in SetUp.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "fr-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

using ValueList = std::vector<std::pair<std::string, int32_t>>;

// The bytes of a sound save holding these values, closed cleanly (so without companions).
std::string SoundSaveBytes(const ValueList& values) {
  TempDir scratch;
  NullLog log;
  FakeClock clock;
  const fs::path file = scratch.path() / "save.db";
  {
    OpenedStore opened = SqliteKeyValueStore::Open(file, log, clock);
    // Declared after the store and so destroyed before it: the batch commits first, then the store
    // closes, and the bytes are read after both.
    Batch batch(*opened.store);
    for (const auto& [key, value] : values) opened.store->Set(key, value);
  }
  return ReadAll(file);
}

class SqliteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp.path().empty());
    dir = temp.path();
    file = dir / "save.db";
    // Retries after an I/O error need no real pause in a test.
    options.ioRetryDelayMs = 0;
  }

  OpenedStore Open() { return SqliteKeyValueStore::Open(file, log, clock, options); }

  // A session that writes the values in one batch and closes cleanly (refreshing the copies).
  void Session(const ValueList& values) {
    OpenedStore opened = Open();
    ASSERT_NE(opened.store, nullptr) << opened.error;
    // Ends before the store closes, since it is declared later. With an empty list the session
    // just opens and closes, which a test uses to show that the copies stay as they are.
    Batch batch(*opened.store);
    for (const auto& [key, value] : values) opened.store->Set(key, value);
  }

  // Works on a duplicate in a folder of its own, because opening a store can add companion files
  // and closing it can refresh copies. The separate log keeps these opens out of the lines a test
  // compares. Returns -1 if the store does not open or holds no PCREDIT.
  int32_t Credit(const fs::path& save) {
    NullLog quiet;
    TempDir copy;
    fs::copy_file(save, copy.path() / "save.db");
    OpenedStore opened = SqliteKeyValueStore::Open(copy.path() / "save.db", quiet, clock, options);
    EXPECT_EQ(opened.outcome, OpenOutcome::Opened) << save;
    return opened.store ? opened.store->Get("PCREDIT", -1) : -1;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before a test compares them
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir temp;
  fs::path dir, file;
  CapturingLog log;
  // A fixed time makes the stamp in the names of moved files predictable; it matches
  // kFakeClockStamp until a test advances the clock.
  FakeClock clock{1'700'000'000};
  SaveStoreOptions options;
};

TEST_F(SqliteStore, ValuesRoundTripThroughReopen) {
  // Covers both ends of the 32-bit range, zero, a negative value, and a key with quotes and SQL in
  // it that would break a statement if pasted in as text.
  const ValueList values = {
      {"PCREDIT", 10'000},    {"PLASTDAILY", -5}, {"G01JACKPOT1", INT32_MIN},
      {"G02SENA", INT32_MAX}, {"zero", 0},        {"it's \"quoted\"; DROP TABLE kv;--", 7}};
  {
    OpenedStore opened = Open();
    EXPECT_EQ(opened.outcome, OpenOutcome::Created);
    EXPECT_FALSE(opened.store->Has("PCREDIT"));
    EXPECT_EQ(opened.store->Get("PCREDIT", 42), 42);
    for (const auto& [key, value] : values) opened.store->Set(key, value);
    // 3,000,000,000 is above INT32_MAX and is stored as -1,294,967,296; the cast back to uint32_t
    // further down gives the original number again.
    opened.store->Set("PCREDIT", static_cast<int32_t>(3'000'000'000u));  // overwrites
  }
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.outcome, OpenOutcome::Opened);
  for (const auto& [key, value] : values) {
    if (key == "PCREDIT") continue;
    EXPECT_TRUE(reopened.store->Has(key)) << key;
    // The fallback 1 equals none of the values compared here, so a key that was lost cannot pass
    // for one that was stored.
    EXPECT_EQ(reopened.store->Get(key, 1), value) << key;
  }
  EXPECT_EQ(static_cast<uint32_t>(reopened.store->Get("PCREDIT", 0)), 3'000'000'000u);
  EXPECT_FALSE(reopened.store->Has("missing"));
  // The checksum sits in the same table as the values but must not show up as one of them.
  EXPECT_FALSE(reopened.store->Has(SqliteKeyValueStore::CHECKSUM_KEY));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStore, BatchIsOneTransactionAndSingleWritesLandAtOnce) {
  OpenedStore opened = Open();
  KeyValueStore& store = *opened.store;
  store.Set("PCREDIT", 1);
  EXPECT_EQ(RowsSeenByOthers(file), 1);  // outside a batch each write is committed
  {
    Batch hand(store);
    store.Set("PCREDIT", 2);
    {
      Batch inner(store);  // joins the outer batch
      store.Set("G01JACKPOT1", 3);
    }
    store.Set("G02JACKPOT1", 4);
    EXPECT_EQ(RowsSeenByOthers(file), 1);  // nothing of the batch is visible yet
    EXPECT_EQ(store.Get("G01JACKPOT1", 0), 3);
    // Ends the batch by hand to see its result: true means the commit landed.
    EXPECT_TRUE(hand.End());
  }
  EXPECT_EQ(RowsSeenByOthers(file), 3);
  opened.store.reset();
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 2);
  EXPECT_EQ(reopened.store->Get("G01JACKPOT1", 0), 3);
  EXPECT_EQ(reopened.store->Get("G02JACKPOT1", 0), 4);
}

TEST_F(SqliteStore, KilledProcessLeavesLastCommittedStateAndNoBackup) {
  // The block runs in a child process. SIGKILL cannot be caught, so no destructor runs there: the
  // batch is not ended and the store is not closed.
  EXPECT_EXIT(
      {
        OpenedStore opened = Open();
        opened.store->Set("PCREDIT", 100);
        opened.store->BeginBatch();
        opened.store->Set("PCREDIT", 200);
        opened.store->Set("G01JACKPOT1", 300);
        std::raise(SIGKILL);  // mid-hand: the batch never ends, nothing is closed
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // Copies are made on a clean close, and there was none.
  EXPECT_FALSE(fs::exists(SqliteKeyValueStore::BackupPath(file)));
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.outcome, OpenOutcome::Opened);
  // 100 was committed by a Set of its own; the 200 and 300 belonged to the unfinished batch and
  // must both be gone.
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 100);
  EXPECT_FALSE(reopened.store->Has("G01JACKPOT1"));
}

TEST_F(SqliteStore, KillsAtAnyMomentLeaveWholeHands) {
  // A child plays hands as fast as it can, each hand one batch of three keys, and is killed
  // after a different delay each round; every reopen must find one whole hand.
  int32_t last = 0;
  for (int round = 0; round < 6; ++round) {
    // The child says when its first hand is in, so a slow start (a sanitizer build, a loaded
    // machine) cannot turn a round into a kill before the file exists.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      OpenedStore opened = Open();
      // Exiting without a word closes the pipe, so the parent's read returns 0 and its assertion
      // fails instead of waiting.
      if (!opened.store) _exit(3);
      KeyValueStore& store = *opened.store;
      bool told = false;
      // The loop has no end of its own; the kill stops it. Starting one above the stored hand
      // makes the numbers rise from round to round, which the comparison with last relies on.
      for (int32_t hand = store.Get("PCREDIT", 0) + 1;; ++hand) {
        {
          Batch batch(store);
          store.Set("PCREDIT", hand);
          store.Set("G01JACKPOT1", hand);
          store.Set("G02SENA", -hand);
        }
        if (!told) {
          told = write(ready[1], "r", 1) == 1;
          close(ready[1]);
        }
      }
    }
    // The parent must drop its own write end, or its read would wait forever if the child exited
    // without writing.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "round " << round << ": the child never played";
    close(ready[0]);
    // The delays are 2, 9, 16, 23, 30 and 37 ms, so the kills fall at different points of the
    // child's work.
    usleep(static_cast<useconds_t>(2'000 + round * 7'000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the child died by the signal and did not exit by itself, for example because
    // its store would not open.
    ASSERT_TRUE(WIFSIGNALED(status));

    OpenedStore reopened = Open();
    ASSERT_EQ(reopened.outcome, OpenOutcome::Opened) << reopened.error;
    // One key fixes the other two: if PCREDIT is 41, the others must be 41 and -41. Any other mix
    // would be half a batch.
    const int32_t hand = reopened.store->Get("PCREDIT", 0);
    EXPECT_EQ(reopened.store->Get("G01JACKPOT1", 0), hand) << "round " << round;
    EXPECT_EQ(reopened.store->Get("G02SENA", 0), -hand) << "round " << round;
    EXPECT_GE(hand, last) << "round " << round;
    last = hand;
  }
  EXPECT_GT(last, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStore, DamagedLogCostsAtMostTheCommitInFlight) {
  // The log is emptied into the file after each commit: a byte flipped in it after a crash
  // loses nothing that was committed, where a long log would silently drop every hand after the
  // flipped byte.
  EXPECT_EXIT(
      {
        OpenedStore opened = Open();
        for (int32_t hand = 1; hand <= 300; ++hand) {
          Batch batch(*opened.store);
          opened.store->Set("PCREDIT", hand);
          opened.store->Set("G01JACKPOT" + std::to_string(hand % 7), hand);
        }
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const fs::path wal = file.string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  std::string bytes = ReadAll(wal);
  // A very short log holds nothing worth damaging, so a bit is flipped only in a longer one, at
  // its middle.
  if (bytes.size() > 64) {
    bytes[bytes.size() / 2] ^= 0x10;
    WriteAll(wal, bytes);
  }
  OpenedStore reopened = Open();
  ASSERT_EQ(reopened.outcome, OpenOutcome::Opened) << reopened.error;
  // 300 is the last hand committed before the kill; a lower number would mean that the damaged log
  // had cost committed hands.
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 300);
}

TEST_F(SqliteStore, CleanCloseLeavesBackupThatRestoresADamagedFile) {
  Session({{"PCREDIT", 123}, {"G02SENA", -9}});
  ASSERT_TRUE(fs::exists(dir / "save.db.bak"));
  // 4096 equal bytes carry no SQLite header, hence the reason "file is not a database" in the log
  // line below.
  const std::string garbage(4096, '\x5a');
  WriteAll(file, garbage);

  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 123);
  EXPECT_EQ(opened.store->Get("G02SENA", 0), -9);
  const fs::path aside = dir / ("save.db.damaged-" + std::string(kFakeClockStamp));
  EXPECT_EQ(ReadAll(aside), garbage);
  // Damage, move and restore are reported together in a single line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Save file " + file.string() +
                                " is damaged or foreign (file is not a database): moved aside to " +
                                aside.string() + "; restored the last good copy from " +
                                file.string() + ".bak");
  // The restored store writes on as usual.
  opened.store->Set("PCREDIT", 124);
  opened.store.reset();
  EXPECT_EQ(Open().store->Get("PCREDIT", 0), 124);
}

TEST_F(SqliteStore, FailedCommitIsReportedOnceAndGoesOutWithTheNextCommit) {
  // Without a wait for the other program's lock, a blocked commit fails at once instead of slowing
  // the test.
  options.busyTimeoutMs = 0;
  OpenedStore opened = Open();
  KeyValueStore& store = *opened.store;
  store.Set("PCREDIT", 1);
  EXPECT_FALSE(store.CommitFailing());

  sqlite3* other = nullptr;  // another program holds the write lock
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock without changing anything. In WAL mode others can still read, so it is
  // the store's writes that get blocked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int32_t hand = 2; hand <= 4; ++hand) {
    Batch batch(store);
    store.Set("PCREDIT", hand);
    // Set in the first failing batch and not again, so finding it after the reopen shows that a
    // later commit carries the values of all earlier failed ones, not just the newest.
    if (hand == 2) store.Set("G03JACKPOT1", 77);  // only in a failed batch
    EXPECT_FALSE(batch.End());
    EXPECT_TRUE(store.CommitFailing());
  }
  EXPECT_EQ(store.Get("PCREDIT", 0), 4);  // memory holds the play
  EXPECT_NE(opened.store->FailureReason().find("locked"), std::string::npos)
      << opened.store->FailureReason();
  // Three batches failed, but the log holds one line for the whole run of failures.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Save store begin failed: database is locked; nothing more is saved "
                             "until a save succeeds"}));
  // The other program still holds the lock, so this attempt must fail as well; the count at the
  // end of the test shows that it logs nothing new.
  EXPECT_FALSE(store.Retry());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(RowsSeenByOthers(file), 1);  // the file still holds the first commit alone
  EXPECT_TRUE(store.Retry());            // all that failed goes out at once
  EXPECT_FALSE(store.CommitFailing());
  EXPECT_EQ(opened.store->FailureReason(), "");
  opened.store.reset();
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.outcome, OpenOutcome::Opened);
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 4);
  EXPECT_EQ(reopened.store->Get("G03JACKPOT1", 0), 77);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SqliteStore, MissingFileComesBackFromBackupAndLeftoversAreKept) {
  Session({{"PCREDIT", 321}});
  fs::remove(file);
  // A log without its save belongs to nothing. Left in place, it would sit beside the restored
  // file under the name SQLite uses for that file's log, so it is expected to move aside first.
  WriteAll(dir / "save.db-wal", "leftover");
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 321);
  const fs::path kept = dir / ("save.db.orphan-" + std::string(kFakeClockStamp) + "-wal");
  EXPECT_EQ(ReadAll(kept), "leftover");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "Save file " + file.string() + " is missing: moved its leftover " + file.string() +
                    "-wal aside to " + kept.string(),
                "Save file " + file.string() + " is missing: restored the last good copy from " +
                    file.string() + ".bak"}));
}

// Damage that the file itself shows: the first one is garbage, the last ones sound SQLite files
// whose content is not a save of ours.
struct BadFile {
  const char* name;
  // Builds the bad file at the given path. The test removes the sound save beforehand, so the path
  // is free.
  std::function<void(const fs::path& file)> make;
  // The exact text expected between the brackets of the log line.
  const char* reason;
};

// Flips one bit of the first place where `pattern` stands in the file.
void FlipBitAt(const fs::path& file, std::string_view pattern) {
  std::string bytes = ReadAll(file);
  const size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  // The pattern must stand in the file once, or the flip could hit bytes other than the ones
  // meant.
  ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos);
  bytes[at] ^= 0x01;
  WriteAll(file, bytes);
}

const BadFile kBadFiles[] = {
    {"GarbageWithItsWal",
     [](const fs::path& f) {
       // The log beside the garbage must move together with it and keep its bytes, which the test
       // compares separately.
       WriteAll(f, "this is not a database, just some bytes that happen to sit here");
       WriteAll(fs::path(f.string() + "-wal"), "stale log");
     },
     "file is not a database"},
    {"EmptyFile", [](const fs::path& f) { WriteAll(f, ""); }, "the file is empty"},
    {"NoTableAtAll", [](const fs::path& f) { ExecOn(f, "PRAGMA user_version = 7"); },
     "the file holds no table"},
    {"TableWithoutRows",
     [](const fs::path& f) {
       ExecOn(f, "CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
     },
     "the file holds no values"},
    {"ValueStoredAsText",
     [](const fs::path& f) {
       // SQLite column types are loose: text that is no number stays text even in an INTEGER
       // column, so the value's own type has to be checked on loading.
       ExecOn(f,
              "CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
              "INSERT INTO kv VALUES ('PCREDIT', 'lots')");
     },
     "the value of \"PCREDIT\" is text"},
    {"ValueStoredAsReal",
     [](const fs::path& f) {
       // 1.5 cannot become an integer without loss, so SQLite keeps it as a real number in the
       // INTEGER column.
       ExecOn(f,
              "CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
              "INSERT INTO kv VALUES ('PCREDIT', 1.5)");
     },
     "the value of \"PCREDIT\" is a real number"},
    {"ValueBeyond32Bits",
     [](const fs::path& f) {
       // The largest 64-bit integer: valid for SQLite, but far outside what a 32-bit value can
       // hold.
       ExecOn(f,
              "CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
              "INSERT INTO kv VALUES ('PCREDIT', 9223372036854775807)");
     },
     "the value of \"PCREDIT\" is beyond 32 bits"},
    {"ForeignSchema",
     [](const fs::path& f) {
       ExecOn(f, "CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('a')");
     },
     "not a save file of this game (tables: people)"},
    {"OurTableOtherColumns",
     [](const fs::path& f) { ExecOn(f, "CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)"); },
     "not a save file of this game (table kv has other columns)"},
    {"ADirectory", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
    {"ValueChangedByAnotherProgram",
     [](const fs::path& f) {
       WriteAll(f, SoundSaveBytes({{"PCREDIT", 500}, {"G01JACKPOT1", 1}}));
       // Changes the value through plain SQL and leaves the checksum row as it was, so the
       // database is sound and just the sum gives the change away.
       ExecOn(f, "UPDATE kv SET value = 26332 WHERE key = 'PCREDIT'");
     },
     "the checksum does not match the values"},
    {"FlippedBitInAValue",
     [](const fs::path& f) {
       // Four equal bytes read the same in either byte order, which makes the value easy to find
       // in the file. The flip turns the first 5A into 5B and leaves the database structure
       // intact.
       WriteAll(f, SoundSaveBytes({{"PCREDIT", 0x5A5A5A5A}, {"G01JACKPOT1", 1}}));
       FlipBitAt(f, "\x5A\x5A\x5A\x5A");
     },
     "the checksum does not match the values"},
    {"DamagedIndexThatAQuickCheckMisses",
     [](const fs::path& f) {
       WriteAll(f, SoundSaveBytes({{"PCREDIT", 10}, {"PLASTDAILY", 20}, {"G01JACKPOT1", 30}}));
       // The text primary key gives the table a separate index, whose root page holds its own copy
       // of the keys.
       const int page =
           std::stoi(QueryOn(f, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'"));
       const int size = std::stoi(QueryOn(f, "PRAGMA page_size"));
       std::string bytes = ReadAll(f);
       // Pages are numbered from 1: with a page size of 4096, page 3 would start at byte 8192.
       const size_t from = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
       const size_t at = bytes.find("PCREDIT", from);
       ASSERT_LT(at, from + static_cast<size_t>(size));
       // Turns PCREDIT into PCREDIU in the index alone. The length and the sort order stay valid,
       // so the page still looks sound by itself.
       bytes[at + 6] = 'U';  // the index names a key the table does not hold
       WriteAll(f, bytes);
       // A quick check does not compare an index with its table, so this confirms that the damage
       // takes the full integrity check to find.
       EXPECT_EQ(QueryOn(f, "PRAGMA quick_check"), "ok");
     },
     "integrity check: row 2 missing from index sqlite_autoindex_kv_1"},
};

class SqliteBadFile : public SqliteStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteBadFile, IsMovedAsideAndTheLastGoodCopyRestored) {
  // The clean close of this session makes the good copy that the damaged file is later replaced
  // from.
  Session({{"PCREDIT", 123}});
  const std::string goodCopy = ReadAll(dir / "save.db.bak");
  fs::remove(file);
  GetParam().make(file);
  // Everything is recorded before Open, which moves the bad file and its log away.
  const bool hadWal = fs::exists(file.string() + "-wal");
  const std::string walBefore = hadWal ? ReadAll(file.string() + "-wal") : "";
  const std::string before = fs::is_regular_file(file) ? ReadAll(file) : "";

  {
    // The inner block closes the restored store before the copy is compared, since closing is the
    // moment when a copy could be replaced.
    OpenedStore opened = Open();
    EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
    EXPECT_EQ(opened.store->Get("PCREDIT", 0), 123);
    const fs::path aside = dir / ("save.db.damaged-" + std::string(kFakeClockStamp));
    ASSERT_TRUE(fs::exists(aside));
    // In the directory case there are no bytes to compare, so its being moved is enough.
    if (fs::is_regular_file(aside)) {
      EXPECT_EQ(ReadAll(aside), before);
    }
    if (hadWal) {
      EXPECT_EQ(ReadAll(aside.string() + "-wal"), walBefore);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Save file " + file.string() + " is damaged or foreign (" +
                                  GetParam().reason + "): moved aside to " + aside.string() +
                                  "; restored the last good copy from " + file.string() + ".bak");
  }
  // Closing the restored save did not put the damaged one in place of the good copy.
  EXPECT_EQ(ReadAll(dir / "save.db.bak"), goodCopy);
  EXPECT_EQ(Open().outcome, OpenOutcome::Opened);
}

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Kinds, SqliteBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, NoUsableCopyStartsEmptyAndLeavesTheCopiesAlone) {
  WriteAll(file, "junk");
  WriteAll(dir / "save.db.bak", "older junk");
  // Moves the stamp to 221321, which leaves 221320 free for the second half of the test.
  clock.Advance(1);
  {
    OpenedStore first = Open();
    EXPECT_EQ(first.outcome, OpenOutcome::StartedEmpty);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(
                  "starting empty (no copy is usable: save.db.bak: file is not a database)"),
              std::string::npos)
        << log.Lines()[0];
    first.store->Set("PCREDIT", 5);  // a fresh start that plays is no copy to keep
  }
  EXPECT_EQ(ReadAll(dir / "save.db.damaged-20231114-221321"), "junk");
  EXPECT_EQ(ReadAll(dir / "save.db.bak"), "older junk");
  EXPECT_FALSE(fs::exists(dir / "save.db.bak.old"));

  // A second damage in the same second gets its own name; nothing is overwritten.
  WriteAll(file, "more junk");
  // Occupies the name that the next damaged file would get once the clock is set back, so that
  // file has to take the suffix -2.
  WriteAll(dir / "save.db.damaged-20231114-221320", "placeholder");
  clock.Advance(-1);
  EXPECT_EQ(Open().outcome, OpenOutcome::StartedEmpty);
  EXPECT_EQ(ReadAll(dir / "save.db.damaged-20231114-221320"), "placeholder");
  EXPECT_EQ(ReadAll(dir / "save.db.damaged-20231114-221320-2"), "more junk");
}

TEST_F(SqliteStore, CopiesKeepTheLastTwoSessionsThatChangedTheSave) {
  Session({{"PCREDIT", 1}});
  Session({{"PCREDIT", 2}});
  Session({});  // changes nothing: the copies stay
  // The first session leaves copy 1; the second makes 2 the copy and 1 the older one. Had the
  // empty session made a copy too, both would hold 2.
  EXPECT_EQ(Credit(dir / "save.db.bak"), 2);
  EXPECT_EQ(Credit(dir / "save.db.bak.old"), 1);
  Session({{"PCREDIT", 4}});
  EXPECT_EQ(Credit(dir / "save.db.bak"), 4);
  EXPECT_EQ(Credit(dir / "save.db.bak.old"), 2);

  // One bad copy never costs the good one before it.
  WriteAll(file, "junk");
  WriteAll(dir / "save.db.bak", "junk too");
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  // With the save and .bak both junk, the value 2 can come only from .bak.old.
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 2);
  EXPECT_NE(
      log.Lines().back().find("restored the last good copy from " + file.string() + ".bak.old"),
      std::string::npos)
      << log.Lines().back();
}

TEST_F(SqliteStore, ValuesTheGameRefusesMakeTheFileAndItsCopiesDamaged) {
  // An empty result accepts the values; other text refuses them and turns up in the log as the
  // reason.
  options.validate = [](KeyValueStore& values) -> std::string {
    return values.Get("PCREDIT", 0) > 100 ? "PCREDIT is above 100" : "";
  };
  Session({{"PCREDIT", 50}});
  // Set takes the 700 without complaint; the check applies when the copy would be taken and again
  // at the next open.
  Session({{"PCREDIT", 700}});  // written by this session, so no copy is taken of it
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Save file backup skipped (PCREDIT is above "
                                                   "100): the previous copies are kept"}));
  EXPECT_EQ(Credit(dir / "save.db.bak"), 50);
  {
    OpenedStore opened = Open();
    EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
    EXPECT_EQ(opened.store->Get("PCREDIT", 0), 50);
    EXPECT_NE(log.Lines()[1].find("is damaged or foreign (PCREDIT is above 100): moved aside"),
              std::string::npos)
        << log.Lines()[1];
  }
  // A copy the game refuses is passed over like a corrupt one.
  fs::copy_file(dir / ("save.db.damaged-" + std::string(kFakeClockStamp)), dir / "save.db.bak",
                fs::copy_options::overwrite_existing);
  // The refused 700 now stands in both the save and its copy, so there is nothing left to restore
  // and the store starts empty.
  fs::copy_file(dir / "save.db.bak", file, fs::copy_options::overwrite_existing);
  EXPECT_EQ(Open().outcome, OpenOutcome::StartedEmpty);
}

TEST_F(SqliteStore, SaveOfAnEarlierVersionWithoutChecksumOpensAndGetsOne) {
  // Builds a save by hand with the right table and one value but no checksum row.
  ExecOn(file,
         "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "INSERT INTO kv VALUES ('PCREDIT', 777)");
  {
    OpenedStore opened = Open();
    EXPECT_EQ(opened.outcome, OpenOutcome::Opened);
    EXPECT_EQ(opened.store->Get("PCREDIT", 0), 777);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Save file " + file.string() +
                  " has no checksum (an earlier version wrote it): one is added now"}));
  }
  // Read from outside after the close. The expected sum is computed over the value alone, without
  // the checksum row itself.
  EXPECT_EQ(QueryOn(file, "SELECT value FROM kv WHERE key = 'SAVECHECKSUM'"),
            std::to_string(SqliteKeyValueStore::Checksum({{"PCREDIT", 777}})));
}

// Opening a sound save while the file layer fails: an I/O error is never damage.
TEST_F(SqliteStore, IoErrorsAtOpenAreRetriedOnceThenLeaveEveryFileAsItWas) {
  Session({{"PCREDIT", 4321}, {"G01JACKPOT1", 5}});
  // Taken before any open over the failing layer; the failed opens below must leave the folder
  // exactly like this.
  const auto pristine = Snapshot(dir);
  test::FaultyVfs vfs;
  options.vfs = test::FaultyVfs::NAME;

  // Fails nothing but restarts the count, so this sound open measures how many file calls an open
  // makes.
  vfs.FailAt(0);
  int64_t calls = 0;
  {
    OpenedStore opened = Open();
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    // Read while the store is still open, so the calls made by closing are not included.
    calls = vfs.Calls();
  }
  // The loops below depend on this number; with a tiny count they would test next to nothing.
  ASSERT_GT(calls, 10);
  // One error anywhere in the open (a read, a write, a sync, a lock, an open that finds no
  // file handle left): the retry succeeds.
  for (int64_t n = 1; n <= calls; ++n) {
    vfs.FailAt(n);
    OpenedStore opened = Open();
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened)
        << "call " << n << ": " << opened.error << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_EQ(opened.store->Get("PCREDIT", 0), 4321) << "call " << n;
    // Shows that the planned error really struck during the open; without it a pass would prove
    // nothing about retrying.
    EXPECT_EQ(vfs.Failures(), 1) << "call " << n;
  }
  // An error that stays: the save cannot be used now, and nothing moved or changed.
  for (int64_t n : {int64_t{1}, calls / 3, calls / 2, calls - 1}) {
    vfs.FailAt(n, /*persistent=*/true);
    OpenedStore opened = Open();
    EXPECT_EQ(opened.outcome, OpenOutcome::Unavailable) << "from call " << n;
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_EQ(
        opened.error.rfind("the save file " + file.string() + " cannot be used right now (", 0), 0u)
        << opened.error;
    EXPECT_EQ(std::count(opened.error.begin(), opened.error.end(), '\n'), 0);
    // No file moved, no scratch file left behind and no byte changed.
    EXPECT_EQ(Snapshot(dir), pristine) << "from call " << n;
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(SqliteStore, AnUnreadableCopyLeavesADamagedSaveWhereItIs) {
  Session({{"PCREDIT", 9}});
  WriteAll(file, "junk");
  const auto before = Snapshot(dir);
  test::FaultyVfs vfs;
  options.vfs = test::FaultyVfs::NAME;
  // Limits the errors to the copies: the junk save is read normally and found damaged, but its
  // replacement cannot be read.
  vfs.onlyFiles = ".bak";
  vfs.FailAt(1, /*persistent=*/true);
  // An unreadable copy may still be good, so it is not treated like a bad one: starting empty now
  // would give up a save that the next open can restore.
  EXPECT_EQ(Open().outcome, OpenOutcome::Unavailable);
  EXPECT_EQ(Snapshot(dir), before);
  vfs.FailAt(0);
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 9);
}

TEST_F(SqliteStore, WritesThatFailOnTheDiskStopCommitsUntilItRecovers) {
  // Declared before the store, so it is destroyed after it; an open connection still needs the
  // registered layer to close its files.
  test::FaultyVfs vfs;
  options.vfs = test::FaultyVfs::NAME;
  OpenedStore opened = Open();
  KeyValueStore& store = *opened.store;
  store.Set("PCREDIT", 10);
  // Set after the first commit, so the file already holds 10 when the writes begin to fail.
  vfs.FailAt(1, /*persistent=*/true);  // the disk is full from now on
  for (int32_t hand = 11; hand <= 13; ++hand) {
    Batch batch(store);
    store.Set("PCREDIT", hand);
    EXPECT_FALSE(batch.End()) << hand;
  }
  EXPECT_TRUE(store.CommitFailing());
  EXPECT_FALSE(opened.store->FailureReason().empty());
  // Three failed batches and one line in the log.
  EXPECT_EQ(log.Lines().size(), 1u);
  vfs.FailAt(0);  // space again
  EXPECT_TRUE(store.Retry());
  opened.store.reset();
  // The retry wrote the newest of the failed values, not the first one that failed.
  EXPECT_EQ(Open().store->Get("PCREDIT", 0), 13);
}

TEST_F(SqliteStore, ACopyThatFailsLeavesNoScratchFileAndKeepsTheOlderCopies) {
  Session({{"PCREDIT", 1}});
  const std::string firstCopy = ReadAll(dir / "save.db.bak");
  test::FaultyVfs vfs;
  options.vfs = test::FaultyVfs::NAME;
  // The new copy is written under this scratch name, so the session's own commit works and just
  // its backup fails.
  vfs.onlyFiles = ".bak.tmp";
  // Lets the first two calls on the scratch file pass, so the failure comes after work on it has
  // begun.
  vfs.FailAt(3, /*persistent=*/true);
  Session({{"PCREDIT", 2}});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"save.db", "save.db.bak"}));
  // The previous copy must not be touched until a new one is complete.
  EXPECT_EQ(ReadAll(dir / "save.db.bak"), firstCopy);
  EXPECT_NE(log.Lines().back().find("Save file backup failed"), std::string::npos);

  // A restore that fails part-way leaves no scratch file either, and the next start restores.
  WriteAll(file, "junk");
  // Now the errors hit the scratch file that a restore writes before it becomes the save.
  vfs.onlyFiles = ".restoring";
  vfs.FailAt(2, /*persistent=*/true);
  EXPECT_EQ(Open().outcome, OpenOutcome::Unavailable);
  for (const auto& name : Entries()) EXPECT_EQ(name.find(".restoring"), std::string::npos) << name;
  vfs.FailAt(0);
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  // The value is 1 and not 2 because the second session's copy failed and the first copy is what
  // was left.
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 1);
}

TEST_F(SqliteStore, AFolderThatCannotHoldTheFileIsUnavailable) {
  WriteAll(dir / "plain-file", "x");
  // A regular file stands where the folder should be, so the save can be neither opened nor
  // created.
  file = dir / "plain-file" / "save.db";
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::Unavailable);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.error.find("cannot be used right now"), std::string::npos) << opened.error;
  EXPECT_EQ(ReadAll(dir / "plain-file"), "x");
  EXPECT_TRUE(log.Lines().empty());
  // An ordinary open has nothing to tell the player, while a failing save does.
  EXPECT_TRUE(OpenOutcomeNotice(OpenOutcome::Opened).empty());
  EXPECT_FALSE(SaveFailingNotice().empty());
}

TEST_F(SqliteStore, FileIsInWalModeWithOneTable) {
  OpenedStore opened = Open();
  opened.store->Set("a", 1);
  // The journal mode is stored in the database file, so a separate connection sees it too.
  EXPECT_EQ(QueryOn(file, "PRAGMA journal_mode"), "wal");
  // While the store is open, its log and shared-memory file lie beside the save; after the clean
  // close below both are gone and the backup copy has appeared.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"save.db", "save.db-shm", "save.db-wal"}));
  opened.store.reset();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"save.db", "save.db.bak"}));
}

}  // namespace
}  // namespace fr
