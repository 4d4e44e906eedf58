#pragma once

#include <limits>
#include <memory>
#include <string>

#include "platform/app/input.h"
#include "platform/app/routine.h"

namespace fr {

class App;
class Log;
class Node;

// A controller attached to a node. Start runs once, before the behaviour's first per-frame call
// and while its node is shown (a behaviour on a hidden node starts when the node is first shown);
// behaviours of a freshly loaded scene start in tree order before its first frame. Update runs
// once per frame with the frame's duration in seconds while the node is shown and enabled is set.
// OnKey receives every key press of the frame, before the per-frame calls, in the same order.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  virtual void Start() {}
  // An override need not call this one: it only notes that the behaviour has no per-frame work.
  virtual void Update(float dt) {
    (void)dt;
    hasUpdate_ = false;
  }
  virtual void OnKey(const KeyEvent& key) { (void)key; }
  // Seconds of frame time this behaviour can go without its per-frame call while no input comes
  // and no routine is due: when nothing on screen changes, the window sleeps until the earliest
  // of these. The default asks for every frame; it matters only for a behaviour with its own
  // Update. One whose Update only counts time or polls returns how long it can wait (kForever
  // while it has nothing to do); after a sleep, that Update gets the whole time slept as the
  // frame's duration.
  virtual double NextUpdateIn() const { return 0; }
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  // A copy for Node::Clone; behaviours that cannot be copied return nullptr (the default).
  virtual std::unique_ptr<Behaviour> Clone() const { return nullptr; }

  Node& GetNode() const { return *node_; }
  // The App of the node; nullptr while the node is detached (a template being built).
  App* GetApp() const;
  Log& GetLog() const;
  bool Started() const { return started_; }

  // Starts a routine owned by this behaviour (see Routine). The name shows in the scheduler's
  // list of live routines. Returns 0 (and logs) when the node is not in an App.
  RoutineId StartRoutine(std::string name, Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  bool enabled = true;

 private:
  friend class Node;
  friend class App;
  Node* node_ = nullptr;
  bool started_ = false;
  bool hasUpdate_ = true;                 // until the base Update runs
  class Scheduler* scheduler_ = nullptr;  // where this behaviour's routines run
};

}  // namespace fr
