#pragma once

#include <vector>

#include "engine/slot_config.h"

namespace fr {

// The twenty drawn lines that the machines "G02" and "G03" share.
inline std::vector<LineRow> TwentyLinesG0203() {
  return {
      {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
      {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 2, 1},
      {1, 2, 1, 0, 1}, {2, 1, 0, 0, 0}, {0, 1, 2, 2, 2}, {0, 0, 0, 1, 2}, {2, 2, 2, 1, 0},
      {0, 0, 0, 0, 1}, {2, 2, 2, 2, 1}, {1, 0, 0, 0, 0}, {1, 2, 2, 2, 2}, {2, 1, 1, 1, 0},
  };
}

}  // namespace fr
