// Mouse events from real input belong to the component under the pointer: its own handlers run,
// in its own coordinates, and the form under it sees nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using x_session::Eventually;

struct Component {
  const char* kind;  // the add function's kind word
  int left, top;
  bool rightClick;  // right-clicked too (edits have a menu of their own there)
};

// Each component 100 x 60 on the form, clicked near its left edge, where a check box has its box.
const Component kComponents[] = {
    {"panel", 10, 10, true},   {"label", 130, 10, true},   {"image", 250, 10, true},
    {"button", 370, 10, true}, {"checkbox", 10, 90, true}, {"edit", 130, 90, false},
    {"memo", 250, 90, false},  {"listbox", 370, 90, true},
};

// A form whose click, right click and move each print a line, and the components with their
// own click (and the image its right click and moves, showing the last position seen).
std::string Script() {
  std::ostringstream s;
  s << "formclick() { showmessage(\"form click\"); }\n"
       "formrclick() { showmessage(\"form rclick\"); }\n"
       "formmove() { showmessage(\"form move\"); }\n"
       "imagercl() { showmessage(\"image rclick \" + inttostr(image.getmx()) + \",\" + "
       "inttostr(image.getmy())); }\n"
       "imagemove() { showmessage(\"image move\"); }\n";
  for (const Component& c : kComponents)
    s << c.kind << "click() { showmessage(\"" << c.kind << " click\"); }\n";
  s << "main()\n{\n  addform(\"form\");\n  form.scaption(\"Pointer\");\n  form.pos(0, 0, 500, 200);\n"
       "  form.onclick(\"formclick\");\n  form.onrclick(\"formrclick\");\n  "
       "form.onmousemove(\"formmove\");\n";
  for (const Component& c : kComponents) {
    s << "  add" << c.kind << "(\"" << c.kind << "\");\n  " << c.kind << ".parent(\"form\");\n  " << c.kind
      << ".pos(" << c.left << ", " << c.top << ", 100, 60);\n  " << c.kind << ".onclick(\"" << c.kind
      << "click\");\n";
  }
  s << "  image.onrclick(\"imagercl\");\n  image.onmousemove(\"imagemove\");\n  form.show();\n}\n";
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line != "image move") lines.push_back(line);  // Qt may merge moves that come quickly
  }
  return lines;
}

TEST(Pointer, EventsBelongToTheComponentUnderThePointer) {
  const x_session::XServer server;
  ASSERT_TRUE(server) << "Xvfb did not start";
  const x_session::Screen screen(server.name());
  const fs::path folder = fs::temp_directory_path() / ("kivo_pointer_" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "pointer.kv") << Script();
  x_session::Kivo kivo(server.name(), folder, "pointer.kv");
  const Window form = screen.WaitFor("Pointer");
  ASSERT_NE(form, 0u) << kivo.Errors();

  std::vector<std::string> expected;
  for (const Component& c : kComponents) {
    screen.Click(form, c.left + 10, c.top + 30);
    expected.push_back(std::string(c.kind) + " click");
  }
  for (const Component& c : kComponents) {
    if (c.rightClick) screen.Click(form, c.left + 10, c.top + 30, 3);
  }
  const Component& image = kComponents[2];
  for (const int at : {10, 20, 40}) screen.Move(form, image.left + at, image.top + at);
  screen.Click(form, image.left + 40, image.top + 40, 3);
  expected.push_back("image rclick 10,30");  // where the first right click was
  expected.push_back("image rclick 40,40");

  screen.AskToClose(form);
  const int status = kivo.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_THAT(kivo.Errors(), Not(HasSubstr("Error in script")));
  EXPECT_THAT(Lines(kivo.Output()), ElementsAreArray(expected));
  fs::remove_all(folder);
}

}  // namespace
