#pragma once

// The resource loader: sprites by the resource names of the game. Behind it an art provider
// makes every named picture; the default one draws them (ProceduralArt), tests may swap in a
// lighter one. Results are cached per name, so a name is drawn once per provider.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/sprite.h"

namespace fr {

// Makes the pictures behind resource names.
class ArtProvider {
 public:
  virtual ~ArtProvider() = default;
  // The one sprite at `path`, or an empty sprite when there is none.
  virtual Sprite Single(std::string_view path) = 0;
  // All sprites at `path` in list order; empty when there are none.
  virtual std::vector<Sprite> List(std::string_view path) = 0;
};

class Resources {
 public:
  // The sprite at `path`; empty (null) when no sprite has that name.
  static Sprite Load(std::string_view path);
  // The sprites listed at `path`, in list order; empty when the path lists nothing.
  static std::vector<Sprite> LoadAll(std::string_view path);

  // Replaces the provider (null restores the procedural art) and forgets the cache.
  static void SetProvider(std::unique_ptr<ArtProvider> provider);
  // Forgets cached sprites (the provider stays).
  static void ClearCache();
};

}  // namespace fr
