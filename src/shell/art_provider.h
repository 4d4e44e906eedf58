#pragma once

#include <cstdint>

#include "shell/art_catalog.h"
#include "shell/resources.h"

namespace fr {

// Draws the catalogue's pictures with cairo, each when it is first asked for.
class ProceduralArt : public ArtProvider {
 public:
  explicit ProceduralArt(const ArtCatalog& catalog = GameArt()) : catalog_(catalog) {}
  Sprite Single(std::string_view path) override;
  std::vector<Sprite> List(std::string_view path) override;

  // Draws one item into a straight-alpha image.
  static PixelImage Render(const ArtItem& item);

 private:
  const ArtCatalog& catalog_;
};

// The same names and list lengths as the real art, as tiny two-colour tiles told apart by a
// colour made from the name: for tests that load everything many times. A screen's own drawn
// pictures keep their size (their area is what a click hits) in one flat colour.
class FlatArt : public ArtProvider {
 public:
  explicit FlatArt(const ArtCatalog& catalog = GameArt()) : catalog_(catalog) {}
  Sprite Single(std::string_view path) override;
  std::vector<Sprite> List(std::string_view path) override;
  Sprite Drawn(std::string_view name, const ArtItem& item) override;

 private:
  const ArtCatalog& catalog_;
};

// Converts one premultiplied cairo pixel to straight alpha.
uint32_t StraightAlpha(uint32_t premultiplied);

}  // namespace fr
