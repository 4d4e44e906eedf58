#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace fr {

void StderrLog::Write(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool CapturingLog::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace fr
