/*
 * Keeps drawing recipes by name in two separate maps, one for single pictures and one for lists.
 * Adding an entry stores its size and a callable that draws it later. GameArt fills one catalogue
 * through the theme functions on its first call and then hands out that same one as const.
 */
#include "shell/art_catalog.h"

#include <memory>

namespace fr {

// A name added again replaces the earlier entry silently.
void ArtCatalog::AddSingle(std::string name, ArtItem item) {
  singles_[std::move(name)] = std::move(item);
}

void ArtCatalog::AddList(std::string name, std::vector<ArtItem> items) {
  lists_[std::move(name)] = std::move(items);
}

void ArtCatalog::AddSingles(std::string_view prefix, int first, int last, int digits, int width,
                            int height,
                            const std::function<void(cairo_t*, double, double, int)>& draw) {
  for (int n = first; n <= last; ++n) {
    // With two digits 1 becomes "01", while 100 keeps its three.
    std::string number = std::to_string(n);
    while (int(number.size()) < digits) number.insert(0, "0");
    // The callable outlives this call, so it holds copies of draw and n.
    AddSingle(std::string(prefix) + number,
              {width, height, [draw, n](cairo_t* cr, double w, double h) { draw(cr, w, h, n); }});
  }
}

void ArtCatalog::AddFrames(std::string name, int count, int width, int height,
                           const std::function<void(cairo_t*, double, double, int)>& draw) {
  std::vector<ArtItem> items;
  items.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    items.push_back(
        {width, height, [draw, i](cairo_t* cr, double w, double h) { draw(cr, w, h, i); }});
  AddList(std::move(name), std::move(items));
}

const ArtItem* ArtCatalog::FindSingle(std::string_view name) const {
  // The map's std::less<> allows looking up a string_view without building a string.
  auto it = singles_.find(name);
  return it == singles_.end() ? nullptr : &it->second;
}

const std::vector<ArtItem>* ArtCatalog::FindList(std::string_view name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : &it->second;
}

const ArtCatalog& GameArt() {
  static const std::unique_ptr<ArtCatalog> catalog = [] {
    auto c = std::make_unique<ArtCatalog>();
    AddClassicArt(*c);
    AddJungleArt(*c);
    AddHalloweenArt(*c);
    AddTurfArt(*c);
    AddBonusArt(*c);
    AddBonusFrameArt(*c);
    AddBonusPicksArt(*c);
    AddBonusRaceArt(*c);
    AddCabinetArt(*c);
    return c;
  }();
  return *catalog;
}

}  // namespace fr
