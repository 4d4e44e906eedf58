#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

// The debug log: one line at a time. Hot paths ask Enabled() before formatting a line.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(std::string_view line) = 0;
  virtual bool Enabled() const { return true; }
};

// Writes each line to stderr.
class StderrLog final : public Log {
 public:
  void Write(std::string_view line) override;
};

// Drops every line; Enabled() is false so nothing is even formatted.
class NullLog final : public Log {
 public:
  void Write(std::string_view) override {}
  bool Enabled() const override { return false; }
};

// Keeps every line, for tests.
class CapturingLog final : public Log {
 public:
  void Write(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// Appends each line to a file, with the local time in front, and keeps the file small: a line
// that would take it past maxBytes first moves it to "<file>.1" (replacing the older copy there)
// and starts a new one. So the log never holds much more than twice maxBytes on disk, and the
// latest lines are always in the file itself. Each line is flushed as it is written, so a crash
// loses nothing written before it.
//
// A file that cannot be opened (or reopened after a move) makes the log quietly drop lines: the
// log is a diagnostic and never stops the game. Ok() tells.
class FileLog final : public Log {
 public:
  static constexpr std::string_view kFileName = "fivereels.log";
  static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

  explicit FileLog(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  void Write(std::string_view line) override;
  bool Ok() const { return file_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }
  // Where the older lines go.
  std::filesystem::path OlderPath() const;

 private:
  void Open();
  void Rotate();

  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
};

// Passes each line on to two logs (the second may be null): the log file and, with --verbose,
// stderr.
class TeeLog final : public Log {
 public:
  TeeLog(Log& first, Log* second) : first_(first), second_(second) {}
  void Write(std::string_view line) override {
    first_.Write(line);
    if (second_) second_->Write(line);
  }
  bool Enabled() const override { return first_.Enabled() || (second_ && second_->Enabled()); }

 private:
  Log& first_;
  Log* second_;
};

}  // namespace fr
