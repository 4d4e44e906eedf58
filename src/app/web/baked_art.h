#pragma once

#include "shell/resources.h"

namespace fr {

// The art of the browser's build: every sprite of the catalogue and every picture a screen draws
// was drawn natively at build time (fivereels bake-art) into the page's art folder; this provider
// hands out those pictures by name (platform/web's BakedImages), so the browser runs no cairo.
class BakedArt final : public ArtProvider {
 public:
  Sprite Single(std::string_view path) override;
  std::vector<Sprite> List(std::string_view path) override;
  // The baked picture of that name. One the bake did not see (a screen that draws a new picture
  // while playing) is an empty area of the item's size, with an error on the console.
  Sprite Drawn(std::string_view name, const ArtItem& item) override;
};

}  // namespace fr
