#pragma once

#include <stdexcept>

namespace lmo {

// A command line that lmo cannot run; the text names the option or operand that was wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lmo
