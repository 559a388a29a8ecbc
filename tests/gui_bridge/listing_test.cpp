// Every kind's members, in declaration order with their Params and Doc texts, as the table
// vcl_members.txt (kind, suffix, Params, Doc) holds them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "bridge_fixture.h"

namespace gui_bridge::testing {
namespace {

class Listing : public BridgeTest {
 protected:
  // The members declared in the library of the component of `kind` named after it, as table rows.
  std::string Rows(const std::string& kind) {
    const std::string library = "vcl_" + kind + "_" + kind;
    std::string rows;
    engine::TFunctionHolder& holder = program.FunctionHolder();
    for (int i = 1; i <= holder.FunctionCount(); ++i) {
      const engine::TFunction* f = holder.FunctionAt(i);
      if (f->library == library)
        rows += kind + "\t" + f->name.substr(kind.size()) + "\t" + f->Params + "\t" + f->Doc + "\n";
    }
    return rows;
  }
};

TEST_F(Listing, EveryKindDeclaresItsMembersInOrder) {
  std::ifstream file(LUMAREST_TESTS_DIR "/vcl_members.txt");
  std::stringstream expected;
  expected << file.rdbuf();
  std::vector<std::string> kinds;
  std::istringstream lines(expected.str());
  for (std::string line; std::getline(lines, line);) {
    const std::string kind = line.substr(0, line.find('\t'));
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  ASSERT_EQ(kinds.size(), static_cast<std::size_t>(kKindCount));
  std::string script = "main()\n{\n";
  for (const std::string& kind : kinds) script += "  add" + kind + "(\"" + kind + "\");\n";
  Start(script + "}");
  ASSERT_TRUE(errors.empty());
  std::string listed;
  for (const std::string& kind : kinds) listed += Rows(kind);
  EXPECT_EQ(listed, expected.str());
}

}  // namespace
}  // namespace gui_bridge::testing
