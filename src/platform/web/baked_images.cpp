#include "platform/web/baked_images.h"

#include <map>
#include <memory>
#include <string>

#include "platform/web/web_js.h"

namespace fr {

namespace {

struct Baked {
  std::weak_ptr<const SpriteData> owner;
  int id = -1;
};

// Made sprites by address; an entry whose sprite died is dropped when its address comes up again.
std::map<const SpriteData*, Baked>& Registry() {
  static std::map<const SpriteData*, Baked> registry;
  return registry;
}

void DropDead() {
  auto& r = Registry();
  for (auto it = r.begin(); it != r.end();) it = it->second.owner.expired() ? r.erase(it) : ++it;
}

}  // namespace

Sprite BakedImages::Find(Kind kind, std::string_view name, int frame) {
  float info[4] = {0, 0, 0.5f, 0.5f};
  const int id = fr_art_find(int(kind), std::string(name).c_str(), frame, info);
  if (id < 0) return nullptr;
  auto data = std::make_shared<SpriteData>();
  data->name =
      kind == Kind::ListFrame ? std::string(name) + "_" + std::to_string(frame) : std::string(name);
  data->image.width = int(info[0]);
  data->image.height = int(info[1]);
  data->pivotX = info[2];
  data->pivotY = info[3];
  auto& r = Registry();
  if (r.size() > 4096) DropDead();
  r[data.get()] = {data, id};
  fr_art_want(id, 0);
  return data;
}

int BakedImages::ListSize(std::string_view name) {
  return fr_art_list_size(std::string(name).c_str());
}

int BakedImages::IdOf(const Sprite& sprite) {
  auto& r = Registry();
  auto it = r.find(sprite.get());
  if (it == r.end()) return -1;
  if (it->second.owner.lock() != sprite) {
    r.erase(it);  // the sprite made here died and another took its address
    return -1;
  }
  return it->second.id;
}

}  // namespace fr
