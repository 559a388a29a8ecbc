/*
 * Checks OpenedScheme, which accepts http, https, ftp and mailto in any letter case only when
 * something follows the scheme. Leading spaces, other or look-alike schemes, bare paths, bare host
 * names and the empty string all give kNone.
 */
#include <gtest/gtest.h>

#include "catalogue/link_scheme.h"

namespace catalogue {
namespace {

TEST(LinkSchemeTest, OpensWebFtpAndMailAddressesInAnyCaseWithSomethingAfterTheScheme) {
  EXPECT_EQ(OpenedScheme("http://a"), LinkScheme::kHttp);
  EXPECT_EQ(OpenedScheme("HTTPS://a"), LinkScheme::kHttps);
  EXPECT_EQ(OpenedScheme("Ftp://a/"), LinkScheme::kFtp);
  EXPECT_EQ(OpenedScheme("mailto:a@b"), LinkScheme::kMailto);
  for (const char* link : {"http://", "mailto:", "www.example.org", " http://a", "file:///etc/passwd",
                           "/usr/bin/xterm", "javascript:alert(1)", "httpx://a", ""})
    EXPECT_EQ(OpenedScheme(link), LinkScheme::kNone) << link;
}

}  // namespace
}  // namespace catalogue
