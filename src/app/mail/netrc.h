#pragma once

#include <optional>
#include <string>

namespace app {

struct NetrcLogin {
  std::string login;
  std::string password;
};

// The login that a ~/.netrc text gives for `host`: its "machine" entry, else its "default" entry.
std::optional<NetrcLogin> FindNetrcLogin(const std::string& text, const std::string& host);

// The same from the file, which may be missing (no login).
std::optional<NetrcLogin> ReadNetrcLogin(const std::string& path, const std::string& host);

}  // namespace app
