#pragma once

#include <string>
#include <string_view>
#include <vector>

// The listing of a download group that "Create grp" captures into temp.lnk and "Proc grp" turns into
// records: plain text lines in pairs of a name and a comment.
namespace app {

struct GroupEntry {
  std::string name;
  std::string comment;
};

// The pairs of `listing`, each line without one leading tab. The name is trimmed of blanks and
// control characters at both ends; the comment is cut before its first tab and trimmed. A name on
// the last line has an empty comment.
std::vector<GroupEntry> ReadGroupListing(std::string_view listing);

// The type that an answer to "Program (p) or Game (anything else)?" selects.
std::string TypeForAnswer(const std::string& answer);

}  // namespace app
