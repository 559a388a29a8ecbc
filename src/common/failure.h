#pragma once

#include <stdexcept>
#include <string>

namespace common {

// A run-time failure: ends the library call or statement that raised it, never the program.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace common
