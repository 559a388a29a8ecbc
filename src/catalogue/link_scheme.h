#pragma once

#include <string_view>

namespace catalogue {

// The kinds of link that the program hands to the desktop.
enum class LinkScheme { kNone, kHttp, kHttps, kFtp, kMailto };

// The scheme of a link that the program opens: "http://", "https://", "ftp://" or "mailto:" in any
// case, with something after it. kNone for any other text: a catalogue's link can hold a file path
// or a launcher, which must not open with one click.
LinkScheme OpenedScheme(std::string_view link);

}  // namespace catalogue
