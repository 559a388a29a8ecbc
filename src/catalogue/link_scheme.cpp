/*
 * Matches the start of a link against a table of four prefixes, compared with ASCII case ignored,
 * and returns the scheme of the first that fits.
 */
#include "catalogue/link_scheme.h"

#include "common/text_ops.h"

namespace catalogue {

LinkScheme OpenedScheme(std::string_view link) {
  struct Prefix {
    std::string_view text;
    LinkScheme scheme;
  };
  static constexpr Prefix kPrefixes[] = {{"http://", LinkScheme::kHttp},
                                         {"https://", LinkScheme::kHttps},
                                         {"ftp://", LinkScheme::kFtp},
                                         {"mailto:", LinkScheme::kMailto}};
  for (const Prefix& prefix : kPrefixes) {
    if (link.size() > prefix.text.size() &&
        common::SameTextAscii(link.substr(0, prefix.text.size()), prefix.text))
      return prefix.scheme;
  }
  return LinkScheme::kNone;
}

}  // namespace catalogue
