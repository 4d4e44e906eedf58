// Runs the built fivereels binary's window without a screen (SDL's offscreen video driver, asked
// for by name) to see what the terminal and the log file get.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fivereels_binary.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

using test::Binary;
using test::Lines;
using test::ReadAll;

class PlayCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "fivereels is not built at " << Binary();
    std::string pattern = (fs::temp_directory_path() / "fivereels-play-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  struct Ran {
    int status = -1;
    std::string err;
  };

  // Starts fivereels with the environment changed as given (an empty value unsets), and, when
  // `until` is set, ends it with SIGTERM (a window closed) once this run has written that text
  // to the log file.
  Ran Run(std::vector<std::string> args, const std::map<std::string, std::string>& env,
          const std::string& until = {}) {
    const fs::path err = dir / "stderr";
    const size_t before = Count(ReadAll(LogFile()), until);
    std::string program = Binary().string();
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      for (const auto& [name, value] : env) {
        if (value.empty())
          unsetenv(name.c_str());
        else
          setenv(name.c_str(), value.c_str(), 1);
      }
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int o = open("/dev/null", O_WRONLY);
      dup2(o, STDOUT_FILENO);
      dup2(e, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (!until.empty()) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (Count(ReadAll(LogFile()), until) == before &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(err)};
  }

  static size_t Count(const std::string& text, const std::string& part) {
    if (part.empty()) return 0;
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  fs::path LogFile() const { return dir / "fivereels.log"; }

  fs::path dir;
};

// No screen, and a sound output that does not exist: SDL's own drivers are named, so the run
// is the same on any machine.
// Under the leak checker the graphics driver that SDL loads for its offscreen window, and
// unloads before the end, leaves caches that show up as leaks of unknown origin: the check of
// our own code is the unit tests', not this run's.
const std::map<std::string, std::string> kHeadlessWindow = {{"SDL_VIDEODRIVER", "offscreen"},
                                                            {"SDL_AUDIODRIVER", "no-such-driver"},
                                                            {"ASAN_OPTIONS", "detect_leaks=0"}};

TEST_F(PlayCli, TheDebugLogGoesToTheLogFileAndToStderrOnlyWhenVerbose) {
  const Ran quiet = Run({"--data-dir", dir.string()}, kHeadlessWindow, "AD: I1234");
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  // The one line the player needs: the game is silent.
  const auto lines = Lines(quiet.err);
  ASSERT_EQ(lines.size(), 1u) << quiet.err;
  EXPECT_EQ(lines[0].rfind("fivereels: Sound off: ", 0), 0u) << lines[0];
  const std::string logged = ReadAll(LogFile());
  EXPECT_NE(logged.find("AD: I1234"), std::string::npos) << logged;
  EXPECT_NE(logged.find("Sound off: "), std::string::npos) << logged;

  const Ran verbose =
      Run({"play", "--verbose", "--data-dir", dir.string()}, kHeadlessWindow, "AD: I1234");
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("AD: I1234"), std::string::npos) << verbose.err;
  // Said once, by the log, not again by the command.
  const auto verboseLines = Lines(verbose.err);
  EXPECT_EQ(std::count_if(verboseLines.begin(), verboseLines.end(),
                          [](const std::string& l) { return l.find("Sound off") != l.npos; }),
            1)
      << verbose.err;
}

TEST_F(PlayCli, NoDisplayIsOneLine) {
  // A display that does not answer, and no runtime folder: SDL tries every driver, and the
  // display libraries would complain on their own.
  const Ran r = Run({"--data-dir", dir.string()}, {{"DISPLAY", ":65000"},
                                                   {"WAYLAND_DISPLAY", ""},
                                                   {"XDG_RUNTIME_DIR", ""},
                                                   {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(r.status, 1);
  const auto lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace fr
