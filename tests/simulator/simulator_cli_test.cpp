// Runs the built fivereels binary: the simulator's and autoplay's command lines, and a save that
// survives a kill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../app/fivereels_binary.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_key_value_store.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

using test::Binary;
using test::Lines;
using test::Ran;
using test::RunFivereels;
using test::TempDir;

class FivereelsBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "fivereels is not built at " << Binary();
  }
};

// The checks themselves are tested on ParseSimulatorArgs; these show that the commands use them.
TEST_F(FivereelsBinary, BadFlagsGiveOneLineNamingTheFlagAndStatus2) {
  struct Case {
    std::vector<std::string> args;
    std::string flag;
  };
  const std::vector<Case> cases = {
      {{"simulate", "--machine", "G09"}, "--machine"},
      {{"simulate"}, "--machine"},
      {{"simulate", "--machine", "G01", "--controller", "Game04Ctrl"}, "--controller"},
      {{"simulate", "--machine", "G01", "--hands", "-5"}, "--hands"},
      {{"simulate", "--machine", "G01", "--hands=-5"}, "--hands"},
      {{"simulate", "--machine", "G01", "--hands", "2", "--threads", "3"}, "--threads"},
      {{"simulate", "--machine", "G01", "--turbo"}, "--turbo"},
      {{"autoplay", "--machine", "G01", "--hands", "0"}, "--hands"},
      {{"autoplay", "--machine", "G01"}, "--hands"},
      {{"autoplay", "--machine", "X", "--hands", "3"}, "--machine"},
      // An empty value is never "not given": an unset variable in a script must not reach the
      // player's real save.
      {{"autoplay", "--machine", "G01", "--hands", ""}, "--hands"},
      {{"autoplay", "--machine", "G01", "--hands", "3", "--seed", ""}, "--seed"},
      {{"--data-dir", "", "autoplay", "--machine", "G01", "--hands", "3"}, "--data-dir"},
      {{"autoplay", "--machine", "G01", "--hands", "3", "--data-dir="}, "--data-dir"},
      {{"play", "--data-dir", ""}, "--data-dir"},
      {{"simulate", "--machine", ""}, "--machine"},
      {{"simulate", "--machine", "G01", "--threads", ""}, "--threads"},
      {{"screenshot", "--scene", "MainMenu", "--out", ""}, "--out"},
      // Numbers in plain digits only, and a line break gives one line still.
      {{"screenshot", "--scene", "MainMenu", "--out", "x.png", "--frames", "0x10"}, "--frames"},
      {{"screenshot", "--scene", "MainMenu", "--out", "x.png", "--frames", "+5"}, "--frames"},
      {{"screenshot", "--scene", "MainMenu", "--out", "x.png", "--frames", "  5"}, "--frames"},
      {{"autoplay", "--machine", "G01", "--hands", "3\n4"}, "--hands"},
      {{"simulate", "--machine", "G0\n1"}, "--machine"},
      {{"autoplay", "--machine", "G01", "--hands", "3", "--data-dir", "a\nb"}, "--data-dir"},
  };
  for (const auto& c : cases) {
    const Ran r = RunFivereels(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown << r.err;
    EXPECT_NE(r.err.find(c.flag), std::string::npos) << shown << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
  }
}

TEST_F(FivereelsBinary, SimulateIsRepeatableAndSavesNothing) {
  TempDir data;
  const std::vector<std::string> base = {"--data-dir", data.path().string(),
                                         "simulate",   "--machine",
                                         "G01",        "--hands",
                                         "100000",     "--seed",
                                         "9"};
  const Ran one = RunFivereels(base);
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out.rfind("SIMULATOR. Wait 100000 hands on bet 10\n100000 5000000 ", 0), 0u)
      << one.out;
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 3) << one.out;
  EXPECT_EQ(one.out.substr(one.out.size() - 6), "\nEND.\n");
  EXPECT_EQ(RunFivereels(base).out, one.out);

  std::vector<std::string> split = base;
  split.insert(split.end(), {"--threads", "3"});
  const Ran three = RunFivereels(split);
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_EQ(RunFivereels(split).out, three.out);
  EXPECT_NE(three.out, one.out);
  // The shares' lines add up to the line at 100000 hands of the whole run.
  EXPECT_EQ(three.out.rfind("SIMULATOR. Wait 100000 hands on bet 10\n100000 5000000 ", 0), 0u)
      << three.out;
  EXPECT_EQ(three.out.substr(three.out.size() - 6), "\nEND.\n");

  std::vector<std::string> json = base;
  json.push_back("--json");
  const Ran summary = RunFivereels(json);
  ASSERT_EQ(summary.status, 0) << summary.err;
  const auto j = nlohmann::json::parse(summary.out);
  EXPECT_EQ(j["hands"], 100000);
  EXPECT_EQ(j["creditIn"], 5'000'000);
  // The report's last line carries the same credit out.
  EXPECT_NE(one.out.find("\n100000 5000000 " + std::to_string(j["creditOut"].get<int64_t>())),
            std::string::npos);
  EXPECT_GT(j["rtpCi95"].get<double>(), 0.0);
  EXPECT_NEAR(
      j["payoutShare"]["lines"].get<double>() + j["payoutShare"]["jackpot"][0].get<double>(), 1.0,
      1e-12);

  EXPECT_TRUE(fs::is_empty(data.path()));
}

int32_t SavedCredit(const fs::path& dataDir) {
  NullLog log;
  SystemClock clock;
  OpenedStore opened = SqliteKeyValueStore::Open(dataDir / "save.db", log, clock);
  EXPECT_EQ(opened.outcome, OpenOutcome::Opened);
  return opened.store->Get("PCREDIT", -1);
}

// Kills autoplay with SIGKILL after it printed `after` lines and returns every line it printed.
std::vector<std::string> KilledAutoplay(const fs::path& dataDir, const std::string& seed,
                                        size_t after) {
  test::Started run({"--data-dir", dataDir.string(), "autoplay", "--machine", "G01", "--hands",
                     "1000000", "--seed", seed});
  run.ReadLines(after);
  run.Kill();
  EXPECT_EQ(run.Finish(), -1) << "autoplay ended by itself";
  return Lines(run.Text());
}

TEST_F(FivereelsBinary, AutoplayKilledMidRunKeepsTheLastPrintedBalance) {
  // The classic machine has no bonus, so a hand is one save: after the kill the store holds the
  // balance of the last printed hand, or of the one hand after it whose line was not printed yet.
  for (const auto& [seed, after] :
       std::vector<std::pair<std::string, size_t>>{{"1", 40}, {"2", 150}, {"3", 400}}) {
    TempDir killed;
    const std::vector<std::string> printed = KilledAutoplay(killed.path(), seed, after);
    ASSERT_GE(printed.size(), after) << seed;
    const size_t n = printed.size();

    // The same seed on a fresh save, to completion: the same hands, and the one after.
    TempDir replay;
    const Ran full = RunFivereels({"--data-dir", replay.path().string(), "autoplay", "--machine",
                                   "G01", "--hands", std::to_string(n + 1), "--seed", seed});
    ASSERT_EQ(full.status, 0) << full.err;
    const std::vector<std::string> all = Lines(full.out);
    ASSERT_EQ(all.size(), n + 1);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(printed[i], all[i]) << seed;

    const auto balance = [](const std::string& line) {
      return std::stoll(line.substr(line.rfind(' ') + 1));
    };
    const int64_t saved = static_cast<uint32_t>(SavedCredit(killed.path()));
    EXPECT_TRUE(saved == balance(all[n - 1]) || saved == balance(all[n]))
        << "saved " << saved << ", last printed " << all[n - 1] << ", next " << all[n];
  }
}

TEST_F(FivereelsBinary, AutoplayStopsWhenTheBalanceCannotPay) {
  TempDir data;
  {
    NullLog log;
    SystemClock clock;
    OpenedStore opened = SqliteKeyValueStore::Open(data.path() / "save.db", log, clock);
    opened.store->Set("PCREDIT", 12);  // two hands of 5 on the classic machine, if nothing wins
  }
  // --data-dir may also follow the command.
  const Ran r = RunFivereels({"autoplay", "--machine", "G01", "--hands", "100000", "--seed", "4",
                              "--data-dir", data.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot pay the next hand"), std::string::npos) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  const std::string last = lines.back();
  const int64_t left = std::stoll(last.substr(last.rfind(' ') + 1));
  EXPECT_LT(left, 5);
  EXPECT_EQ(static_cast<uint32_t>(SavedCredit(data.path())), left);
  EXPECT_EQ(last.rfind("hand " + std::to_string(lines.size()) + " credit ", 0), 0u);
}

}  // namespace
}  // namespace fr
