#pragma once

#include <cstdint>
#include <functional>

// Deep script recursion needs far more stack than a program's main thread has. The engine's entry
// points run their work on one large, lazily committed stack of the same thread, so hooks and
// dialogs still run on the caller's thread.
namespace engine {

bool OnLargeStack();

namespace large_stack {
// While work runs on the large stack: the lowest address it may reach before it must fail; else 0.
inline thread_local std::uintptr_t floor = 0;
[[noreturn]] void OutOfStack();
}  // namespace large_stack

// Throws common::Failure when the large stack is nearly used up, so that absurdly deep nesting ends
// like any run-time failure instead of overflowing.
inline void CheckStackSpace() {
  if (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < large_stack::floor)
    large_stack::OutOfStack();
}
// Runs `work` on the large stack and returns after it; exceptions travel back to the caller.
void RunSwitched(const std::function<void()>& work);

template <typename Work>
void RunOnLargeStack(Work&& work) {
  if (OnLargeStack()) {
    work();
  } else {
    RunSwitched(std::function<void()>(std::forward<Work>(work)));
  }
}

}  // namespace engine
