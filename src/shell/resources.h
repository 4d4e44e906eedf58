#pragma once

// The resource loader: sprites by the resource names of the game. Behind it an art provider
// makes every named picture; the default one draws them (ProceduralArt), tests may swap in a
// lighter one. Results are cached per name, so a name is drawn once per provider.
//
// Screens also draw pictures of their own (plates, backgrounds) with Drawn: the same cache, keyed
// by the name the screen gives, so every screen that asks for one name shares one sprite.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/sprite.h"

namespace fr {

struct ArtItem;

// Makes the pictures behind resource names.
class ArtProvider {
 public:
  virtual ~ArtProvider() = default;
  // The one sprite at `path`, or an empty sprite when there is none.
  virtual Sprite Single(std::string_view path) = 0;
  // All sprites at `path` in list order; empty when there are none.
  virtual std::vector<Sprite> List(std::string_view path) = 0;
  // A picture a screen draws itself, named `name`. By default it is drawn with cairo.
  virtual Sprite Drawn(std::string_view name, const ArtItem& item);
};

class Resources {
 public:
  // The sprite at `path`; empty (null) when no sprite has that name.
  static Sprite Load(std::string_view path);
  // The sprites listed at `path`, in list order; empty when the path lists nothing.
  static std::vector<Sprite> LoadAll(std::string_view path);
  // The picture `item` draws, made on the first call with this name; later calls return that
  // sprite whatever item they pass, so a name must always mean one picture.
  static Sprite Drawn(std::string_view name, const ArtItem& item);

  // Replaces the provider (null restores the procedural art) and forgets the cache, drawn
  // pictures included.
  static void SetProvider(std::unique_ptr<ArtProvider> provider);
  // Forgets cached sprites (the provider stays).
  static void ClearCache();
};

}  // namespace fr
