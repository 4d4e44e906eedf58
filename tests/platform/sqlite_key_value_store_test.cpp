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
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

// 1'700'000'000 is 2023-11-14 22:13:20 UTC.
constexpr std::string_view kStamp = "20231114-221320";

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
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Rows of the table as another connection sees them now.
int RowsSeenByOthers(const fs::path& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  int rows = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    rows = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class SqliteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fr-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "save.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  OpenedStore Open() { return SqliteKeyValueStore::Open(file, log, clock); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir, file;
  CapturingLog log;
  FakeClock clock{1'700'000'000};
};

TEST_F(SqliteStore, ValuesRoundTripThroughReopen) {
  const std::vector<std::pair<std::string, int32_t>> values = {
      {"PCREDIT", 10'000},    {"PLASTDAILY", -5}, {"G01JACKPOT1", INT32_MIN},
      {"G02SENA", INT32_MAX}, {"zero", 0},        {"it's \"quoted\"; DROP TABLE kv;--", 7}};
  {
    OpenedStore opened = Open();
    EXPECT_EQ(opened.outcome, OpenOutcome::Created);
    EXPECT_FALSE(opened.store->Has("PCREDIT"));
    EXPECT_EQ(opened.store->Get("PCREDIT", 42), 42);
    for (const auto& [key, value] : values) opened.store->Set(key, value);
    opened.store->Set("PCREDIT", static_cast<int32_t>(3'000'000'000u));  // overwrites
  }
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.outcome, OpenOutcome::Opened);
  for (const auto& [key, value] : values) {
    if (key == "PCREDIT") continue;
    EXPECT_TRUE(reopened.store->Has(key)) << key;
    EXPECT_EQ(reopened.store->Get(key, 1), value) << key;
  }
  EXPECT_EQ(static_cast<uint32_t>(reopened.store->Get("PCREDIT", 0)), 3'000'000'000u);
  EXPECT_FALSE(reopened.store->Has("missing"));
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
  }
  EXPECT_EQ(RowsSeenByOthers(file), 3);
  opened.store.reset();
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 2);
  EXPECT_EQ(reopened.store->Get("G01JACKPOT1", 0), 3);
  EXPECT_EQ(reopened.store->Get("G02JACKPOT1", 0), 4);
}

TEST_F(SqliteStore, KilledProcessLeavesLastCommittedStateAndNoBackup) {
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
  EXPECT_FALSE(fs::exists(SqliteKeyValueStore::BackupPath(file)));
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.outcome, OpenOutcome::Opened);
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 100);
  EXPECT_FALSE(reopened.store->Has("G01JACKPOT1"));
}

TEST_F(SqliteStore, KillsAtAnyMomentLeaveWholeHands) {
  // A child plays hands as fast as it can, each hand one batch of three keys, and is killed
  // after a different delay each round; every reopen must find one whole hand.
  int32_t last = 0;
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenedStore opened = Open();
      KeyValueStore& store = *opened.store;
      for (int32_t hand = store.Get("PCREDIT", 0) + 1;; ++hand) {
        Batch batch(store);
        store.Set("PCREDIT", hand);
        store.Set("G01JACKPOT1", hand);
        store.Set("G02SENA", -hand);
      }
    }
    usleep(static_cast<useconds_t>(30'000 + round * 15'000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    OpenedStore reopened = Open();
    EXPECT_NE(reopened.outcome, OpenOutcome::InMemory);
    EXPECT_NE(reopened.outcome, OpenOutcome::StartedEmpty);
    const int32_t hand = reopened.store->Get("PCREDIT", 0);
    EXPECT_EQ(reopened.store->Get("G01JACKPOT1", 0), hand) << "round " << round;
    EXPECT_EQ(reopened.store->Get("G02SENA", 0), -hand) << "round " << round;
    EXPECT_GE(hand, last) << "round " << round;
    last = hand;
  }
  EXPECT_GT(last, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStore, CleanCloseLeavesBackupThatRestoresADamagedFile) {
  {
    OpenedStore opened = Open();
    opened.store->Set("PCREDIT", 123);
    opened.store->Set("G02SENA", -9);
  }
  ASSERT_TRUE(fs::exists(dir / "save.db.bak"));
  const std::string garbage(4096, '\x5a');
  WriteAll(file, garbage);

  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 123);
  EXPECT_EQ(opened.store->Get("G02SENA", 0), -9);
  const fs::path aside = dir / ("save.db.damaged-" + std::string(kStamp));
  EXPECT_EQ(ReadAll(aside), garbage);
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

TEST_F(SqliteStore, FailedWritesKeepValuesInMemoryAndLogOnce) {
  OpenedStore opened = SqliteKeyValueStore::Open(file, log, clock, /*busyTimeoutMs=*/0);
  KeyValueStore& store = *opened.store;
  store.Set("PCREDIT", 1);

  sqlite3* other = nullptr;  // another program holds the write lock
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.Set("PCREDIT", 2);
  {
    Batch hand(store);
    store.Set("PCREDIT", 3);
    store.Set("G01JACKPOT1", 4);
  }
  EXPECT_EQ(store.Get("PCREDIT", 0), 3);
  EXPECT_EQ(store.Get("G01JACKPOT1", 0), 4);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Save store write failed (database is locked): values are kept in "
                             "memory"}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  {
    Batch hand(store);  // the next hand writes again, whole
    store.Set("PCREDIT", 5);
    store.Set("G01JACKPOT1", 6);
  }
  opened.store.reset();
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 5);
  EXPECT_EQ(reopened.store->Get("G01JACKPOT1", 0), 6);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SqliteStore, MissingFileComesBackFromBackupAndLeftoversAreKept) {
  {
    OpenedStore opened = Open();
    opened.store->Set("PCREDIT", 321);
  }
  fs::remove(file);
  WriteAll(dir / "save.db-wal", "leftover");
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 321);
  const fs::path kept = dir / ("save.db.orphan-" + std::string(kStamp) + "-wal");
  EXPECT_EQ(ReadAll(kept), "leftover");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "Save file " + file.string() + " is missing: moved its leftover " + file.string() +
                    "-wal aside to " + kept.string(),
                "Save file " + file.string() + " is missing: restored the last good copy from " +
                    file.string() + ".bak"}));
}

struct BadFile {
  const char* name;
  void (*make)(const fs::path& file);
  const char* reason;
};

const BadFile kBadFiles[] = {
    {"GarbageWithItsWal",
     [](const fs::path& f) {
       WriteAll(f, "this is not a database, just some bytes that happen to sit here");
       WriteAll(fs::path(f.string() + "-wal"), "stale log");
     },
     "file is not a database"},
    {"ForeignSchema",
     [](const fs::path& f) {
       ExecOn(f, "CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('a')");
     },
     "not a save file of this game (tables: people)"},
    {"OurTableOtherColumns",
     [](const fs::path& f) { ExecOn(f, "CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)"); },
     "not a save file of this game (table kv has other columns)"},
    {"ADirectory", [](const fs::path& f) { fs::create_directory(f); },
     "unable to open database file"},
};

class SqliteBadFile : public SqliteStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteBadFile, IsMovedAsideAndStoreStartsEmpty) {
  GetParam().make(file);
  const bool hadWal = fs::exists(file.string() + "-wal");
  const std::string before = fs::is_regular_file(file) ? ReadAll(file) : "";

  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::StartedEmpty);
  EXPECT_FALSE(opened.store->Has("PCREDIT"));
  const fs::path aside = dir / ("save.db.damaged-" + std::string(kStamp));
  ASSERT_TRUE(fs::exists(aside));
  if (fs::is_regular_file(aside)) {
    EXPECT_EQ(ReadAll(aside), before);
  }
  if (hadWal) {
    EXPECT_EQ(ReadAll(aside.string() + "-wal"), "stale log");
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Save file " + file.string() + " is damaged or foreign (" +
                                GetParam().reason + "): moved aside to " + aside.string() +
                                "; starting empty (no backup)");

  opened.store->Set("PCREDIT", 5);
  opened.store.reset();
  OpenedStore reopened = Open();
  EXPECT_EQ(reopened.outcome, OpenOutcome::Opened);
  EXPECT_EQ(reopened.store->Get("PCREDIT", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, DamagedFileAndDamagedBackupStartEmptyAndKeepBoth) {
  WriteAll(file, "junk");
  WriteAll(dir / "save.db.bak", "older junk");
  clock.Advance(1);
  OpenedStore first = Open();
  EXPECT_EQ(first.outcome, OpenOutcome::StartedEmpty);
  EXPECT_NE(log.Lines().at(0).find("starting empty (the backup is not usable either (file is not "
                                   "a database))"),
            std::string::npos)
      << log.Lines()[0];
  first.store.reset();
  EXPECT_EQ(ReadAll(dir / "save.db.damaged-20231114-221321"), "junk");

  // A second damage in the same second gets its own name; nothing is overwritten.
  WriteAll(file, "more junk");
  WriteAll(dir / "save.db.damaged-20231114-221320", "placeholder");
  clock.Advance(-1);
  EXPECT_EQ(Open().outcome, OpenOutcome::RestoredFromBackup);  // from the backup the close took
  EXPECT_EQ(ReadAll(dir / "save.db.damaged-20231114-221320"), "placeholder");
  EXPECT_EQ(ReadAll(dir / "save.db.damaged-20231114-221320-2"), "more junk");
}

TEST_F(SqliteStore, UncreatableFileFallsBackToMemory) {
  WriteAll(dir / "plain-file", "x");
  file = dir / "plain-file" / "save.db";
  OpenedStore opened = Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::InMemory);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Save file " + file.string() +
                                " cannot be created (unable to open database file): keeping this "
                                "session's progress in memory only, nothing will be saved");
  opened.store->Set("PCREDIT", -1);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), -1);
  EXPECT_FALSE(OpenOutcomeNotice(OpenOutcome::InMemory).empty());
  EXPECT_TRUE(OpenOutcomeNotice(OpenOutcome::Opened).empty());
}

TEST_F(SqliteStore, FileIsInWalModeWithOneTable) {
  OpenedStore opened = Open();
  opened.store->Set("a", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"save.db", "save.db-shm", "save.db-wal"}));
  opened.store.reset();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"save.db", "save.db.bak"}));
}

}  // namespace
}  // namespace fr
