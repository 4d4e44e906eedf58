/*
 * Keeps one process-wide map from scene name to builder, filled by Add during static
 * initialisation and then read or edited by Find, Names and Remove, with no lock.
 */
#include "platform/app/scene_registry.h"

#include <algorithm>
#include <map>

namespace fr {

namespace {
// Built on first use: builder files register from their static initialisers, in any order.
std::map<std::string, SceneBuilder, std::less<>>& Scenes() {
  static std::map<std::string, SceneBuilder, std::less<>> scenes;
  return scenes;
}
}  // namespace

void SceneRegistry::Add(std::string name, SceneBuilder builder) {
  // A second registration under the same name silently replaces the first.
  Scenes()[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::Find(std::string_view name) {
  auto it = Scenes().find(name);
  // Points into the map: valid until that entry is removed, even when other scenes are added.
  return it == Scenes().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Scenes()) names.push_back(name);
  return names;
}

bool SceneRegistry::Remove(std::string_view name) {
  auto it = Scenes().find(name);
  if (it == Scenes().end()) return false;
  Scenes().erase(it);
  return true;
}

}  // namespace fr
