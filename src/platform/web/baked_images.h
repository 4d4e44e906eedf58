#pragma once

#include <string_view>

#include "platform/app/sprite.h"

namespace fr {

// The pictures baked at build time into the page's art folder (art/manifest.json). A baked
// sprite carries its name, size and pivot but no pixels: the canvas painter draws it from the
// page's copy, which is fetched when the sprite is first drawn, or sooner, at a lower priority,
// once the sprite is made (loaded by a screen).
class BakedImages {
 public:
  enum class Kind { Single = 0, ListFrame = 1, Drawn = 2 };

  // The baked sprite of that kind and name (and frame, for a list), or null. Each call makes a
  // new sprite; Resources keeps one per name.
  static Sprite Find(Kind kind, std::string_view name, int frame = 0);
  // Frames of a baked list; -1 when there is no such list.
  static int ListSize(std::string_view name);
  // The page's id of a baked sprite, or -1 for a sprite with pixels of its own.
  static int IdOf(const Sprite& sprite);
};

}  // namespace fr
