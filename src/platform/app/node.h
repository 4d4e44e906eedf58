#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/app/geometry.h"
#include "platform/app/widgets.h"

namespace fr {

class App;
class Behaviour;
class Node;

// A function that builds a node sub-tree: how scene data references an object to be made later
// (App::Instantiate).
using NodeTemplate = std::function<std::unique_ptr<Node>()>;

// Position, rotation and scale of a node in design space, accumulated through its parents.
// Rotation is in degrees, clockwise on screen (y points down).
struct WorldTransform {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  // A point of the node's local space in design space.
  Vec2 ToWorld(Vec2 local) const;
  // A design-space point in the node's local space.
  Vec2 ToLocal(Vec2 design) const;
  // The design-space rectangle that covers a local rectangle: the rectangle itself moved and
  // scaled, or, when turned, the upright box around it.
  Rect Bounds(const Rect& local) const;
};

// One object of the scene graph: a name, a shown flag, a local transform relative to its parent,
// ordered children, optional widgets and any number of behaviours.
//
// Nodes belong to their parent (the top-level ones to the App's scene or survivor root). Remove
// nodes with App::Destroy, which waits for the end of the frame, so no node dies under a running
// callback.
class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Shown/hidden. A node is drawn, updated and pressable only when it and all its parents are
  // shown (ActiveInHierarchy).
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) { active_ = active; }
  void Show() { active_ = true; }
  void Hide() { active_ = false; }

  // Local transform, relative to the parent; rotation in degrees.
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};

  // Clip rectangle in the node's local space: when set, the node's own widgets and its whole
  // sub-tree are drawn only inside it, and can be pressed only there. Nested clips intersect.
  // On a turned node the upright box around the turned rectangle clips instead. An empty
  // rectangle hides the sub-tree.
  std::optional<Rect> clip;

  WorldTransform World() const;
  // Turns a design-space point into this node's local space.
  Vec2 ToLocal(Vec2 design) const;

  // Children in order. Child(i) returns nullptr for an index out of range and writes the missing
  // path ("GameEX/display/7") to the app's log; TryChild(i) is the silent form.
  Node* Parent() const { return parent_; }
  int ChildCount() const { return int(children_.size()); }
  Node* Child(int index) const;
  Node* TryChild(int index) const;
  // Child by path of indices: Child({1, 0}) is child 0 of child 1. Logs the first missing one.
  Node* Child(std::initializer_list<int> indices) const;
  // First child with this name, or nullptr.
  Node* FindChild(std::string_view name) const;
  int IndexInParent() const;
  // Moves this node among its siblings (drawn later = on top); clamped to the valid range.
  void SetSiblingIndex(int index);
  // This node's world transform given its parent's.
  WorldTransform Under(const WorldTransform& parent) const;

  Node& AddChild(std::string name);
  Node& AddChild(std::unique_ptr<Node> child);
  // Moves this node to the end of newParent's children, keeping its local transform.
  void SetParent(Node& newParent);
  // Detaches a child and hands it over; nullptr when it is not a child of this node.
  std::unique_ptr<Node> RemoveChild(Node& child);

  // Scene name and node names from the top: "GameEX/display/credit".
  std::string Path() const;

  // The App this node lives in (through its top-level root), or nullptr while it is detached.
  App* GetApp() const;

  // Widgets: at most one of each kind.
  Image* GetImage() const { return image_.get(); }
  Text* GetText() const { return text_.get(); }
  Button* GetButton() const { return button_.get(); }
  Image& AddImage(Sprite sprite = {});
  Text& AddText(std::string text = {}, float fontSize = 32);
  Button& AddButton(std::function<void()> onPress = {});
  // The label of a button: the Text on child 0, else the node's own Text, else nullptr.
  Text* Label() const;

  // Behaviours, in the order they were added. The node owns them.
  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  // Depth first through this node and its descendants, shown or not.
  template <class T>
  T* GetBehaviourInChildren() const {
    if (T* t = GetBehaviour<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->GetBehaviourInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

  // A deep copy: name, flags, transform, widgets, children, and the behaviours that can copy
  // themselves (Behaviour::Clone); the others are left out with a log line.
  std::unique_ptr<Node> Clone() const;

  // Whether App::Destroy has been asked for this node (it still exists until the frame ends).
  bool DestroyPending() const { return destroyPending_; }

 private:
  friend class App;
  void Attach(std::unique_ptr<Behaviour> behaviour);
  void LogLine(const std::string& line) const;

  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  Node* parent_ = nullptr;
  App* app_ = nullptr;  // set on the App's roots only
  std::vector<std::unique_ptr<Node>> children_;
  std::unique_ptr<Image> image_;
  std::unique_ptr<Text> text_;
  std::unique_ptr<Button> button_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace fr
