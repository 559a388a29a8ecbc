#pragma once

#include <new>
#include <stdexcept>

#include "common/failure.h"

// Run-time failures: they end the step that raised them (a function call, a library call, a store)
// and the script goes on. A step that asked for more memory than there is fails the same way.
namespace engine {

// Calls nested as deep as the engine allows. Unlike other failures it ends the whole run: no call
// catches it, since each caller up the chain would only call again (a recursion inside a return
// expression evaluates its text a second time, doubling the calls at every level).
class NestingLimit : public common::Failure {
 public:
  NestingLimit() : common::Failure("Calls nested too deep") {}
};

// Runs `work`; false when a run-time failure ended it. A NestingLimit goes on up.
template <typename Work>
bool EndsNormally(Work&& work) {
  try {
    work();
    return true;
  } catch (const NestingLimit&) {
    throw;
  } catch (const common::Failure&) {
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

// Runs `work` for a host, which catches common::Failure: memory failures reach it as those.
template <typename Work>
void RunForHost(Work&& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    throw common::Failure("Out of memory");
  } catch (const std::length_error&) {
    throw common::Failure("Text too long");
  }
}

}  // namespace engine
