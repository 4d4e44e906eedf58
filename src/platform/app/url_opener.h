#pragma once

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

 protected:
  virtual bool Launch(const std::string& url, Log& log) = 0;
};

// Remembers the addresses instead of opening them.
class FakeUrlOpener final : public UrlOpener {
 public:
  const std::vector<std::string>& Opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url, Log&) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

// Starts xdg-open with the address as its one argument, without a shell. It does not wait for
// it (xdg-open may run the browser in the foreground); finished ones are reaped on the next
// call and when the opener ends.
class SpawnUrlOpener final : public UrlOpener {
 public:
  ~SpawnUrlOpener() override;

 protected:
  bool Launch(const std::string& url, Log& log) override;

 private:
  void Reap();
  std::vector<int> children_;
};

}  // namespace fr
