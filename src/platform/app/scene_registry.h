#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class Node;

// Builds one scene: adds its top-level objects as children of root (the scene root, already in
// the App: root.GetApp() is set and root.Name() is the scene name). Behaviours added here start
// after the builder returns, in tree order, before the scene's first frame.
using SceneBuilder = std::function<void(Node& root)>;

// Scenes by name. Each scene builder file registers itself with a static RegisterScene, so adding
// a file to src/scenes/ is all it takes:
//
//   namespace { fr::RegisterScene reg("MainMenu", BuildMainMenu); }
class SceneRegistry {
 public:
  static void Add(std::string name, SceneBuilder builder);
  static const SceneBuilder* Find(std::string_view name);
  static std::vector<std::string> Names();    // sorted
  static bool Remove(std::string_view name);  // for tests that register their own scenes
};

struct RegisterScene {
  RegisterScene(std::string name, SceneBuilder builder) {
    SceneRegistry::Add(std::move(name), std::move(builder));
  }
};

}  // namespace fr
