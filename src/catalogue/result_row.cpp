/*
 * Picks one text of a result row by column number; any number other than 0, 1 or 2, negatives
 * included, gives the link.
 */
#include "catalogue/result_row.h"

namespace catalogue {

const std::string& RowText(const TResultRow& row, int column) {
  switch (column) {
    case 0:
      return row.Name;
    case 1:
      return row.Type;
    case 2:
      return row.Comment;
    default:
      return row.Link;
  }
}

}  // namespace catalogue
