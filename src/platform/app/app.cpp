#include "platform/app/app.h"

#include <algorithm>
#include <cmath>

#include "platform/app/behaviour.h"
#include "platform/app/recorder.h"
#include "platform/app/renderer.h"
#include "platform/app/scene_registry.h"
#include "platform/app/url_opener.h"
#include "platform/log.h"

namespace fr {

namespace {
App* g_current = nullptr;
// A scene whose start-up loads another, which loads another...: stop instead of looping forever.
constexpr int kMaxChainedLoads = 16;

// Sets a flag for as long as it lives, also when a callback throws.
struct FlagScope {
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  bool& flag;
};
}  // namespace

App::App(Log& log) : log_(&log), previous_(g_current) {
  sceneRoot_ = std::make_unique<Node>("");
  sceneRoot_->app_ = this;
  survivorRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
  survivorRoot_->app_ = this;
  g_current = this;
}

App::~App() {
  // Nodes first: their behaviours stop their routines on the way out.
  sceneRoot_.reset();
  survivorRoot_.reset();
  scheduler_.StopAll();
  if (g_current == this) g_current = previous_;
}

App* App::Current() {
  return g_current;
}

// ---------------------------------------------------------------------------------- scenes

bool App::LoadScene(std::string_view name) {
  if (!SceneRegistry::Find(name)) {
    log_->Write("Unknown scene: " + std::string(name));
    return false;
  }
  pendingScene_ = std::string(name);
  loadPending_ = true;
  if (Busy()) return true;
  for (int i = 0; loadPending_ && i < kMaxChainedLoads; ++i) {
    loadPending_ = false;
    LoadNow(pendingScene_);
  }
  return true;
}

void App::LoadNow(const std::string& name) {
  const SceneBuilder* found = SceneRegistry::Find(name);
  if (!found) return;
  const SceneBuilder builder = *found;
  FlagScope scope(loading_);
  if (sceneFade > 0 && sceneLoads_ > 0 && (!fadeFrom_ || FadeProgress() >= 0.5)) {
    // The picture as the player last saw it darkens (during the first half of a fade it goes on
    // darkening where it is).
    fadeFrom_ = Picture();
    fadeElapsed_ = 0;
  }
  pressed_ = nullptr;
  hovered_ = nullptr;
  toDestroy_.clear();
  auto old = std::move(sceneRoot_);
  sceneRoot_ = std::make_unique<Node>(name);
  sceneRoot_->app_ = this;
  old.reset();
  sceneName_ = name;
  ++sceneLoads_;
  if (recorder_) recorder_->NoteScene(*this, name);
  builder(*sceneRoot_);
  StartPending();
  DestroyPending();
}

void App::DontDestroyOnLoad(Node& node) {
  Node* top = &node;
  while (top->parent_ && top->parent_ != sceneRoot_.get() && top->parent_ != survivorRoot_.get())
    top = top->parent_;
  if (top->parent_ == survivorRoot_.get()) return;
  if (top->parent_ != sceneRoot_.get()) {
    log_->Write("DontDestroyOnLoad: " + node.Path() + " is not in the scene");
    return;
  }
  top->SetParent(*survivorRoot_);
}

Node& App::Instantiate(const NodeTemplate& make, Node* parent) {
  std::unique_ptr<Node> made = make ? make() : nullptr;
  if (!made) {
    log_->Write("Instantiate: the template made nothing");
    made = std::make_unique<Node>("(empty template)");
  }
  return (parent ? *parent : *sceneRoot_).AddChild(std::move(made));
}

Node& App::Instantiate(const Node& original, Node* parent) {
  return (parent ? *parent : *sceneRoot_).AddChild(original.Clone());
}

void App::Destroy(Node& node) {
  if (&node == sceneRoot_.get() || &node == survivorRoot_.get() || !node.parent_) {
    log_->Write("Destroy: " + node.Path() + " is a root or not in the scene graph");
    return;
  }
  pressed_ = nullptr;
  hovered_ = nullptr;
  if (Busy()) {
    if (!node.destroyPending_) {
      node.destroyPending_ = true;
      toDestroy_.push_back(&node);
    }
    return;
  }
  node.parent_->RemoveChild(node).reset();
}

void App::DestroyPending() {
  while (!toDestroy_.empty()) {
    std::vector<Node*> batch;
    batch.swap(toDestroy_);
    // A node whose ancestor is also listed goes with that ancestor.
    std::vector<Node*> tops;
    for (Node* n : batch) {
      bool covered = false;
      for (Node* a = n->parent_; a && !covered; a = a->parent_)
        covered = std::find(batch.begin(), batch.end(), a) != batch.end();
      if (!covered) tops.push_back(n);
    }
    for (Node* n : tops)
      if (n->parent_) n->parent_->RemoveChild(*n).reset();
  }
}

// ------------------------------------------------------------------------------ frame loop

void App::CollectBehaviours(const Node& node, std::vector<Behaviour*>& out) const {
  if (!node.active_ || node.destroyPending_) return;
  for (const auto& b : node.behaviours_) out.push_back(b.get());
  for (const auto& c : node.children_) CollectBehaviours(*c, out);
}

std::vector<Behaviour*> App::Snapshot(bool startedOnly) const {
  std::vector<Behaviour*> all;
  CollectBehaviours(*sceneRoot_, all);
  CollectBehaviours(*survivorRoot_, all);
  if (startedOnly) std::erase_if(all, [](Behaviour* b) { return !b->started_; });
  return all;
}

void App::StartPending() {
  // Behaviours made by a Start start in the same pass of passes, before anyone's first frame.
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    for (Behaviour* b : Snapshot(false)) {
      if (b->started_ || !b->node_->ActiveInHierarchy() || b->node_->destroyPending_) continue;
      b->started_ = true;
      any = true;
      b->Start();
    }
    if (!any) break;
  }
}

namespace {
bool Runs(const Behaviour& b) {
  return b.enabled && b.GetNode().ActiveInHierarchy() && !b.GetNode().DestroyPending();
}
}  // namespace

void App::RunFrame(float dt) {
  if (!(dt >= 0)) dt = 0;  // also refuses NaN
  {
    FlagScope scope(inFrame_);
    ++frame_;
    time_ += dt;
    if (fadeFrom_) fadeElapsed_ += std::min(double(dt), kFadeStep);
    scheduler_.BeginFrame(time_, frame_);
    StartPending();
    DispatchPointers();
    DispatchKeys();
    for (Behaviour* b : Snapshot(true))
      if (Runs(*b)) b->Update(dt);
    scheduler_.ResumeDue();
    DestroyPending();
  }
  for (int i = 0; loadPending_ && i < kMaxChainedLoads; ++i) {
    loadPending_ = false;
    LoadNow(pendingScene_);
  }
  if (fadeFrom_ && !(fadeElapsed_ < sceneFade)) fadeFrom_.reset();
  FindHovered();
  if (recorder_) recorder_->CaptureTexts(*this);
}

double App::FadeProgress() const {
  if (!fadeFrom_ || !(sceneFade > 0)) return 1;
  return std::clamp(fadeElapsed_ / sceneFade, 0.0, 1.0);
}

void App::FindHovered() {
  Node* hit = mouse_ ? ButtonAt(ScreenFit().ToDesign(*mouse_)) : nullptr;
  hovered_ = hit && hit->GetButton()->interactable ? hit : nullptr;
}

double App::IdleFor() const {
  if (!keys_.empty() || !pointers_.empty() || loadPending_ || !toDestroy_.empty() || fadeFrom_)
    return 0;
  double wait = scheduler_.NextWake() - time_;
  for (const Behaviour* b : Snapshot(false)) {
    if (!b->started_) return 0;  // starts with the next frame
    if (b->hasUpdate_ && Runs(*b)) wait = std::min(wait, b->NextUpdateIn());
    if (!(wait > 0)) return 0;
  }
  return wait;
}

void App::RunFor(double seconds, float dt) {
  if (!(dt > 0)) dt = 1.0f / 60.0f;
  const auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-6));
  for (long i = 0; i < frames; ++i) RunFrame(dt);
}

bool App::RunUntil(const std::function<bool()>& pred, double timeout, float dt) {
  if (!(dt > 0)) dt = 1.0f / 60.0f;
  double elapsed = 0;
  while (true) {
    if (pred()) return true;
    if (elapsed >= timeout - 1e-9) return false;
    RunFrame(dt);
    elapsed += dt;
  }
}

// ----------------------------------------------------------------------------------- input

void App::PushKey(const KeyEvent& key) {
  keys_.push_back(key);
}
void App::PushPointer(const PointerEvent& pointer) {
  pointers_.push_back(pointer);
}

void App::Click(Vec2 design) {
  const Vec2 window = ScreenFit().ToWindow(design);
  PushPointer({PointerEvent::Kind::Down, window});
  PushPointer({PointerEvent::Kind::Up, window});
}

void App::DispatchKeys() {
  while (!keys_.empty()) {
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    if (recorder_) recorder_->NoteKey(*this, key);
    for (Behaviour* b : Snapshot(true))
      if (Runs(*b)) b->OnKey(key);
  }
}

void App::DispatchPointers() {
  while (!pointers_.empty()) {
    const PointerEvent e = pointers_.front();
    pointers_.pop_front();
    const Vec2 design = ScreenFit().ToDesign(e.window);
    if (e.kind == PointerEvent::Kind::Move) {
      const bool inside = e.window.x >= 0 && e.window.y >= 0 && e.window.x < float(screenW_) &&
                          e.window.y < float(screenH_);
      mouse_ = inside ? std::optional<Vec2>(e.window) : std::nullopt;
      continue;
    }
    if (fadeFrom_ && FadeProgress() < 0.5) {
      // Aimed at the old scene's picture, which is all the player sees yet.
      pressed_ = nullptr;
      continue;
    }
    if (e.kind == PointerEvent::Kind::Down) {
      if (recorder_) recorder_->NoteClick(*this, design);
      pressed_ = ButtonAt(design);
    } else if (e.kind == PointerEvent::Kind::Up) {
      Node* hit = ButtonAt(design);
      Node* was = std::exchange(pressed_, nullptr);
      if (hit && hit == was) {
        Button* button = hit->GetButton();
        if (button->interactable && button->onPress) {
          if (recorder_) recorder_->NotePress(*this, *hit);
          // Copied: the press may replace the button's callback or destroy the button.
          auto onPress = button->onPress;
          onPress();
        }
      }
    }
  }
}

namespace {
// The rectangle a node covers in its own space, or an empty one.
Rect LocalArea(const Node& n) {
  if (const Image* img = n.GetImage()) {
    const Vec2 size = img->DrawSize();
    const Vec2 pivot = img->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  if (const Button* b = n.GetButton())
    return {-b->size.x / 2, -b->size.y / 2, b->size.x, b->size.y};
  return {};
}
}  // namespace

void App::Tap(const Node& node) {
  const Rect area = LocalArea(node);
  Click(node.World().ToWorld({area.x + area.w / 2, area.y + area.h / 2}));
}

Node* App::Find(std::string_view path) {
  auto next = [](std::string_view& rest) {
    const size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    return part;
  };
  std::string_view rest = path;
  Node* n = sceneRoot_.get();
  {
    std::string_view probe = rest;
    const std::string_view first = next(probe);
    if (first == survivorRoot_->Name()) {
      n = survivorRoot_.get();
      rest = probe;
    } else if (first == sceneName_ && !sceneRoot_->FindChild(first)) {
      rest = probe;
    }
  }
  while (n && !rest.empty()) {
    const std::string_view part = next(rest);
    Node* byName = n->FindChild(part);
    if (!byName && !part.empty() &&
        part.find_first_not_of("0123456789") == std::string_view::npos && part.size() < 9)
      byName = n->TryChild(std::stoi(std::string(part)));
    n = byName;
  }
  return n;
}

Node* App::ButtonAtIn(Node& node, Vec2 design, bool& blocked, const WorldTransform& parent) {
  if (!node.active_ || node.destroyPending_) return nullptr;
  const WorldTransform w = node.Under(parent);
  // What is clipped away is not there to be pressed, nor to block a press.
  if (node.clip && (node.clip->Empty() || !w.Bounds(*node.clip).Contains(design))) return nullptr;
  // Children are drawn over their parent, later ones over earlier ones.
  for (auto it = node.children_.rbegin(); it != node.children_.rend(); ++it) {
    if (Node* hit = ButtonAtIn(**it, design, blocked, w)) return hit;
    if (blocked) return nullptr;
  }
  const bool isButton = node.GetButton() != nullptr;
  const bool blocks = node.GetImage() && node.GetImage()->blocksInput;
  if (!isButton && !blocks) return nullptr;
  if (!LocalArea(node).Contains(w.ToLocal(design))) return nullptr;
  if (isButton) return &node;
  blocked = true;
  return nullptr;
}

Node* App::ButtonAt(Vec2 design) {
  bool blocked = false;
  if (Node* hit = ButtonAtIn(*survivorRoot_, design, blocked, {})) return hit;
  if (blocked) return nullptr;
  return ButtonAtIn(*sceneRoot_, design, blocked, {});
}

void App::SetScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

// --------------------------------------------------------------------------------- drawing

namespace {

// The clip in force below a node: the one from above narrowed by the node's own.
std::optional<Rect> Narrow(const std::optional<Rect>& above, const Node& node,
                           const WorldTransform& world) {
  if (!node.clip) return above;
  if (node.clip->Empty()) return Rect{};
  const Rect mine = world.Bounds(*node.clip);
  return above ? Rect::Intersect(*above, mine) : mine;
}

// Adds draw steps to a picture, with a clip step wherever the clip in force changes.
class PictureBuilder {
 public:
  explicit PictureBuilder(DrawList& out) : out_(out) {}
  void Add(DrawCommand command, const std::optional<Rect>& clip) {
    // A frame starts without a clip.
    if (clip != emitted_) {
      out_.commands.emplace_back(ClipDraw{clip});
      emitted_ = clip;
    }
    out_.commands.push_back(std::move(command));
  }

 private:
  DrawList& out_;
  std::optional<Rect> emitted_;
};

// Narrows the drawing to the part of the sprite its source shows, where the source reaches
// past the sprite's edges: that part keeps its place and scale in the drawn rectangle. False when
// none of the source lies on the sprite.
bool CutToSprite(const Rect& source, SpriteDraw& d) {
  const PixelImage& image = d.sprite->image;
  const Rect part = Rect::Intersect(source, {0, 0, float(image.width), float(image.height)});
  if (part.Empty()) return false;
  // Fractions of the source that the part leaves out on each side, mirrored with the picture.
  float left = (part.x - source.x) / source.w;
  float right = (source.x + source.w - part.x - part.w) / source.w;
  float top = (part.y - source.y) / source.h;
  float bottom = (source.y + source.h - part.y - part.h) / source.h;
  if (d.flipX) std::swap(left, right);
  if (d.flipY) std::swap(top, bottom);
  d.dest = {d.dest.x + left * d.dest.w, d.dest.y + top * d.dest.h, d.dest.w * (1 - left - right),
            d.dest.h * (1 - top - bottom)};
  d.source = part;
  return true;
}

// What the draw pass needs besides the nodes.
struct DrawContext {
  const Node* pressed = nullptr;
  const Node* hovered = nullptr;
  Rect window;  // the whole window in design space
};

// A background's rectangle: its proportions kept, as small as covers the window, centred on it.
Rect CoverRect(Vec2 size, const Rect& window) {
  const float s = std::max(window.w / size.x, window.h / size.y);
  return {window.x + (window.w - size.x * s) / 2, window.y + (window.h - size.y * s) / 2,
          size.x * s, size.y * s};
}

// The draw step of a node's Image, if it shows anything.
std::optional<SpriteDraw> ImageStep(const Node& node, const WorldTransform& w,
                                    const DrawContext& context) {
  const Node* pressed = context.pressed;
  const Image* img = node.GetImage();
  if (!img || !(img->color.a > 0)) return std::nullopt;
  if (img->coverWindow) {
    const Vec2 size = img->DrawSize();
    if (!(size.x > 0 && size.y > 0) || context.window.Empty()) return std::nullopt;
    SpriteDraw d;
    d.sprite = img->sprite;
    const Rect cover = CoverRect(size, context.window);
    d.dest = cover;
    if (d.sprite) {
      // Only the whole sprite pixels that reach into the window are drawn, so the picture never
      // reaches far past the window's edges (a software renderer cuts it there by whole source
      // pixels, and moves it by as much).
      const Rect shown = img->source.Empty() ? Rect{0, 0, size.x, size.y} : img->source;
      const float sx = shown.w / cover.w;
      const float sy = shown.h / cover.h;
      const Rect& window = context.window;
      const float x0 = std::floor(shown.x + (window.x - cover.x) * sx);
      const float y0 = std::floor(shown.y + (window.y - cover.y) * sy);
      const float x1 = std::ceil(shown.x + (window.x + window.w - cover.x) * sx);
      const float y1 = std::ceil(shown.y + (window.y + window.h - cover.y) * sy);
      const Rect part{x0, y0, x1 - x0, y1 - y0};
      d.dest = {cover.x + (x0 - shown.x) / sx, cover.y + (y0 - shown.y) / sy, part.w / sx,
                part.h / sy};
      if (!CutToSprite(part, d)) return std::nullopt;
    }
    d.centre = {d.dest.x + d.dest.w / 2, d.dest.y + d.dest.h / 2};
    d.tint = img->color;
    return d;
  }
  const Vec2 size = img->DrawSize();
  const float width = size.x * std::abs(w.scale.x);
  const float height = size.y * std::abs(w.scale.y);
  if (!(width > 0 && height > 0)) return std::nullopt;
  // A negative scale mirrors the picture, and its pivot with it.
  SpriteDraw d;
  d.sprite = img->sprite;
  d.flipX = w.scale.x < 0;
  d.flipY = w.scale.y < 0;
  const Vec2 pivot = img->Pivot();
  const float px = d.flipX ? 1 - pivot.x : pivot.x;
  const float py = d.flipY ? 1 - pivot.y : pivot.y;
  d.dest = {w.position.x - px * width, w.position.y - py * height, width, height};
  if (d.sprite && !img->source.Empty() && !CutToSprite(img->source, d)) return std::nullopt;
  d.centre = w.position;
  d.angle = w.rotation;
  d.tint = img->color;
  const Button* button = node.GetButton();
  d.greyed = button && !button->interactable;
  if (&node == pressed && button && button->interactable) {
    // Held down: a little darker, so the player sees the press land.
    d.tint.r *= 0.8f;
    d.tint.g *= 0.8f;
    d.tint.b *= 0.8f;
  }
  return d;
}

void AddToPicture(const Node& node, const WorldTransform& parent, const std::optional<Rect>& above,
                  const DrawContext& context, PictureBuilder& builder) {
  if (!node.ActiveSelf() || node.DestroyPending()) return;
  WorldTransform w = node.Under(parent);
  if (&node == context.hovered) {
    // The hover look: the button and everything on it a little larger, around its position.
    w.scale.x *= App::kHoverScale;
    w.scale.y *= App::kHoverScale;
  }
  const std::optional<Rect> clip = Narrow(above, node, w);
  if (clip && clip->Empty()) return;  // clipped away entirely
  if (std::optional<SpriteDraw> image = ImageStep(node, w, context))
    builder.Add(std::move(*image), clip);
  if (const Text* t = node.GetText(); t && !t->text.empty() && t->color.a > 0)
    builder.Add(TextDraw{*t, w.position, w.scale, w.rotation}, clip);
  for (const auto& c : node.Children()) AddToPicture(*c, w, clip, context, builder);
}

// Black over the whole window at this opacity, above everything drawn so far.
void AddVeil(DrawList& list, const Rect& window, float alpha) {
  const auto lastClip = std::find_if(list.commands.rbegin(), list.commands.rend(),
                                     [](auto& c) { return std::holds_alternative<ClipDraw>(c); });
  if (lastClip != list.commands.rend() && std::get<ClipDraw>(*lastClip).rect)
    list.commands.emplace_back(ClipDraw{std::nullopt});
  SpriteDraw veil;
  veil.dest = window;
  veil.centre = {window.x + window.w / 2, window.y + window.h / 2};
  veil.tint = {0, 0, 0, alpha};
  list.commands.emplace_back(veil);
}

}  // namespace

DrawList App::Picture() const {
  const Rect window = ScreenFit().WindowArea(screenW_, screenH_);
  const double fade = FadeProgress();
  DrawList list;
  if (fadeFrom_ && fade < 0.5) {
    list = *fadeFrom_;
  } else {
    list.clear = clearColor;
    PictureBuilder builder(list);
    const DrawContext context{pressed_, hovered_, window};
    AddToPicture(*sceneRoot_, {}, std::nullopt, context, builder);
    AddToPicture(*survivorRoot_, {}, std::nullopt, context, builder);
  }
  list.screenW = screenW_;
  list.screenH = screenH_;
  if (fadeFrom_) AddVeil(list, window, float(fade < 0.5 ? fade * 2 : 2 - fade * 2));
  return list;
}

void App::Draw(Renderer& renderer) const {
  Picture().PlayOn(renderer);
}

// -------------------------------------------------------------------------------- services

bool App::OpenUrl(std::string_view url) {
  if (!urlOpener_) {
    log_->Write("No way to open web addresses here: " + std::string(url.substr(0, 200)));
    return false;
  }
  return urlOpener_->Open(url, *log_);
}

std::optional<bool> App::LastUrlOutcome() const {
  return urlOpener_ ? urlOpener_->LastOutcome() : std::nullopt;
}

}  // namespace fr
