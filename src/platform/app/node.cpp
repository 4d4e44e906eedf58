/*
 * Implements the scene tree: transforms, child ownership, moving, copying and lookup. Each parent
 * owns its children through unique_ptr and each child points back with parent_, so the functions
 * that add or remove a child must change both sides together. World transforms and the App are not
 * cached in the nodes; they are found by climbing parent_, and therefore follow a node as soon as
 * it moves.
 */
#include "platform/app/node.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/log.h"

namespace fr {

namespace {

// With y pointing down, positive degrees turn clockwise on screen: (1, 0) turned by 90 becomes (0,
// 1).
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// The order is scale, turn, then move; ToLocal undoes these steps in reverse, so a change to one
// needs the matching change in the other.
Vec2 WorldTransform::ToWorld(Vec2 local) const {
  const Vec2 turned = Rotate({local.x * scale.x, local.y * scale.y}, rotation);
  return {position.x + turned.x, position.y + turned.y};
}

Vec2 WorldTransform::ToLocal(Vec2 design) const {
  const Vec2 d = Rotate({design.x - position.x, design.y - position.y}, -rotation);
  // An axis scaled to zero has no inverse; it yields 0 instead of a division by zero.
  return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
}

// A turned rectangle is no longer axis-aligned, so this takes the extremes of all four corners.
// That also keeps width and height from going negative when a scale mirrors the node.
Rect WorldTransform::Bounds(const Rect& local) const {
  const Vec2 corners[] = {ToWorld({local.x, local.y}), ToWorld({local.x + local.w, local.y}),
                          ToWorld({local.x, local.y + local.h}),
                          ToWorld({local.x + local.w, local.y + local.h})};
  float left = corners[0].x;
  float right = left;
  float top = corners[0].y;
  float bottom = top;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return {left, top, right - left, bottom - top};
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Behaviours go first: they may still look at their node's widgets and children.
  behaviours_.clear();
  children_.clear();
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

WorldTransform Node::World() const {
  if (!parent_) return {position, rotation, scale};
  return Under(parent_->World());
}

// Takes the parent's transform as an argument, so a walk down the tree can pass it along without
// climbing again for each node. Example: under a parent at (100, 50), turned by 90 and scaled by
// 2, a child at (10, 0) becomes (20, 0), then (0, 20), and ends at (100, 70).
WorldTransform Node::Under(const WorldTransform& p) const {
  const Vec2 scaled{position.x * p.scale.x, position.y * p.scale.y};
  const Vec2 turned = Rotate(scaled, p.rotation);
  return {{p.position.x + turned.x, p.position.y + turned.y},
          p.rotation + rotation,
          {p.scale.x * scale.x, p.scale.y * scale.y}};
}

Vec2 Node::ToLocal(Vec2 design) const {
  return World().ToLocal(design);
}

Node* Node::TryChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[size_t(index)].get();
}

Node* Node::Child(int index) const {
  Node* c = TryChild(index);
  if (!c) LogLine("Missing child: " + Path() + "/" + std::to_string(index));
  return c;
}

// Goes down one index per level and stops at the first gap, which the single-index Child logs with
// the path reached. An empty list returns this node.
Node* Node::Child(std::initializer_list<int> indices) const {
  const Node* n = this;
  for (int i : indices) {
    n = n->Child(i);
    if (!n) return nullptr;
  }
  return const_cast<Node*>(n);
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

int Node::IndexInParent() const {
  if (!parent_) return -1;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return int(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  const int from = IndexInParent();
  // The upper bound is valid because a node with a parent is itself in the list, which makes the
  // size at least 1.
  const int to = std::clamp(index, 0, int(list.size()) - 1);
  if (from < 0 || from == to) return;
  std::unique_ptr<Node> self = std::move(list[size_t(from)]);
  list.erase(list.begin() + from);
  // The index applies after the removal, so it is the final position: moving A to 2 in A B C D
  // leaves B C D, then gives B C A D.
  list.insert(list.begin() + to, std::move(self));
}

Node& Node::AddChild(std::string name) {
  return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void Node::SetParent(Node& newParent) {
  if (&newParent == parent_) {
    // Still moves to the end, as a re-parent would.
  }
  // The walk starts at newParent itself, so moving a node under itself is refused too. Either move
  // would make a cycle of nodes owning each other, cut off from the tree.
  for (const Node* n = &newParent; n; n = n->parent_)
    if (n == this) {
      LogLine("Cannot move " + Path() + " under its own child");
      return;
    }
  // A root has no parent to hand over its ownership, so it cannot be moved.
  std::unique_ptr<Node> self = parent_ ? parent_->RemoveChild(*this) : nullptr;
  if (!self) {
    LogLine("Cannot move " + Path() + ": it has no parent that owns it");
    return;
  }
  newParent.AddChild(std::move(self));
}

std::unique_ptr<Node> Node::RemoveChild(Node& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == &child) {
      std::unique_ptr<Node> out = std::move(*it);
      children_.erase(it);
      // With the link cleared, the removed node is the root of its own sub-tree, and GetApp no
      // longer climbs into the old tree.
      out->parent_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

std::string Node::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

// Only the app_ of the topmost node counts, so a whole sub-tree changes App when it is attached
// elsewhere.
App* Node::GetApp() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->app_;
}

// Adding again replaces the earlier image and destroys it, which leaves references to the old one
// dangling; AddText and AddButton do the same.
Image& Node::AddImage(Sprite sprite) {
  image_ = std::make_unique<Image>();
  image_->sprite = std::move(sprite);
  return *image_;
}

Text& Node::AddText(std::string text, float fontSize) {
  text_ = std::make_unique<Text>();
  text_->text = std::move(text);
  text_->fontSize = fontSize;
  return *text_;
}

Button& Node::AddButton(std::function<void()> onPress) {
  button_ = std::make_unique<Button>();
  button_->onPress = std::move(onPress);
  return *button_;
}

// A text on the first child wins over the node's own text.
Text* Node::Label() const {
  if (Node* c = TryChild(0); c && c->GetText()) return c->GetText();
  return text_.get();
}

void Node::Attach(std::unique_ptr<Behaviour> behaviour) {
  behaviour->node_ = this;
  behaviours_.push_back(std::move(behaviour));
}

// The copy has no parent, and the caller owns it until it is added to a tree. Children are cloned
// recursively in order, so index paths keep working in the copy.
std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  copy->active_ = active_;
  copy->position = position;
  copy->rotation = rotation;
  copy->scale = scale;
  copy->clip = clip;
  if (image_) copy->image_ = std::make_unique<Image>(*image_);
  if (text_) copy->text_ = std::make_unique<Text>(*text_);
  if (button_) copy->button_ = std::make_unique<Button>(*button_);
  for (const auto& b : behaviours_) {
    if (auto c = b->Clone()) {
      copy->Attach(std::move(c));
    } else {
      LogLine("Clone of " + Path() + " leaves out a behaviour that cannot be copied");
    }
  }
  for (const auto& c : children_) copy->AddChild(c->Clone());
  return copy;
}

// A detached node has no App of its own, so its messages go to the current App's log, or to stderr
// when no App is alive.
void Node::LogLine(const std::string& line) const {
  if (App* app = GetApp()) {
    app->GetLog().Write(line);
  } else if (App* current = App::Current()) {
    current->GetLog().Write(line);
  } else {
    std::cerr << line << "\n";
  }
}

}  // namespace fr
