// Scripted headless sessions: the same script and seed give the same record, in-process and
// through the built binary; faults of a script give one line and their exit status; the scene
// lists of play and the help.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "fivereels_binary.h"
#include "platform/headless/session_script.h"
#include "platform/log.h"
#include "shell/ads_ctrl.h"
#include "shell/art_provider.h"
#include "shell/resources.h"

namespace fr {
namespace {

namespace fs = std::filesystem;
using test::Binary;
using test::Ran;
using test::ReadAll;
using test::RunFivereels;
using test::TempDir;

// The stream is a temporary, so it is flushed and closed at the end of this statement: the file is
// complete before a binary that reads it is started. Earlier content is replaced.
void WriteAll(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Opens the menu, waits for the banner ad, opens the credit offers and goes back by key, then a
// machine by key and back by its exit button: texts, presses, keys, sounds, an ad, two scenes.
constexpr const char* kMenuScript =
    "wait 2\n"
    "tap main/moreCredit\n"
    "wait 0.5\n"
    "key Escape   # back to the main screen\n"
    "wait 0.5\n"
    "key 2\n"
    "wait 1\n"
    "shot {dir}/game.png\n"
    "key Escape\n"
    "wait 0.25\n";

// Puts the folder in place of every mark. Each search starts again at the front of the text, so
// the folder's own path must not contain "{dir}", or the loop would not end.
std::string WithDir(std::string text, const fs::path& dir) {
  const std::string mark = "{dir}";
  for (size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), dir.string());
  return text;
}

// A plain search that is not tied to line starts; callers end the part with "\n" where the match
// has to reach the end of a line.
bool HasLineWith(const std::string& record, const std::string& part) {
  return record.find(part) != std::string::npos;
}

// Both runs share this process, so state kept outside a session has to be put back between them
// and again afterwards, for the tests that follow.
TEST(HeadlessSession, InProcessTheSameScriptAndSeedGiveTheSameRecord) {
  Resources::SetProvider(std::make_unique<FlatArt>());
  TempDir dir;
  const SessionScript script = SessionScript::Parse(WithDir(kMenuScript, dir.path()), "menu.txt");
  ASSERT_TRUE(script.Ok()) << script.Error();
  // Plays the one parsed script in a new session and returns its record. The options hold a
  // pointer to the script, which therefore has to outlive each run.
  auto run = [&](const std::string& recordName) {
    AdsCtrl::ResetForTests();  // what a fresh process would start from
    app::HeadlessSessionOptions o;
    o.scene = "MainMenu";
    o.width = 480;
    o.height = 270;
    o.seed = 42;
    o.script = &script;
    o.record = (dir / recordName).string();
    CapturingLog log;
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadlessSession(o, log, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return ReadAll(dir / recordName);
  };
  const std::string first = run("first.txt");
  // Both runs use the same folder in the script, so a path cannot make the records differ; the
  // second run writes game.png over the first one's.
  EXPECT_EQ(first, run("second.txt"));
  AdsCtrl::ResetForTests();
  Resources::SetProvider(nullptr);

  EXPECT_TRUE(fs::exists(dir / "game.png"));
  // The parts may stand anywhere in the record. The waits before the last Escape add up to 2 + 0.5
  // + 0.5 + 1 = 4 seconds, and the menu is expected at 4.017, which is 1/60 second later, rounded
  // to three decimals.
  for (const char* part :
       {"0.000 scene MainMenu\n", "press MainMenu/main/moreCredit\n", "sound play ", "key Escape\n",
        "key 2\n", "scene GameEX\n", "text MainMenu/main/credit/amount = 10000\n",
        "text DontDestroyOnLoad/Ads/Banner/headline = Experimente a máquina ",
        "4.017 scene MainMenu\n", "shot "})
    EXPECT_TRUE(HasLineWith(first, part)) << part << " not in\n" << first;
  // Every line is stamped with the virtual time, in order.
  std::istringstream lines(first);
  double last = 0;
  for (std::string line; std::getline(lines, line);) {
    const double t = std::stod(line.substr(0, line.find(' ')));
    // Equal stamps are allowed, since several events can fall at the same moment.
    EXPECT_GE(t, last) << line;
    // In "4.017 scene" the point is at 1 and the first space at 5, so the distance of 4 means
    // exactly three digits between them.
    EXPECT_EQ(line.find('.'), line.find(' ') - 4) << line;  // three decimals
    last = t;
  }
}

// ----------------------------------------------------------------------------------- binary

class FivereelsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "fivereels is not built at " << Binary();
  }
  // googletest builds a new fixture for each test, so no test sees the files of another.
  TempDir dir;
};

TEST_F(FivereelsSession, TheSameScriptAndSeedGiveTheSameRecordByteForByte) {
  const fs::path script = dir / "menu.txt";
  WriteAll(script, WithDir(kMenuScript, dir.path()));
  // Every call of RunFivereels gets a new home folder, so nothing saved there by one run can
  // change the record of the next.
  auto run = [&](std::vector<std::string> how, const std::string& record) {
    std::vector<std::string> args{"screenshot", "--scene",  "MainMenu",
                                  "--size",     "480x270",  "--seed",
                                  "7",          "--record", (dir / record).string()};
    args.insert(args.end(), how.begin(), how.end());
    const Ran r = RunFivereels(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("wrote " + (dir / record).string()), std::string::npos) << r.out;
    return ReadAll(dir / record);
  };
  const std::string first = run({"--script", script.string()}, "a.txt");
  // Guards the comparisons below: two empty or cut-off records would be equal as well.
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 40) << first;
  EXPECT_TRUE(HasLineWith(first, "scene GameEX\n")) << first;
  EXPECT_EQ(first, run({"--script", script.string()}, "b.txt"));
  // The same steps on the command line are the same session.
  std::string steps = WithDir(kMenuScript, dir.path());
  // Takes out the script's one remark, from the two spaces before its # up to, but not including,
  // the newline. With the newlines turned into semicolons next, no line end would be left to close
  // the remark, while the newline kept here still separates its step from the following one.
  steps.erase(steps.find("  #"), steps.find('\n', steps.find("  #")) - steps.find("  #"));
  std::replace(steps.begin(), steps.end(), '\n', ';');
  EXPECT_EQ(first, run({"--steps", steps}, "c.txt"));
}

TEST_F(FivereelsSession, AFaultIsOneLineWithItsExitStatus) {
  struct Case {
    std::string script;  // written to s.txt; "" for no script file at all
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const std::string s = (dir / "s.txt").string();
  const std::string rec = (dir / "r.txt").string();
  const std::vector<Case> cases = {
      {"wait 1\nspin 3\n", {"--script", s}, 2, s + " line 2: unknown step \"spin\""},
      {"wait 1.2.3\n", {"--script", s}, 2, s + " line 1: bad number in wait"},
      {"", {"--script", (dir / "missing.txt").string()}, 2, "cannot read the script"},
      {"",
       {"--steps", "wait 1; tap nowhere/at/all"},
       2,
       "--steps step 2: no node \"nowhere/at/all\""},
      {"", {"--steps", "wait 0.1", "--frames", "3"}, 2, "--frames"},
      {"", {"--steps", "wait 0.1", "--seed", "-4"}, 2, "--seed"},
      {"", {}, 2, "--out"},
      {"shot /nonexistent-folder/x.png\n",
       {"--script", s},
       1,
       s + " line 1: could not write the picture \"/nonexistent-folder/x.png\""},
      {"",
       {"--steps", "wait 0", "--record", "/nonexistent-folder/r.txt"},
       1,
       "could not write the record /nonexistent-folder/r.txt"},
  };
  for (const Case& c : cases) {
    if (!c.script.empty()) WriteAll(s, c.script);
    // The options every case shares; a case with no arguments of its own therefore lacks both a
    // script and an output, and the message has to name --out.
    std::vector<std::string> args{"screenshot", "--scene", "MainMenu", "--size", "160x90"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ran r = RunFivereels(args);
    EXPECT_EQ(r.status, c.status) << c.says << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // One line of our own; the game's log lines may stand before it.
    std::istringstream lines(r.err);
    int ours = 0;
    // rfind with position 0 can match only at the start of the line, so this counts the lines that
    // begin with the prefix.
    for (std::string line; std::getline(lines, line);) ours += line.rfind("fivereels: ", 0) == 0;
    EXPECT_EQ(ours, 1) << r.err;
    // Keeps one case's script from being there for the next; for a case that wrote none, remove
    // just returns false.
    fs::remove(s);
  }
}

TEST_F(FivereelsSession, PlayAndTheHelpsListTheScenes) {
  const Ran unknown = RunFivereels({"play", "--scene", "GameNope"});
  EXPECT_EQ(unknown.status, 2);
  // Counting newlines also shows that the message is ended by one and that nothing else went to
  // stderr.
  EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
  EXPECT_NE(unknown.err.find("unknown scene \"GameNope\"; known scenes: "), std::string::npos);
  // Only the first element names its type: the list's element type is deduced from it, and the
  // plain braces after it are converted to that type.
  for (const std::vector<std::string>& help :
       {std::vector<std::string>{"--help"}, {"play", "--help"}, {"screenshot", "--help"}}) {
    const Ran r = RunFivereels(help);
    EXPECT_EQ(r.status, 0) << help.front();
    for (const char* scene : {"MainMenu", "GameClassic", "GameEX", "GameSinuca", "GameTurfe"})
      EXPECT_NE(r.out.find(scene), std::string::npos) << scene << " in " << help.front();
  }
  EXPECT_NE(RunFivereels({"screenshot", "--help"}).out.find("--record FILE writes the session"),
            std::string::npos);
}

}  // namespace
}  // namespace fr
