/*
 * Runs coroutines in step with the frame loop. Start resumes a new routine at once; each awaitable
 * that suspends writes into the shared RoutineTask which handle to resume and when, as a wakeAt
 * time or a poll function, and ResumeDue checks that against the frame time. Stopping only marks a
 * task. Sweep frees marked and ended tasks, and runs only while iterating_ is 0, so no coroutine
 * frame is destroyed while it executes. BeginFrame has to come before ResumeDue, which skips waits
 * issued under the current frame number.
 */
#include "platform/app/routine.h"

#include <algorithm>
#include <limits>

#include "platform/app/behaviour.h"
#include "platform/app/node.h"

namespace fr {

namespace {
// Frame durations add up with rounding errors (60 x 1/60 is not exactly 1); a wait counts as due
// when it is this close.
constexpr double kTimeSlack = 1e-6;

// Counts a nesting level for as long as it lives, also when a condition or destructor throws.
struct Nest {
  explicit Nest(int& n) : level(n) { ++level; }
  ~Nest() { --level; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;
  int& level;
};
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning the continuation passes control straight to the awaiting routine within the same
// resume call. The outermost routine has none, so control goes back to Scheduler::Resume; its
// frame stays suspended at the end, where Done and the stored error can still be read.
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& c = child.promise();
  // The child shares the parent's task, so a wait at any depth writes to the one record the
  // scheduler looks at.
  c.task = parent.promise().task;
  c.continuation = parent;
  if (c.task) c.task->current = child;
  return child;
}

void Routine::Awaiter::await_resume() const {
  // An error climbs one level per await: uncaught here, it is stored in the awaiting routine's
  // promise, and so on up to the root.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  RoutineTask* task = h.promise().task;
  if (!task) return;  // never started by a scheduler: stays suspended until destroyed
  task->current = h;
  task->poll = nullptr;
  // Counted from base, not from the current frame time, so a late frame does not delay the waits
  // after it.
  task->wakeAt = task->base + std::max(0.0, seconds);
  task->issuedFrame = task->scheduler->Frame();
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->current = h;
  task->poll = [condition = std::move(condition)](double now) -> std::optional<double> {
    // Returning now rather than an earlier time makes this frame's time the base of the next wait.
    if (condition()) return now;
    return std::nullopt;
  };
  task->issuedFrame = task->scheduler->Frame();
}

void Animate::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  const double start = task->base;
  const double length = seconds > 0 ? seconds : 0;
  const double end = start + length;
  // Progress at a frame time: the share of the wait passed, 1 once the wait is due.
  auto progress = [start, length, end](double now) {
    // With a length of 0 the end equals the start, so this test is met and the division below is
    // not reached.
    if (now + kTimeSlack >= end) return 1.0;
    return std::clamp((now - start) / length, 0.0, 1.0);
  };
  const double first = progress(task->scheduler->Now());
  apply(float(first));  // may throw: then the routine ends here, with nothing left to poll
  task->current = h;
  task->wakeAt = end;
  task->issuedFrame = task->scheduler->Frame();
  task->poll = [apply = std::move(apply), progress, end,
                last = first](double now) mutable -> std::optional<double> {
    const double p = progress(now);
    // Skips frames that add no progress. If the first call already gave 1, this also prevents a
    // second apply(1).
    if (p > last) {
      last = p;
      apply(float(p));
    }
    // Started at 1.0 for 0.3 s, a frame at 1.1 applies 0.333 and one at 1.32 applies 1; the next
    // wait then counts from 1.3.
    if (p >= 1) return end;
    return std::nullopt;
  };
}

Routine RepeatWaits(int times, double seconds, std::function<bool()> stopWhen,
                    std::function<void(int)> afterEach) {
  for (int done = 1; done <= times; ++done) {
    co_await Wait(seconds);
    // If stopWhen first holds after the third wait, afterEach has been called with 1 and 2 only.
    if (stopWhen && stopWhen()) co_return;
    if (afterEach) afterEach(done);
  }
}

Scheduler::~Scheduler() {
  StopAll();
}

RoutineId Scheduler::Start(Behaviour* owner, std::string name, Routine routine) {
  if (!routine.Valid() || routine.Done()) return 0;
  auto owned = std::make_unique<RoutineTask>();
  RoutineTask* task = owned.get();
  task->id = nextId_++;
  task->name = std::move(name);
  task->owner = owner;
  task->scheduler = this;
  task->root = std::move(routine);
  // Must be set before the first resume: an awaitable that finds no task records nothing, and the
  // routine would never be due.
  task->root.handle_.promise().task = task;
  task->current = task->root.handle_;
  task->issuedFrame = frame_;
  task->base = now_;
  tasks_.push_back(std::move(owned));
  const RoutineId id = task->id;
  Resume(*task);
  const bool alive = IsRunning(id);
  // When called from inside a running routine or pass, sweeping and rethrowing are left to the
  // outer call, since the vector and the frames are in use.
  if (!iterating_) {
    Sweep();
    if (pendingError_) std::rethrow_exception(std::exchange(pendingError_, nullptr));
  }
  return alive ? id : 0;
}

void Scheduler::Resume(RoutineTask& task) {
  // Keeps ResumeDue from resuming a coroutine that is already executing, should it be reached from
  // inside one.
  task.running = true;
  {
    Nest nest(iterating_);
    task.current.resume();  // exceptions inside stay in the promise
  }
  task.running = false;
  if (task.root.Done()) {
    task.stopped = true;
    // Only the first error is kept until it is rethrown; later ones are dropped.
    if (auto& error = task.root.handle_.promise().error; error && !pendingError_)
      pendingError_ = error;
  }
}

// A routine may stop itself: its code runs on to its next suspension, and after that it is not
// resumed.
void Scheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id) t->stopped = true;
  if (!iterating_) Sweep();
}

void Scheduler::StopOwnedBy(const Behaviour* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopped = true;
  if (!iterating_) Sweep();
}

void Scheduler::StopAll() {
  for (auto& t : tasks_) t->stopped = true;
  if (!iterating_) Sweep();
}

// An unknown id gives false, and so does the 0 that Start returns, as ids begin at 1.
bool Scheduler::IsRunning(RoutineId id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return !t->stopped && !t->root.Done();
  return false;
}

void Scheduler::ResumeDue() {
  {
    Nest nest(iterating_);
    // Routines started during this pass were issued this frame and are skipped below.
    for (size_t i = 0; i < tasks_.size(); ++i) {
      // Fetched by index because a resumed routine may start others and make the vector
      // reallocate; the task itself stays in place behind its unique_ptr.
      RoutineTask& t = *tasks_[i];
      if (t.stopped || t.running || t.root.Done() || t.issuedFrame >= frame_) continue;
      std::optional<double> due;
      if (t.poll) {
        try {
          due = t.poll(now_);
        } catch (...) {
          // As an exception inside the routine: it ends the routine, the others still run.
          t.stopped = true;
          if (!pendingError_) pendingError_ = std::current_exception();
          continue;
        }
      } else if (now_ + kTimeSlack >= t.wakeAt) {
        due = t.wakeAt;
      }
      // The poll itself may have stopped this task, so the flag is read again.
      if (!due || t.stopped) continue;
      // Set before resuming, because the next wait reads it at once: a wait due at 1.500 but
      // resumed at 1.510 leaves 1.500, and a following wait of 0.5 s is due at 2.000.
      t.base = *due;
      t.poll = nullptr;
      Resume(t);
    }
  }
  if (!iterating_) Sweep();
  if (pendingError_) std::rethrow_exception(std::exchange(pendingError_, nullptr));
}

void Scheduler::Sweep() {
  // Frames are destroyed outside the vector's erase: their locals' destructors may stop others.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  for (auto& t : tasks_)
    if (t->stopped || t->root.Done()) dead.push_back(std::move(t));
  // Tasks moved to dead left null pointers behind; removing them first means the destructors below
  // see a consistent list.
  std::erase(tasks_, nullptr);
  {
    Nest nest(iterating_);
    // Stops made by these destructors only mark tasks, as iterating_ is raised; the check below
    // then sweeps again until none is left.
    dead.clear();
  }
  if (!iterating_ && std::any_of(tasks_.begin(), tasks_.end(),
                                 [](const auto& t) { return t->stopped || t->root.Done(); }))
    Sweep();
}

std::vector<std::string> Scheduler::Live() const {
  std::vector<std::string> out;
  for (const auto& t : tasks_) {
    if (t->stopped || t->root.Done()) continue;
    const std::string owner = t->owner ? t->owner->GetNode().Path() : "";
    out.push_back(owner.empty() ? t->name : t->name + " (" + owner + ")");
  }
  return out;
}

size_t Scheduler::LiveCount() const {
  return size_t(std::count_if(tasks_.begin(), tasks_.end(),
                              [](const auto& t) { return !t->stopped && !t->root.Done(); }));
}

double Scheduler::NextWake() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& t : tasks_) {
    if (t->stopped || t->root.Done()) continue;
    // Tested before wakeAt, because Animate sets both and still needs a call on every frame.
    if (t->poll) return -std::numeric_limits<double>::infinity();
    next = std::min(next, t->wakeAt);
  }
  return next;
}

}  // namespace fr
