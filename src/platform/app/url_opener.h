#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class Log;

// Opens a web address in the system's browser. Only https:// addresses of printable characters
// are passed on; anything else is refused with a log line, so a setting can never start another
// kind of program or handler.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // true when the address was handed to the system.
  bool Open(std::string_view url, Log& log);
  static bool IsAllowed(std::string_view url);
  // How the last address handed over fared, when the system says so later: false when it could
  // not be opened after all (no browser), true when it was, nothing while that is not known
  // (still at work, or never reported). Asked again and again until it answers.
  virtual std::optional<bool> LastOutcome() { return std::nullopt; }

 protected:
  virtual bool Launch(const std::string& url, Log& log) = 0;
};

// Remembers the addresses instead of opening them; a test sets how the system answers.
class FakeUrlOpener final : public UrlOpener {
 public:
  const std::vector<std::string>& Opened() const { return opened_; }
  bool refuse = false;          // Launch fails at once
  std::optional<bool> outcome;  // what LastOutcome says afterwards
  std::optional<bool> LastOutcome() override { return outcome; }

 protected:
  bool Launch(const std::string& url, Log&) override {
    if (refuse) return false;
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

// Starts xdg-open with the address as its one argument, without a shell. It does not wait for
// it (xdg-open may run the browser in the foreground); finished ones are reaped on the next
// call and when the opener ends. LastOutcome is the last one's exit status once it has ended
// (xdg-open fails when no browser can take the address).
class SpawnUrlOpener final : public UrlOpener {
 public:
  ~SpawnUrlOpener() override;
  std::optional<bool> LastOutcome() override;

 protected:
  bool Launch(const std::string& url, Log& log) override;

 private:
  void Reap();
  std::vector<int> children_;
  int last_ = 0;
  std::optional<bool> lastOutcome_;
};

}  // namespace fr
