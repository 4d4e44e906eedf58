#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace fr {

// Wall-clock time. Only the backend and this service read the real clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual int64_t Now() const = 0;
  // The same instant as local calendar time.
  virtual std::tm LocalTime() const;
};

class SystemClock final : public Clock {
 public:
  int64_t Now() const override;
};

// A clock that only moves when told to, for tests.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t now = 1'700'000'000) : now_(now) {}
  int64_t Now() const override { return now_; }
  void Set(int64_t now) { now_ = now; }
  void Advance(int64_t seconds) { now_ += seconds; }

 private:
  int64_t now_;
};

// The clock's instant in UTC as "YYYYmmdd-HHMMSS", for the names of kept-aside files.
std::string UtcStamp(const Clock& clock);

}  // namespace fr
