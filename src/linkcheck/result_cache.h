#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "linkcheck/link_result.h"

namespace linkcheck {

// The last result of every link of one catalogue, kept between checks in a file of the user's
// data folder named after the SHA-256 of the catalogue file's bytes. One line a link:
// checked (Unix seconds), outcome, status, link, detail and final address, tab-separated with
// common::AppendEscapedField.
class ResultCache {
 public:
  struct Entry {
    Verdict verdict;
    TimePoint checked;
  };

  // The cache file of the catalogue whose file holds `catalogueBytes`, in `folder` (ending in '/').
  static std::string FileFor(std::string_view catalogueBytes, const std::string& folder);
  // The folder of the cache files: "link-checks/" in the program's user data folder.
  static std::string DefaultFolder();

  // Reads `file`; a missing, unreadable or damaged file gives what can be read of it (nothing).
  explicit ResultCache(std::string file);

  std::optional<Entry> Find(const std::string& link) const;
  void Store(const LinkResult& result);
  // Writes the whole file anew, through a file beside it that then replaces it, making the
  // folder when missing. Throws common::FileError.
  void Save() const;

 private:
  std::string file_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace linkcheck
