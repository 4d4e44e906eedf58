#pragma once

// Sprites that are only their names, so a test reads which one the reels show.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/sprite.h"

namespace fr::test {

inline Sprite Named(std::string name) {
  auto s = std::make_shared<SpriteData>();
  s->name = std::move(name);
  return s;
}

// prefix0 to prefix<count - 1>.
inline std::vector<Sprite> Sprites(const std::string& prefix, int count) {
  std::vector<Sprite> list;
  for (int i = 0; i < count; ++i) list.push_back(Named(prefix + std::to_string(i)));
  return list;
}

}  // namespace fr::test
