#pragma once

#include <string>

namespace catalogue {

// One row of the result list.
struct TResultRow {
  std::string Name;
  std::string Type;
  std::string Comment;
  std::string Link;
  int No = 0;
};

// The text of one of the columns 0 to 3; any other number gives the link.
const std::string& RowText(const TResultRow& row, int column);

}  // namespace catalogue
