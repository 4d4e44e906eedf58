/*
 * Ties a behaviour's routines to the scheduler of the App above its node. StartRoutine remembers
 * that scheduler, and stopping and destruction go through the remembered pointer, which stays null
 * until a routine has been started.
 */
#include "platform/app/behaviour.h"

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {

Behaviour::~Behaviour() {
  if (scheduler_) scheduler_->StopOwnedBy(this);
}

App* Behaviour::GetApp() const {
  return node_ ? node_->GetApp() : nullptr;
}

// Falls back to the current App, then to a NullLog, so a detached behaviour still gets a valid
// reference.
Log& Behaviour::GetLog() const {
  if (App* app = GetApp()) return app->GetLog();
  if (App* current = App::Current()) return current->GetLog();
  static NullLog none;
  return none;
}

RoutineId Behaviour::StartRoutine(std::string name, Routine routine) {
  App* app = GetApp();
  if (!app) {
    GetLog().Write("Routine " + name + " not started: " +
                   (node_ ? node_->Path() : std::string("?")) + " is not in a scene");
    return 0;
  }
  scheduler_ = &app->Routines();
  return scheduler_->Start(this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
  if (scheduler_) scheduler_->Stop(id);
}

void Behaviour::StopAllRoutines() {
  if (scheduler_) scheduler_->StopOwnedBy(this);
}

}  // namespace fr
