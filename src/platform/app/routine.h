#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/coroutine.h"

namespace fr {

class Behaviour;
struct RoutineTask;

// A sequence of steps separated by timed waits: a coroutine that co_awaits Wait(seconds),
// WaitUntil(condition) or another Routine (which then runs to its end as a part of this one).
// Start one with Behaviour::StartRoutine; it runs at once up to its first wait, and the frame loop
// resumes it after the per-frame calls of a later frame. It belongs to its behaviour and is
// destroyed with it, or when it is stopped, so no routine outlives its scene.
//
// Lifetime rules, because the coroutine frame outlives the call that made it:
// - Coroutine parameters are taken by value (never a reference or a string_view).
// - A lambda that is a coroutine captures nothing by reference (the captures live in the lambda
//   object, which is gone after the call); prefer member functions and pass `this` explicitly.
//
// Timing: a wait of s seconds ends s seconds after the previous wait of the routine ended (or
// after the frame time when the routine started or left a WaitUntil), so frame pacing does not
// stretch a sequence. It resumes on the first frame whose time reaches that moment, but never on
// the frame that issued it: a wait of 0 resumes on the next frame. A routine resumes at most once
// per frame, so when one long frame passes two waits the second one ends on the next frame, and
// the routine's steps keep their order against the per-frame calls.
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;            // the scheduler's record of the outermost routine
    coro::coroutine_handle<> continuation;  // the routine that awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool Valid() const { return bool(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  // co_await on a routine: runs it inside the awaiting one, which continues when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  friend class Scheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// co_await Wait(seconds): resume after this much frame time (see Routine for the rules).
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(condition): resume on the first later frame where the condition holds,
// checked once per frame after the per-frame calls.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

// The scheduler's record of one started routine.
struct RoutineTask {
  RoutineId id = 0;
  std::string name;
  Behaviour* owner = nullptr;
  class Scheduler* scheduler = nullptr;
  Routine root;
  coro::coroutine_handle<> current;  // innermost suspended routine, resumed when due
  double wakeAt = 0;
  double base = 0;  // when the routine last started or resumed, counted as its waits say
  uint64_t issuedFrame = 0;
  std::function<bool()> until;
  bool running = false;
  bool stopped = false;
};

// Resumes the due routines once per frame, in the order they were started. Owned by the App.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine now up to its first wait. Returns 0 when it already ended.
  RoutineId Start(Behaviour* owner, std::string name, Routine routine);
  void Stop(RoutineId id);
  void StopOwnedBy(const Behaviour* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;

  // Called by the frame loop at the start of each frame: waits issued from now on count from
  // this time and frame.
  void BeginFrame(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }
  // Resumes every routine due in the current frame, in start order, each at most once. An
  // exception escaping a routine ends that routine and is rethrown here after the others ran.
  void ResumeDue();

  double Now() const { return now_; }
  uint64_t Frame() const { return frame_; }

  // Debug names of the routines still alive ("name (owner path)"), in start order.
  std::vector<std::string> Live() const;
  size_t LiveCount() const;
  // The frame time when the earliest live routine is due: -infinity when one waits on a condition
  // (checked every frame), infinity when none waits.
  double NextWake() const;

 private:
  void Resume(RoutineTask& task);
  void Sweep();

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  RoutineId nextId_ = 1;
  double now_ = 0;
  uint64_t frame_ = 0;
  int iterating_ = 0;
  std::exception_ptr pendingError_;
};

}  // namespace fr
