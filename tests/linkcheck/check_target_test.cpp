// Which links are asked for, and at which address: as the program opens links.
#include <gtest/gtest.h>

#include "linkcheck/check_target.h"

namespace linkcheck {
namespace {

struct TargetCase {
  const char* link;
  CheckTarget::Kind kind;
  const char* url;
  const char* host;
};

class TargetOfTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetOfTest, ReadsTheLinkAsTheProgramOpensIt) {
  const TargetCase& expected = GetParam();
  const CheckTarget target = TargetOf(expected.link);
  EXPECT_EQ(target.kind, expected.kind);
  EXPECT_EQ(target.url, expected.url);
  EXPECT_EQ(target.host, expected.host);
}

INSTANTIATE_TEST_SUITE_P(
    Links, TargetOfTest,
    ::testing::Values(
        TargetCase{"http://example.org/a.zip", CheckTarget::kWeb, "http://example.org/a.zip", "example.org"},
        // Scheme in any case; the host is counted in lower case; blanks and bytes outside URLs are
        // percent-encoded as browsers send them, escapes already there are kept.
        TargetCase{"HTTPS://Example.ORG:8443/my file%21.zip", CheckTarget::kWeb,
                   "https://Example.ORG:8443/my%20file%21.zip", "example.org"},
        TargetCase{"http://example.org/caf\xC3\xA9", CheckTarget::kWeb, "http://example.org/caf%c3%a9",
                   "example.org"},
        TargetCase{"http://example.org/x \t", CheckTarget::kWeb, "http://example.org/x", "example.org"},
        TargetCase{"ftp://ftp.example.org/pub/a.zip", CheckTarget::kFtpFile,
                   "ftp://ftp.example.org/pub/a.zip", "ftp.example.org"},
        TargetCase{"ftp://ftp.example.org/pub/", CheckTarget::kFtpFolder, "ftp://ftp.example.org/pub/",
                   "ftp.example.org"},
        TargetCase{"MAILTO:someone@example.org", CheckTarget::kMail, "", ""},
        // The program opens none of these.
        TargetCase{"www.example.org/a.zip", CheckTarget::kNotOpened, "", ""},
        TargetCase{" http://example.org/", CheckTarget::kNotOpened, "", ""},
        TargetCase{"http://", CheckTarget::kNotOpened, "", ""},
        TargetCase{"file:///etc/passwd", CheckTarget::kNotOpened, "", ""},
        TargetCase{"", CheckTarget::kNotOpened, "", ""},
        TargetCase{"http://exa mple.org/", CheckTarget::kMalformed, "", ""}));

}  // namespace
}  // namespace linkcheck
