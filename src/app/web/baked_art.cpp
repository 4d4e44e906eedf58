#include "app/web/baked_art.h"

#include <memory>
#include <set>
#include <string>

#include "platform/web/baked_images.h"
#include "platform/web/web_log.h"
#include "shell/art_catalog.h"

namespace fr {

Sprite BakedArt::Single(std::string_view path) {
  return BakedImages::Find(BakedImages::Kind::Single, path);
}

std::vector<Sprite> BakedArt::List(std::string_view path) {
  std::vector<Sprite> out;
  const int n = BakedImages::ListSize(path);
  for (int i = 0; i < n; ++i)
    out.push_back(BakedImages::Find(BakedImages::Kind::ListFrame, path, i));
  return out;
}

Sprite BakedArt::Drawn(std::string_view name, const ArtItem& item) {
  if (Sprite baked = BakedImages::Find(BakedImages::Kind::Drawn, name)) return baked;
  static std::set<std::string, std::less<>> told;
  if (told.insert(std::string(name)).second)
    WebPage::Error("Five Reels: the picture \"" + std::string(name) +
                   "\" was not baked; run the build again (scripts/web)");
  auto data = std::make_shared<SpriteData>();
  data->name = std::string(name);
  data->image = PixelImage(std::max(0, item.width), std::max(0, item.height));
  data->pivotX = item.pivotX;
  data->pivotY = item.pivotY;
  return data;
}

// The browser's build links this art in place of shell/art_provider.cpp.
std::unique_ptr<ArtProvider> DefaultArtProvider() {
  return std::make_unique<BakedArt>();
}

Sprite DefaultDrawn(std::string_view name, const ArtItem& item) {
  return BakedArt().Drawn(name, item);
}

}  // namespace fr
