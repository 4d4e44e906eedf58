#pragma once

// The one place that includes the coroutine header: a WebAssembly build uses a standard library
// that has only the experimental one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace fr::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace fr::coro
#else
#include <experimental/coroutine>
namespace fr::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace fr::coro
#endif
