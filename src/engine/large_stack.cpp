/*
 * Runs work on a large stack of the calling thread and returns when it ends. RunSwitched maps that
 * stack on a thread's first call and points a fresh context at Trampoline on it. It then stores
 * the work in the thread's Switch, sets the floor that CheckStackSpace tests, and swaps over
 * through EnterFiber. Trampoline runs the work, keeps any exception in the same Switch and swaps
 * back, after which RunSwitched clears the floor and rethrows.
 */
#include "engine/large_stack.h"

#include "common/failure.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <cstdint>
#include <exception>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LUMAREST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMAREST_ASAN 1
#endif
#endif

#ifdef LUMAREST_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {
namespace {

// Address space only: pages are committed as the stack grows into them. 10000 nested script calls
// take about 14 MB, 27 MB with AddressSanitizer, which gives up cleaning stacks of more than 64 MB
// when an exception unwinds.
constexpr size_t kStackSize = size_t{60} << 20;
// Inaccessible pages below the stack: an overrun faults at once instead of writing over whatever
// the next mapping holds.
constexpr size_t kGuardSize = size_t{64} << 10;

struct Switch {
  ucontext_t caller{};
  ucontext_t fiber{};
  void* stack = nullptr;
  bool active = false;
  const std::function<void()>* work = nullptr;
  std::exception_ptr failure;
  const void* callerBottom = nullptr;
  size_t callerSize = 0;
  void* fakeStack = nullptr;
};

// Per thread, so each thread has its own stack and contexts; Trampoline takes no arguments and
// reaches the work and the failure through this.
thread_local Switch current;

void EnterFiber() {
#ifdef LUMAREST_ASAN
  __sanitizer_start_switch_fiber(&current.fakeStack, current.stack, kStackSize);
#endif
  swapcontext(&current.caller, &current.fiber);
#ifdef LUMAREST_ASAN
  __sanitizer_finish_switch_fiber(current.fakeStack, nullptr, nullptr);
#endif
}

void Trampoline() {
#ifdef LUMAREST_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &current.callerBottom, &current.callerSize);
#endif
  // An exception must not leave Trampoline, which has no caller frames on this stack; it is kept
  // and rethrown by RunSwitched on the caller's stack.
  try {
    (*current.work)();
  } catch (...) {
    current.failure = std::current_exception();
  }
#ifdef LUMAREST_ASAN
  __sanitizer_start_switch_fiber(nullptr, current.callerBottom, current.callerSize);
#endif
  // Swaps back instead of returning: uc_link is null, so returning from Trampoline would end the
  // thread.
  swapcontext(&current.fiber, &current.caller);
}

}  // namespace

bool OnLargeStack() {
  return current.active;
}

void large_stack::OutOfStack() {
  throw common::Failure("Out of stack space");
}

void RunSwitched(const std::function<void()>& work) {
  if (!current.stack) {
    void* mapping = mmap(nullptr, kGuardSize + kStackSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    if (mprotect(mapping, kGuardSize, PROT_NONE) != 0) {
      munmap(mapping, kGuardSize + kStackSize);
      throw std::bad_alloc();
    }
    current.stack = static_cast<char*>(mapping) + kGuardSize;
  }
  getcontext(&current.fiber);
  current.fiber.uc_stack.ss_sp = current.stack;
  current.fiber.uc_stack.ss_size = kStackSize;
  current.fiber.uc_link = nullptr;
  makecontext(&current.fiber, Trampoline, 0);
  current.work = &work;
  current.failure = nullptr;
  current.active = true;
  // CheckStackSpace fails once a frame sits below the stack base plus 8 MB, so work gets about 52
  // of the 60 MB and the last 8 MB stay for what runs after the check fails.
  constexpr std::uintptr_t kReserve = std::uintptr_t{8} << 20;
  large_stack::floor = reinterpret_cast<std::uintptr_t>(current.stack) + kReserve;
  EnterFiber();
  large_stack::floor = 0;
  current.active = false;
  if (current.failure) {
    std::exception_ptr failure = current.failure;
    current.failure = nullptr;
    std::rethrow_exception(failure);
  }
}

}  // namespace engine
