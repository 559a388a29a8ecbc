/*
 * Splits the group listing into lines and reads them two at a time as a name and a comment.
 * TypeForAnswer maps the one-letter answer to a type name.
 */
#include "app/commands/group_listing.h"

#include "common/lines.h"
#include "common/text_ops.h"

namespace app {
namespace {

std::string_view WithoutTab(std::string_view line) {
  return line.starts_with('\t') ? line.substr(1) : line;
}

}  // namespace

std::vector<GroupEntry> ReadGroupListing(std::string_view listing) {
  const std::vector<std::string> lines = common::SplitLines(listing);
  std::vector<GroupEntry> entries;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    // Example: the lines "\tA", "\tnote\tx" and "B" give {A, note} and {B, ""}.
    const std::string_view comment = i + 1 < lines.size() ? WithoutTab(lines[i + 1]) : std::string_view();
    entries.push_back({common::TrimControl(WithoutTab(lines[i])),
                       common::TrimControl(comment.substr(0, comment.find('\t')))});
  }
  return entries;
}

std::string TypeForAnswer(const std::string& answer) {
  if (answer == "p") return "program";
  if (answer == "b") return "book";
  if (answer == "t") return "theme";
  // Any other answer, including an empty one, selects game.
  return "game";
}

}  // namespace app
