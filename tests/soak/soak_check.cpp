// soak_check --machine ID --seed S --printed N --save DIR
//
// Checks the save that a killed `fivereels autoplay --machine ID --seed S` left in DIR after it
// had printed N hand lines: the file passes SQLite's integrity check and the save's own checks
// (checksum, values the game can load), and it holds, key for key, what a rerun of the same
// autoplay holds after hand N, after hand N + 1, or after one of the picks of hand N + 1's
// bonus. The rerun plays the same steps in this process on a store that keeps a copy of its
// values at every commit. Prints one line saying which state it found; exit status 1 when none.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/machine_catalog.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sqlite_key_value_store.h"
#include "shell/dont_destroy.h"

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t, std::less<>>;

namespace {

// A store in memory that keeps its values as they stand after every commit.
class RecordingStore final : public fr::KeyValueStore {
 public:
  bool Has(std::string_view key) override { return values.find(key) != values.end(); }
  int32_t Get(std::string_view key, int32_t fallback) override {
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  void Set(std::string_view key, int32_t value) override {
    values.insert_or_assign(std::string(key), value);
    if (!InBatch()) Retry();
  }
  Values values;
  std::vector<Values> commits;

 protected:
  bool CommitTransaction() override {
    if (commits.empty() || commits.back() != values) commits.push_back(values);
    return true;
  }
};

struct Found {
  std::string what;
  Values values;
};

int Fail(const std::string& line) {
  std::cout << "FAIL " << line << "\n";
  return 1;
}

std::string Arg(int argc, char** argv, const std::string& name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == name) return argv[i + 1];
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string machine = Arg(argc, argv, "--machine");
  const std::string seedText = Arg(argc, argv, "--seed");
  const std::string printedText = Arg(argc, argv, "--printed");
  const fs::path dir = Arg(argc, argv, "--save");
  if (machine.empty() || seedText.empty() || printedText.empty() || dir.empty()) {
    std::cerr << "usage: soak_check --machine ID --seed S --printed N --save DIR\n";
    return 2;
  }
  const uint64_t seed = std::stoull(seedText);
  const int64_t printed = std::stoll(printedText);

  // The killed save, read from a copy with the save store's own checks.
  Values saved;
  const fs::path file = dir / "save.db";
  std::error_code ec;
  const fs::path scratch = fs::temp_directory_path() / ("soak-check-" + std::to_string(getpid()));
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch);
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("save.db", 0) == 0) fs::copy(entry.path(), scratch / name);
  }
  const bool exists = fs::exists(file);
  if (exists) {
    sqlite3* db = nullptr;
    std::string verdict = "(could not open)";
    if (sqlite3_open((scratch / "save.db").c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* check = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
          sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      sqlite3_finalize(check);
    }
    sqlite3_close(db);
    if (verdict != "ok") return Fail("integrity check: " + verdict);
    fr::CapturingLog log;
    fr::FakeClock clock;
    fr::SaveStoreOptions options;
    options.validate = fr::DontDestroy::CheckSavedValues;
    fr::OpenedStore opened =
        fr::SqliteKeyValueStore::Open(scratch / "save.db", log, clock, options);
    if (opened.outcome != fr::OpenOutcome::Opened) {
      return Fail("the save did not open sound: " + opened.error +
                  (log.Lines().empty() ? "" : log.Lines().front()));
    }
    if (!log.Lines().empty()) return Fail("opening the save said: " + log.Lines().front());
    // Every key: the store reads them all in; the file's rows are the ones to compare.
    sqlite3* rows = nullptr;
    sqlite3_open((scratch / "save.db").c_str(), &rows);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(rows, "SELECT key, value FROM kv", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
      if (key != fr::SqliteKeyValueStore::CHECKSUM_KEY)
        saved.emplace(key, static_cast<int32_t>(sqlite3_column_int64(all, 1)));
    }
    sqlite3_finalize(all);
    sqlite3_close(rows);
    opened.store.reset();
  }
  fs::remove_all(scratch, ec);

  // The rerun: autoplay's own steps, one machine and wallet on a recording store.
  RecordingStore store;
  fr::NullLog log;
  fr::FakeClock clock;
  fr::Random random(seed);
  fr::SlotCredit wallet(store, clock, log);
  wallet.Init();
  std::unique_ptr<fr::SlotMachine> slot = fr::MakeSlotMachine(machine, wallet, random, store, log);
  if (!slot) return Fail("machine " + machine + " could not be set up");
  std::vector<Found> allowed;
  if (printed == 0) allowed.push_back({"before hand 1", {}});
  for (int64_t hand = 1; hand <= printed + 1; ++hand) {
    if (wallet.credit < slot->GetPrice()) break;
    const size_t before = store.commits.size();
    if (fr::AutoplayHand(*slot) != fr::AutoHand::Saved) break;
    if (hand < printed) continue;
    if (hand == printed) {
      allowed.push_back({"after hand " + std::to_string(hand), store.commits.back()});
      continue;
    }
    for (size_t c = before; c < store.commits.size(); ++c) {
      const bool last = c + 1 == store.commits.size();
      allowed.push_back({last ? "after hand " + std::to_string(hand)
                              : "inside hand " + std::to_string(hand) + " after " +
                                    std::to_string(c - before) + " pick(s)",
                         store.commits[c]});
    }
  }
  for (const Found& f : allowed) {
    if (f.values == saved) {
      std::cout << "ok " << f.what << "\n";
      return 0;
    }
  }
  std::string diff;
  if (!allowed.empty()) {
    const Values& want = allowed.front().values;
    for (const auto& [key, value] : saved) {
      const auto it = want.find(key);
      if (it == want.end() || it->second != value)
        diff += " " + key + "=" + std::to_string(value) + "(" +
                (it == want.end() ? std::string("none") : std::to_string(it->second)) + ")";
    }
  }
  return Fail("the save matches no state of the rerun after " + std::to_string(printed) +
              " printed hands; against the first:" + diff);
}
