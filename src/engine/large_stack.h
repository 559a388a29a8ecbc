#pragma once

#include <functional>

// Deep script recursion needs far more stack than a program's main thread has. The engine's entry
// points run their work on one large, lazily committed stack of the same thread, so hooks and
// dialogs still run on the caller's thread.
namespace kivo {

bool OnLargeStack();
// Throws common::Failure when the large stack is nearly used up, so that absurdly deep nesting ends
// like any run-time failure instead of overflowing.
void CheckStackSpace();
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

}  // namespace kivo
