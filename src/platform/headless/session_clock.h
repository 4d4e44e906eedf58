#pragma once

#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/app/app.h"
#include "platform/clock.h"

namespace fr {

// The wall clock of a headless session: a fixed instant plus the App's virtual time in whole
// seconds, and local time taken as UTC, so that what depends on the date and time (the free
// credit's wait, the ads' timing) repeats exactly, on any machine and in any time zone.
class SessionClock final : public Clock {
 public:
  static constexpr int64_t kStart = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

  explicit SessionClock(int64_t start = kStart) : start_(start) {}
  // The App whose time moves this clock; until one is set the clock stands at its start.
  void Follow(const App* app) { app_ = app; }

  int64_t Now() const override {
    return start_ + (app_ ? static_cast<int64_t>(std::floor(app_->Time())) : 0);
  }
  std::tm LocalTime() const override {
    const std::time_t t = static_cast<std::time_t>(Now());
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
  }

 private:
  int64_t start_;
  const App* app_ = nullptr;
};

}  // namespace fr
