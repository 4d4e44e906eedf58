#include "platform/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fr {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line as written, without the time in front ("2024-05-01 12:00:00 ").
std::string Message(const std::string& line) {
  return line.size() > 20 ? line.substr(20) : "";
}

class FileLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fr-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / std::string(FileLog::kFileName);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  fs::path file;
};

TEST_F(FileLogTest, AppendsStampedLinesAcrossRuns) {
  {
    FileLog log(file);
    ASSERT_TRUE(log.Ok());
    log.Write("AD: I1234");
    // Flushed at once: a crash right after the line keeps it.
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Message(lines[0]), "AD: I1234");
    EXPECT_EQ(lines[0][4], '-');
    EXPECT_EQ(lines[0][13], ':');
  }
  {
    FileLog again(file);
    again.Write("Rewarded True");
  }
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Message(lines[0]), "AD: I1234");
  EXPECT_EQ(Message(lines[1]), "Rewarded True");
}

TEST_F(FileLogTest, StaysUnderItsCapAndKeepsOneOlderFile) {
  constexpr std::uintmax_t kCap = 2000;
  {
    FileLog log(file, kCap);
    for (int i = 0; i < 500; ++i) log.Write("line " + std::to_string(i));
    // A line far longer than the cap is cut, not allowed to fill the file alone.
    log.Write(std::string(10000, 'x'));
    log.Write("last");
  }
  ASSERT_TRUE(fs::exists(file));
  ASSERT_TRUE(fs::exists(dir / "fivereels.log.1"));
  EXPECT_FALSE(fs::exists(dir / "fivereels.log.2"));
  EXPECT_LE(fs::file_size(file), kCap);
  EXPECT_LE(fs::file_size(dir / "fivereels.log.1"), kCap);

  const auto newer = ReadLines(file);
  const auto older = ReadLines(dir / "fivereels.log.1");
  ASSERT_FALSE(newer.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(Message(newer.back()), "last");
  // The two files hold the latest lines without a gap: the older file ends where the newer
  // begins, and the first lines are gone.
  std::vector<std::string> all;
  for (const auto& l : older) all.push_back(Message(l));
  for (const auto& l : newer) all.push_back(Message(l));
  EXPECT_NE(all.front(), "line 0");
  int expected = std::stoi(all.front().substr(5));
  for (const auto& m : all) {
    if (m.rfind("line ", 0) != 0) break;
    EXPECT_EQ(m, "line " + std::to_string(expected++));
  }
  EXPECT_EQ(expected, 500);

  // A new run goes on appending to the newer file, still within the cap.
  {
    FileLog log(file, kCap);
    for (int i = 0; i < 100; ++i) log.Write("again " + std::to_string(i));
  }
  EXPECT_LE(fs::file_size(file), kCap);
  EXPECT_EQ(Message(ReadLines(file).back()), "again 99");
}

TEST_F(FileLogTest, AFileThatCannotBeOpenedDropsLinesQuietly) {
  FileLog log(dir / "no-such-folder" / "fivereels.log");
  EXPECT_FALSE(log.Ok());
  log.Write("dropped");
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

TEST(TeeLog, PassesEachLineToBothLogs) {
  CapturingLog a, b;
  TeeLog both(a, &b);
  both.Write("one");
  TeeLog alone(a, nullptr);
  alone.Write("two");
  EXPECT_EQ(a.Lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(b.Lines(), std::vector<std::string>{"one"});
  NullLog none;
  EXPECT_FALSE(TeeLog(none, nullptr).Enabled());
  EXPECT_TRUE(TeeLog(none, &a).Enabled());
}

}  // namespace
}  // namespace fr
