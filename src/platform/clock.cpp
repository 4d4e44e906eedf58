#include "platform/clock.h"

#include <chrono>

namespace fr {

std::tm Clock::LocalTime() const {
  std::time_t t = static_cast<std::time_t>(Now());
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

int64_t SystemClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace fr
