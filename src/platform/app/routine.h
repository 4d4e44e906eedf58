#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/app/coroutine.h"

namespace fr {

class Behaviour;
struct RoutineTask;

// A sequence of steps separated by timed waits: a coroutine that co_awaits Wait(seconds),
// WaitUntil(condition), Animate(seconds, apply), Repeat(times, seconds, ...) or another Routine
// (which then runs to its end as a part of this one).
// Start one with Behaviour::StartRoutine; it runs at once up to its first wait, and the frame loop
// resumes it after the per-frame calls of a later frame. It belongs to its behaviour and is
// destroyed with it, or when it is stopped, so no routine outlives its scene.
//
// Lifetime rules, because the coroutine frame outlives the call that made it:
// - Coroutine parameters are taken by value (never a reference or a string_view).
// - A lambda that is a coroutine captures nothing by reference (the captures live in the lambda
//   object, which is gone after the call); prefer member functions and pass `this` explicitly.
// - A lambda written inside a co_await expression (an argument of Animate, Repeat, WaitUntil or
//   of a routine of ours) captures only pointers, `this` and numbers: GCC 12 destroys it twice
//   otherwise (see kSafeInCoAwait). Name any other lambda first and pass it by name.
//
// Timing: a wait of s seconds ends s seconds after the previous wait of the routine ended (or
// after the frame time when the routine started or left a WaitUntil), so frame pacing does not
// stretch a sequence. It resumes on the first frame whose time reaches that moment, but never on
// the frame that issued it: a wait of 0 resumes on the next frame. A routine resumes at most once
// per frame, so when one long frame passes two waits the second one ends on the next frame, and
// the routine's steps keep their order against the per-frame calls. The helpers below (Repeat,
// Animate) are made of such waits and count time the same way.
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

// GCC 12 destroys a lambda written inside a co_await expression twice when its captures are not
// trivially destructible (a std::string, a shared_ptr, a std::function): a double free. Lambdas
// that capture only pointers, `this` and numbers are safe; any other lambda is named before the
// co_await and passed by name. The awaitables below refuse the unsafe form when they are built.
template <typename F>
struct IsStdFunction : std::false_type {};
template <typename R, typename... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
template <typename F>
constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
    IsStdFunction<std::remove_cvref_t<F>>::value;
template <typename F>
constexpr void CheckCoAwaitArgument() {
  static_assert(kSafeInCoAwait<F>,
                "a lambda that holds strings, shared pointers or functions is destroyed twice "
                "inside co_await (GCC 12): name it first and pass it by name");
}

// co_await Wait(seconds): resume after this much frame time (see Routine for the rules).
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(condition): resume on the first later frame where the condition holds,
// checked once per frame after the per-frame calls. The next wait counts from that frame's time.
struct WaitUntil {
  template <typename F>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
    CheckCoAwaitArgument<F>();
  }
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// co_await Animate(seconds, apply): a Wait(seconds) that also calls apply(progress) when it is
// issued and on every later frame that moves it on until it ends, progress being the share of the
// wait that the frame's time has passed, from 0 to 1. It never goes back, and the last call, on the
// frame the wait ends, gives exactly 1 (once: a wait already over when issued, or of 0 or less,
// calls apply(1) at once and ends on the next frame, like Wait(0)). Time counts as for Wait: from
// where the previous wait ended, and the next wait counts from this one's end, so animations and
// waits chain without drift. apply runs with the routines, after the per-frame calls; it is kept
// until the wait ends, so it must not capture locals by reference.
//
//   co_await Animate(0.3, [banner](float t) { banner->scale = {t, t}; });
struct Animate {
  template <typename F>
  Animate(double s, F&& f) : seconds(s), apply(std::forward<F>(f)) {
    CheckCoAwaitArgument<F>();
  }
  double seconds;
  std::function<void(float)> apply;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// co_await Repeat(times, seconds, stopWhen, afterEach): `times` waits of `seconds` each, made as
// a sequence of Wait (so 10 waits of 0.12 s end 1.2 s after they began, at the frame pacing of
// Wait). After each wait, stopWhen (when given) is asked first: when it holds, the repeat ends
// there; otherwise afterEach (when given) is called with the number of waits made so far (1 to
// times). The first wait is always made, whatever stopWhen says before it: a flag set earlier
// cuts the repeat short only at the end of a wait, never in the middle of one. A times of 0 or
// less makes no wait at all.
//
//   co_await Repeat(10, 0.12, [this] { return stopAnimating; });  // up to 1.2 s, cut at a press
Routine RepeatWaits(int times, double seconds, std::function<bool()> stopWhen,
                    std::function<void(int)> afterEach);
template <typename Stop = std::function<bool()>, typename Each = std::function<void(int)>>
Routine Repeat(int times, double seconds, Stop&& stopWhen = {}, Each&& afterEach = {}) {
  CheckCoAwaitArgument<Stop>();
  CheckCoAwaitArgument<Each>();
  return RepeatWaits(times, seconds, std::forward<Stop>(stopWhen), std::forward<Each>(afterEach));
}

// Per-frame timers, for components that count time in their per-frame call instead of a routine.
//
// TickTimer: an animation paced by ticks. Advance adds the frame's duration; when the sum exceeds
// the tick length (strictly), the sum starts again from 0 and Advance returns true: take one
// step. At most one step per frame; time beyond the tick length is dropped, so a slow frame
// slows the animation down rather than making it jump.
struct TickTimer {
  explicit TickTimer(float tickLength = 0) : length(tickLength) {}
  bool Advance(float dt) {
    sum += dt;
    if (sum <= length) return false;
    sum = 0;
    return true;
  }
  void Restart() { sum = 0; }
  float length;
  float sum = 0;
};

// Countdown: a delay counted down by frame durations, such as the end delay of a bonus screen.
// Start sets (or sets again) the full length; Advance subtracts the frame's duration while time is
// left and returns true on the one frame where it reaches 0 or less.
struct Countdown {
  void Start(float seconds) { left = seconds; }
  void Cancel() { left = 0; }
  bool Running() const { return left > 0; }
  bool Advance(float dt) {
    if (left <= 0) return false;
    left -= dt;
    return left <= 0;
  }
  float left = 0;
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
  // Set by the awaitables that decide themselves when they are due (WaitUntil, Animate): asked
  // once per frame after the issuing one; a time means "resume now, later waits count from it".
  std::function<std::optional<double>(double now)> poll;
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
  // The frame time when the earliest live routine is due: -infinity when one is polled every
  // frame (WaitUntil, Animate), infinity when none waits.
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
