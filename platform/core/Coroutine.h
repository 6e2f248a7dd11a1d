#pragma once
// The coroutine library under one name. Older standard libraries (the one
// emscripten 3.1 brings) have it only as <experimental/coroutine>, where
// clang looks for the same types in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace nadi::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace nadi::coro
#else
#include <experimental/coroutine>
namespace nadi::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace nadi::coro
#endif
