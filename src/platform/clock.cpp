/*
 * Reads the system time as seconds since the Unix epoch and breaks a clock's Now into local or UTC
 * calendar fields.
 */
#include "platform/clock.h"

#include <array>
#include <chrono>

namespace fr {

std::tm Clock::LocalTime() const {
  std::time_t t = static_cast<std::time_t>(Now());
  std::tm out{};
  // The _r form fills the caller's struct, so no static buffer is shared.
  localtime_r(&t, &out);
  return out;
}

int64_t SystemClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string UtcStamp(const Clock& clock) {
  const std::time_t t = static_cast<std::time_t>(clock.Now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return text.data();
}

}  // namespace fr
