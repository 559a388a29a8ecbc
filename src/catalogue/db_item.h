#pragma once

#include <string>

#include "common/date_time.h"

namespace catalogue {

// One catalogue record: a piece of software, its type word, a comment, its download link and a date stamp.
struct TDBItem {
  std::string Name;
  std::string Comment;
  std::string Typ;
  std::string Link;
  common::DateTime Date = 0;
};

}  // namespace catalogue
