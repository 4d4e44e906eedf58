/*
 * Hands out sprites by name, asking the art provider only on a cache miss. One process-wide state
 * holds the provider and three separate maps, so a single sprite, a list and a screen's own
 * drawing may share a name without clashing.
 */
#include "shell/resources.h"

#include <map>

#include "shell/art_provider.h"

namespace fr {

namespace {

struct ResourceState {
  std::unique_ptr<ArtProvider> provider;
  // The transparent std::less<> lets find take a string_view; a std::string key is built only on
  // storing.
  std::map<std::string, Sprite, std::less<>> singles;
  std::map<std::string, std::vector<Sprite>, std::less<>> lists;
  std::map<std::string, Sprite, std::less<>> drawn;

  ArtProvider& Provider() {
    if (!provider) provider = std::make_unique<ProceduralArt>();
    return *provider;
  }
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

}  // namespace

Sprite Resources::Load(std::string_view path) {
  ResourceState& s = State();
  auto it = s.singles.find(path);
  if (it != s.singles.end()) return it->second;
  Sprite sprite = s.Provider().Single(path);
  // An empty result is stored too, so a missing name is not asked for again until ClearCache.
  s.singles.emplace(std::string(path), sprite);
  return sprite;
}

std::vector<Sprite> Resources::LoadAll(std::string_view path) {
  ResourceState& s = State();
  auto it = s.lists.find(path);
  if (it != s.lists.end()) return it->second;
  std::vector<Sprite> list = s.Provider().List(path);
  s.lists.emplace(std::string(path), list);
  return list;
}

Sprite ArtProvider::Drawn(std::string_view name, const ArtItem& item) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::string(name);
  data->image = ProceduralArt::Render(item);
  data->pivotX = item.pivotX;
  data->pivotY = item.pivotY;
  return data;
}

Sprite Resources::Drawn(std::string_view name, const ArtItem& item) {
  ResourceState& s = State();
  auto it = s.drawn.find(name);
  if (it != s.drawn.end()) return it->second;
  Sprite sprite = s.Provider().Drawn(name, item);
  s.drawn.emplace(std::string(name), sprite);
  return sprite;
}

void Resources::SetProvider(std::unique_ptr<ArtProvider> provider) {
  ResourceState& s = State();
  // Null is fine: Provider() makes a ProceduralArt on the next miss. Lists that callers copied out
  // earlier keep the old provider's sprites.
  s.provider = std::move(provider);
  ClearCache();
}

void Resources::ClearCache() {
  State().singles.clear();
  State().lists.clear();
  State().drawn.clear();
}

}  // namespace fr
