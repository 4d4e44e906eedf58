#pragma once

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

}  // namespace fr
