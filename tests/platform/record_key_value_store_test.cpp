/*
 * Tests a key-value store that keeps the whole save as one text record. Rig supplies in-memory
 * storage, a capturing log and a fake clock, and lets a test plant or read the save and its copies
 * by name suffix. The tests take a save through first start, batches, damage and restore,
 * refreshed copies and failing storage. Counting the storage's writes shows when something was
 * stored and when nothing was.
 */
#include "platform/record_key_value_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace fr {
namespace {

// 1'700'000'000 is 2023-11-14 22:13:20 UTC.
constexpr std::string_view kStamp = "20231114-221320";
constexpr std::string_view kName = "fivereels.save";

// The storage outlives the stores opened on it, so calling Open twice on one Rig stands for a
// restart of the program.
struct Rig {
  MemoryRecordStorage storage;
  CapturingLog log;
  FakeClock clock{1'700'000'000};
  RecordStoreOptions options;

  OpenedRecordStore Open() {
    return RecordKeyValueStore::Open(storage, std::string(kName), log, clock, options);
  }
  // Asking for a missing record creates it empty, as a map's operator[] does; HasRecord tests for
  // one without adding it.
  std::string& Record(std::string_view suffix = "") {
    return storage.Records()[std::string(kName) + std::string(suffix)];
  }
  bool HasRecord(std::string_view suffix) {
    return storage.Records().count(std::string(kName) + std::string(suffix)) > 0;
  }
};

TEST(RecordKeyValueStore, ValuesSurviveAReopenAndAFirstStartWritesNothingYet) {
  Rig rig;
  {
    OpenedRecordStore opened = rig.Open();
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.outcome, OpenOutcome::Created);
    EXPECT_EQ(rig.storage.writes, 0);
    opened.store->Set("PCREDIT", 1000);
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // before the minus sign applies.
    opened.store->Set("NEG", -2147483647 - 1);
    EXPECT_EQ(rig.storage.writes, 2);  // outside a batch every Set is saved at once
  }
  OpenedRecordStore again = rig.Open();
  ASSERT_TRUE(again.store);
  EXPECT_EQ(again.outcome, OpenOutcome::Opened);
  EXPECT_EQ(again.store->Get("PCREDIT", 0), 1000);
  EXPECT_EQ(again.store->Get("NEG", 0), -2147483647 - 1);
  EXPECT_FALSE(again.store->Has("OTHER"));
  // NEG comes first although PCREDIT was set first: the lines are in key order. The last 17
  // characters are taken from the record itself, so this checks the layout and not the value of
  // the sum.
  EXPECT_EQ(rig.Record(), "fivereels save 1\nNEG -2147483648\nPCREDIT 1000\nsum " +
                              rig.Record().substr(rig.Record().size() - 17));
}

TEST(RecordKeyValueStore, ABatchIsOneWriteOfTheWholeSave) {
  Rig rig;
  OpenedRecordStore opened = rig.Open();
  KeyValueStore& store = *opened.store;
  {
    Batch hand(store);
    store.Set("PCREDIT", 990);
    {
      Batch inner(store);
      store.Set("JACKPOT", 5000);
    }
    store.Set("PCREDIT", 1090);
    // The inner batch has already ended here; a write at that point would split the outer one.
    EXPECT_EQ(rig.storage.writes, 0);
  }
  EXPECT_EQ(rig.storage.writes, 1);
  std::string why;
  const auto saved = RecordKeyValueStore::Parse(rig.Record(), why);
  ASSERT_TRUE(saved) << why;
  EXPECT_EQ(saved->at("PCREDIT"), 1090);
  EXPECT_EQ(saved->at("JACKPOT"), 5000);
  {
    Batch unchanged(store);
    store.Set("PCREDIT", 1090);
  }
  EXPECT_EQ(rig.storage.writes, 1);  // nothing changed, nothing written
}

TEST(RecordKeyValueStore, ADamagedSaveIsKeptAsideAndTheLastGoodCopyRestored) {
  const std::string good = RecordKeyValueStore::Format({{"PCREDIT", 700}});
  std::string flipped = good;
  // Makes 700 into 800 while the sum line stays as it was for 700.
  flipped[good.find("700")] = '8';
  const std::string header = "fivereels save 1\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // 2147483648 is one above the largest 32-bit value. The last case differs from the rest: Format
  // gives it a matching sum, so it is refused by the validate callback alone.
  const std::vector<Case> cases = {
      {"garbage", "\x01\x02not a save"},
      {"empty", ""},
      {"another game's", "othergame 1\nPCREDIT 700\n"},
      {"a changed value", flipped},
      {"a cut-off save", good.substr(0, good.size() - 5)},
      {"a line that is no value", RecordKeyValueStore::Format({}).insert(header.size(), "x\n")},
      {"a value out of 32 bits",
       RecordKeyValueStore::Format({}).insert(header.size(), "A 2147483648\n")},
      {"a key twice", RecordKeyValueStore::Format({}).insert(header.size(), "A 1\nA 2\n")},
      {"a refused value", RecordKeyValueStore::Format({{"PCREDIT", -5}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    // An empty string accepts the values; any other text refuses them and gives the reason.
    rig.options.validate = [](KeyValueStore& v) {
      return v.Get("PCREDIT", 0) < 0 ? std::string("credit below zero") : std::string();
    };
    rig.Record() = c.text;
    rig.Record(".bak") = RecordKeyValueStore::Format({{"PCREDIT", 500}});
    OpenedRecordStore opened = rig.Open();
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
    EXPECT_EQ(opened.store->Get("PCREDIT", 0), 500);
    // The refused text must survive unchanged under a name stamped with the fake clock's time.
    EXPECT_EQ(rig.Record(".damaged-" + std::string(kStamp)), c.text);
    // The restored save is the save from now on.
    std::string why;
    EXPECT_TRUE(RecordKeyValueStore::Parse(rig.Record(), why)) << why;
  }
}

TEST(RecordKeyValueStore, WithoutAGoodCopyADamagedSaveStartsEmptyAndSecondDamageGetsItsOwnName) {
  Rig rig;
  rig.Record() = "junk 1";
  rig.Record(".bak") = "junk bak";
  // A sound save with extra text behind it counts as damaged too, so neither the save nor either
  // copy can be used.
  rig.Record(".bak.old") = RecordKeyValueStore::Format({{"PCREDIT", 300}}) + "trailing";
  EXPECT_EQ(rig.Open().outcome, OpenOutcome::StartedEmpty);
  rig.Record() = "junk 2";
  // The clock has not moved, so this damaged save would get the same stamp as the first; the
  // suffix -2 keeps the first one from being overwritten.
  OpenedRecordStore second = rig.Open();
  EXPECT_EQ(second.outcome, OpenOutcome::StartedEmpty);
  EXPECT_FALSE(second.store->Has("PCREDIT"));
  EXPECT_EQ(rig.Record(".damaged-" + std::string(kStamp)), "junk 1");
  EXPECT_EQ(rig.Record(".damaged-" + std::string(kStamp) + "-2"), "junk 2");
  EXPECT_EQ(rig.Record(".bak"), "junk bak");  // copies are read, never overwritten by a restore
}

TEST(RecordKeyValueStore, AVanishedSaveComesBackFromTheOlderCopy) {
  Rig rig;
  rig.Record(".bak.old") = RecordKeyValueStore::Format({{"PCREDIT", 300}});
  // With the save and .bak both absent, the older copy alone must keep this from being taken for a
  // first start.
  OpenedRecordStore opened = rig.Open();
  EXPECT_EQ(opened.outcome, OpenOutcome::RestoredFromBackup);
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 300);
}

TEST(RecordKeyValueStore, CopiesAreRefreshedOnlyFromASaveLoadedSound) {
  Rig rig;
  {
    OpenedRecordStore first = rig.Open();  // a first start: nothing loaded, nothing to copy
    first.store->Set("PCREDIT", 100);
    first.store->RefreshBackup();
    EXPECT_FALSE(rig.HasRecord(".bak"));
  }
  {
    OpenedRecordStore loaded = rig.Open();
    loaded.store->RefreshBackup();  // no copy yet: one is made
    EXPECT_EQ(rig.Record(".bak"), rig.Record());
    loaded.store->Set("PCREDIT", 200);
  }  // a clean close refreshes the copy and keeps the one before
  std::string why;
  // The refresh above copied 100; the close after the new value made 200 the copy and moved 100 to
  // .bak.old.
  EXPECT_EQ(RecordKeyValueStore::Parse(rig.Record(".bak"), why)->at("PCREDIT"), 200);
  EXPECT_EQ(RecordKeyValueStore::Parse(rig.Record(".bak.old"), why)->at("PCREDIT"), 100);
  const int64_t writes = rig.storage.writes;
  {
    // Both the explicit refresh and the one on closing find the copy up to date, so the write
    // count must not move.
    OpenedRecordStore unchanged = rig.Open();
    unchanged.store->RefreshBackup();
  }
  EXPECT_EQ(rig.storage.writes, writes);
}

TEST(RecordKeyValueStore, AFailedWriteKeepsTheValuesForTheNextOne) {
  Rig rig;
  OpenedRecordStore opened = rig.Open();
  opened.store->Set("PCREDIT", 100);
  rig.storage.failWrites = true;
  opened.store->Set("PCREDIT", 90);
  opened.store->Set("PCREDIT", 80);
  EXPECT_TRUE(opened.store->CommitFailing());
  EXPECT_EQ(opened.store->Get("PCREDIT", 0), 80);
  opened.store->RefreshBackup();  // never a copy of values the save does not hold
  EXPECT_FALSE(rig.HasRecord(".bak"));
  rig.storage.failWrites = false;
  // Setting another key writes the whole save, so the 80 that failed earlier goes out with it.
  opened.store->Set("JACKPOT", 1);
  EXPECT_FALSE(opened.store->CommitFailing());
  std::string why;
  EXPECT_EQ(RecordKeyValueStore::Parse(rig.Record(), why)->at("PCREDIT"), 80);
  // Two Sets failed in a row, yet one log line is expected for the whole run of failures.
  int failures = 0;
  for (const auto& line : rig.log.Lines())
    failures += line.find("could not be written") != line.npos;
  EXPECT_EQ(failures, 1);
}

TEST(RecordKeyValueStore, AStorageThatCannotBeReadGivesNoStoreAndChangesNothing) {
  Rig rig;
  rig.Record() = "junk";
  // A read error says nothing about the content, so even this junk must not be moved aside or
  // replaced.
  rig.storage.failReads = true;
  OpenedRecordStore opened = rig.Open();
  EXPECT_FALSE(opened.store);
  EXPECT_EQ(opened.outcome, OpenOutcome::Unavailable);
  EXPECT_NE(opened.error.find("cannot be read"), std::string::npos);
  EXPECT_EQ(rig.storage.writes, 0);
}

TEST(RecordKeyValueStore, KeysThatCannotBeStoredAreRefused) {
  Rig rig;
  OpenedRecordStore opened = rig.Open();
  // The save is made of lines holding a key, a space and a value, so an empty key or one with a
  // space or line break could not be read back.
  for (const char* key : {"", "two words", "line\nbreak"}) opened.store->Set(key, 1);
  EXPECT_EQ(rig.storage.writes, 0);
  EXPECT_FALSE(opened.store->Has("two words"));
}

}  // namespace
}  // namespace fr
