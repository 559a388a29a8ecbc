/*
 * Checks GroupPage, which cuts a link just after the path segment that follows the last "/group/",
 * matched in any letter case. A link with no such segment comes back unchanged, while a group name
 * with no slash after it, or an empty link, gives an empty string.
 */
#include "catalogue/group_page.h"

#include <gtest/gtest.h>

#include <utility>

namespace catalogue {
namespace {

TEST(GroupPage, CutsAfterTheGroupName) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://h.example/group/abc/files/x.zip", "http://h.example/group/abc/"},
      {"http://h.example/GROUP/Abc/files/", "http://h.example/GROUP/Abc/"},
      {"http://h.example/group/a/group/b/c", "http://h.example/group/a/group/b/"},
      {"http://h.example/files/x.zip", "http://h.example/files/x.zip"},
      {"http://h.example/group/abc", ""},
      {"", ""},
  };
  for (const auto& [link, page] : cases) EXPECT_EQ(GroupPage(link), page) << link;
}

}  // namespace
}  // namespace catalogue
