#pragma once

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
  virtual void Update(float dt) { (void)dt; }
  virtual void OnKey(const KeyEvent& key) { (void)key; }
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
  class Scheduler* scheduler_ = nullptr;  // where this behaviour's routines run
};

}  // namespace fr
