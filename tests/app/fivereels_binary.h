#pragma once

// Runs the built fivereels binary of the same build, with HOME and XDG_DATA_HOME pointing at an
// empty folder of the run's own: a command that missed its --data-dir can never reach the real
// save of whoever runs the tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fr::test {

namespace fs = std::filesystem;

// <build>/tests/<folder>/<this> -> <build>/src/app/fivereels.
inline fs::path Binary() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path().parent_path() / "src" / "app" / "fivereels";
}

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh folder, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "fivereels-cli-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Ran {
  int status = -1;  // the exit status; -1 when ended by a signal
  std::string out;
  std::string err;
};

// In a child just forked: the home folders of the run, then the binary. Never returns.
[[noreturn]] inline void ExecFivereels(const fs::path& home, std::vector<std::string> args) {
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::string program = Binary().string();
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

inline Ran RunFivereels(std::vector<std::string> args) {
  TempDir dir;
  const fs::path out = dir.path() / "out", err = dir.path() / "err";
  fs::create_directory(dir.path() / "home");
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    ExecFivereels(dir.path() / "home", std::move(args));
  }
  Ran r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// A run in the background: its stdout comes through a pipe, its stderr is dropped.
class Started {
 public:
  explicit Started(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    fs::create_directory(home_.path() / "home");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      ExecFivereels(home_.path() / "home", std::move(args));
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~Started() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  // Reads stdout until it holds `lines` lines (or ends); all of it so far.
  const std::string& ReadLines(size_t lines) {
    char buf[4096];
    while (static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) < lines) {
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) break;
      text_.append(buf, static_cast<size_t>(n));
    }
    return text_;
  }
  // Reads stdout to its end and waits for the exit: the status, -1 when ended by a signal.
  int Finish() {
    ReadLines(SIZE_MAX);
    return Wait();
  }
  void Kill() { kill(pid_, SIGKILL); }
  const std::string& Text() const { return text_; }

 private:
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir home_;
  pid_t pid_ = -1;
  int out_ = -1;
  bool waited_ = false;
  std::string text_;
};

}  // namespace fr::test
