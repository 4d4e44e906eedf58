#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/geometry.h"
#include "platform/app/input.h"
#include "platform/app/node.h"
#include "platform/app/renderer.h"
#include "platform/app/routine.h"

namespace fr {

class Log;
class Recorder;
class UrlOpener;

// The app platform that every screen runs on: the scene graph with its scene and the objects that
// survive scene loads, the frame loop, input, the routine scheduler and the services a screen
// reaches through its node (log, screen size, web addresses, recording).
//
// One frame (RunFrame): starts of new behaviours -> pointer presses, then keys -> per-frame
// calls -> due routines -> destroyed nodes, then a requested scene load -> texts recorded. The
// backend then draws (Draw). Survivors are drawn over the scene and get presses first. Only the
// backend reads the real clock, once per frame, and passes the duration in; tests pass it
// themselves (RunFor, RunUntil), so long sequences run in milliseconds.
class App {
 public:
  explicit App(Log& log);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The App most recently made and still alive, for class-wide code that has no node at hand.
  // Code with a node uses node.GetApp().
  static App* Current();

  // --- Scenes
  // Loads a registered scene: destroys the current scene's objects (all but the survivors),
  // builds the new one and starts its behaviours. Asked during a frame, it happens at the end of
  // the frame. An unknown name is refused with a log line (returns false).
  bool LoadScene(std::string_view name);
  const std::string& SceneName() const { return sceneName_; }
  uint64_t SceneLoads() const { return sceneLoads_; }
  Node& SceneRoot() { return *sceneRoot_; }
  const Node& SceneRoot() const { return *sceneRoot_; }
  Node& SurvivorRoot() { return *survivorRoot_; }
  const Node& SurvivorRoot() const { return *survivorRoot_; }
  // Moves the node's top-level object (the node itself when it is one) among the objects that
  // survive scene loads.
  void DontDestroyOnLoad(Node& node);
  // Makes an object from a template (or a copy of a node) as the last child of parent, or as a
  // top-level object of the scene when parent is null. Its behaviours start before their first
  // frame.
  Node& Instantiate(const NodeTemplate& make, Node* parent = nullptr);
  Node& Instantiate(const Node& original, Node* parent = nullptr);
  // Removes the node and its sub-tree at the end of the frame (at once outside a frame).
  void Destroy(Node& node);

  // --- Frame loop
  void RunFrame(float dt);
  void RunFor(double seconds, float dt = 1.0f / 60.0f);
  // Runs frames until pred holds (checked before each frame) or timeout seconds passed; true when
  // pred held.
  bool RunUntil(const std::function<bool()>& pred, double timeout, float dt = 1.0f / 60.0f);
  bool InFrame() const { return inFrame_; }
  // How long the loop may wait for input before it needs to run the next frame: 0 while a
  // behaviour wants every frame, input or a scene load is pending or a routine waits on a
  // condition; else the time until the earliest routine or behaviour wake-up (Behaviour::
  // NextUpdateIn); infinity when nothing is due. The window sleeps through it once a frame drew
  // nothing new.
  double IdleFor() const;
  double Time() const { return time_; }
  uint64_t FrameCount() const { return frame_; }
  Scheduler& Routines() { return scheduler_; }

  // --- Drawing: the backend calls this after RunFrame.
  // The picture of the scene as it stands: the scene, then the survivors over it. The button
  // under the mouse (Hovered) is drawn a little larger, its label with it, while it takes presses;
  // a scene change fades (sceneFade).
  DrawList Picture() const;
  void Draw(Renderer& renderer) const;
  Color clearColor = Color::Black();

  // Seconds a scene change takes on screen: the last picture of the old scene darkens to black
  // in the first half, the new scene comes out of black in the second. The new scene is loaded
  // and running from the start; presses during the first half are dropped (they were aimed at
  // the old picture), keys go to the new scene. Each frame moves the fade on by at most
  // kFadeStep, so the long frame after a slow scene build does not skip it. 0: scenes cut.
  // The window sets it (kSceneFade); pictures and tests cut unless they ask.
  double sceneFade = 0;
  static constexpr double kSceneFade = 0.2;
  static constexpr double kFadeStep = 1.0 / 30.0;
  bool Fading() const { return fadeFrom_.has_value(); }
  // How far the fade has come, 0 to 1 (1 when none is running).
  double FadeProgress() const;

  // A button drawn larger while the mouse is over it (the platform's hover look, like the
  // disabled look of the painter).
  static constexpr float kHoverScale = 1.06f;
  // The pressable button under the mouse, or nullptr: found again at the end of every frame, so
  // it follows screens that change under a resting mouse.
  const Node* Hovered() const { return hovered_; }
  // --- Input, delivered at the start of the next frame.
  void PushKey(const KeyEvent& key);
  void PushPointer(const PointerEvent& pointer);
  // A press and release at a point of the design space, as a player's click.
  void Click(Vec2 design);
  void PressKey(Key key) { PushKey(KeyEvent{key}); }
  // The button node a press at this design point would reach, or nullptr.
  Node* ButtonAt(Vec2 design);
  // A player's click on the middle of the node's drawn area (its Image, else its Button size).
  // Whatever is on top there gets it, as for a real click. Scripted sessions use this.
  void Tap(const Node& node);
  // The node at a path of names or child indices below the scene root, the survivor root
  // ("DontDestroyOnLoad/..."), or with the scene's name first: "GameEX/display/7",
  // "buttons/PLAY". nullptr when there is none.
  Node* Find(std::string_view path);

  // --- Screen: size of the window in pixels and where the design space sits in it.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenW_; }
  int ScreenHeight() const { return screenH_; }
  Letterbox ScreenFit() const { return Letterbox::Fit(screenW_, screenH_); }

  // --- Services
  Log& GetLog() const { return *log_; }
  // Opens a web address (https only). Without an opener set, the address is refused and logged.
  bool OpenUrl(std::string_view url);
  // What became of the last address opened, once the system says (UrlOpener::LastOutcome).
  std::optional<bool> LastUrlOutcome() const;
  void SetUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  Recorder* GetRecorder() const { return recorder_; }

  // Asks the backend to end the main loop after this frame (window closed, exit chosen).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void LoadNow(const std::string& name);
  void StartPending();
  std::vector<Behaviour*> Snapshot(bool startedOnly) const;
  bool Busy() const { return inFrame_ || loading_; }
  void DispatchKeys();
  void DispatchPointers();
  void DestroyPending();
  void CollectBehaviours(const Node& node, std::vector<Behaviour*>& out) const;
  Node* ButtonAtIn(Node& node, Vec2 design, bool& blocked, const WorldTransform& parent);
  void AttachRoot(Node& root);
  void FindHovered();

  Log* log_;
  App* previous_;
  Scheduler scheduler_;
  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<Node> survivorRoot_;
  std::string sceneName_;
  std::string pendingScene_;
  bool loadPending_ = false;
  bool loading_ = false;
  uint64_t sceneLoads_ = 0;
  std::vector<Node*> toDestroy_;

  double time_ = 0;
  uint64_t frame_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;

  std::deque<KeyEvent> keys_;
  std::deque<PointerEvent> pointers_;
  Node* pressed_ = nullptr;    // button under the pointer when it went down
  std::optional<Vec2> mouse_;  // the mouse in window pixels, while it is over the window
  Node* hovered_ = nullptr;

  std::optional<DrawList> fadeFrom_;  // the old scene's last picture, while a fade runs
  double fadeElapsed_ = 0;

  int screenW_ = int(kDesignWidth);
  int screenH_ = int(kDesignHeight);
  UrlOpener* urlOpener_ = nullptr;
  Recorder* recorder_ = nullptr;
};

}  // namespace fr
