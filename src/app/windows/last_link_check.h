#pragma once

#include "linkcheck/result_cache.h"

#include <string>

namespace app {

// The file of the results kept for the data file `dataFile`; empty when it cannot be read.
std::string LinkCheckFile(const std::string& dataFile);

// What the last link check found of each link of the data file that the program started with,
// for the record panel.
class LastLinkCheck {
 public:
  // Reads the results kept for `dataFile`; none when it cannot be read.
  explicit LastLinkCheck(const std::string& dataFile);

  // "Link checked 2026-12-15: dead: 404" (the day in UTC), or empty for a link never checked.
  std::string Describe(const std::string& link) const;

 private:
  linkcheck::ResultCache cache_;
};

}  // namespace app
