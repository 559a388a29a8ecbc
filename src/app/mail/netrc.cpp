#include "app/mail/netrc.h"

#include "common/text_file.h"

#include <sstream>
#include <vector>

namespace app {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A token's value, kept when the entry being read is the machine's.
void Keep(std::optional<NetrcLogin>& entry, const std::string& token, const std::string& value) {
  if (entry && token == "login") entry->login = value;
  if (entry && token == "password") entry->password = value;
}

}  // namespace

std::optional<NetrcLogin> FindNetrcLogin(const std::string& text, const std::string& host) {
  const std::vector<std::string> words = Words(text);
  std::optional<NetrcLogin> entry;  // of the machine being read, when it is ours
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    if (word == "machine" || word == "default") {
      if (entry) return entry;
      const bool ours = word == "default" || (hasValue && words[i + 1] == host);
      if (ours) entry.emplace();
      if (word == "machine") ++i;
    } else if (word == "macdef") {
      break;  // a macro's text follows, never a login
    } else if (hasValue && (word == "login" || word == "password" || word == "account")) {
      Keep(entry, word, words[++i]);
    }
  }
  return entry;
}

std::optional<NetrcLogin> ReadNetrcLogin(const std::string& path, const std::string& host) {
  try {
    return FindNetrcLogin(common::ReadWholeFile(path), host);
  } catch (const common::FileError&) {
    return std::nullopt;
  }
}

}  // namespace app
