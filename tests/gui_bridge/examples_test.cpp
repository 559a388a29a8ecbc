// Each example runs in kivo on a private X server and is driven to its result as a person would:
// clicks, typing, the file dialogs and the clipboard. It ends once its window is closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using x_session::Eventually;

const std::string kExamples = LUMAREST_SOURCE_DIR "/examples/";

class Examples : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server) << "Xvfb did not start";
    ASSERT_TRUE(screen);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Closes `window` as a window manager would; kivo then ends cleanly and reports no error.
  void CloseAndCheck(x_session::Kivo& kivo, Window window) {
    screen.AskToClose(window);
    const int status = kivo.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_THAT(kivo.Errors(), Not(HasSubstr("Error in script")));
  }

  // What a text field holds, by selecting it all and copying it.
  std::string Copied(Window window, int x, int y) {
    screen.Click(window, x, y);
    screen.Key("a", true);
    return screen.Copy();
  }

  // Names a file in the file dialog called `title` and accepts it.
  void PickFile(const std::string& title, const fs::path& file) {
    const Window dialog = screen.WaitFor(title);
    ASSERT_NE(dialog, 0u) << "no dialog " << title;
    screen.Focus(dialog);
    screen.Key("a", true);
    screen.Type(file.string() + "\n");
    ASSERT_TRUE(Eventually([&] { return !screen.Find(title); })) << title << " stays open";
  }

  x_session::XServer server;
  x_session::Screen screen{server.name()};
  const fs::path folder = fs::temp_directory_path() / ("kivo_example_" + std::to_string(getpid()));
};

struct Point {
  int x, y;
};

// A picture of one colour, in a format Qt reads.
void WritePicture(const fs::path& file, unsigned char red, unsigned char green, unsigned char blue) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n4 4\n255\n";
  for (int i = 0; i < 16; ++i) out << red << green << blue;
}

TEST_F(Examples, CalculatorWorksOutWhatWasTypedByTheEnginesRules) {
  x_session::Kivo kivo(server.name(), folder, kExamples + "calculator.kv");
  const Window window = screen.WaitFor("Kivo Calculator");
  ASSERT_NE(window, 0u) << kivo.Errors();
  screen.Focus(window);
  // Keys sit on a panel under the 36-pixel display, 56 pixels apart across and 48 down.
  auto key = [](int column, int row) { return Point{32 + column * 56, 64 + row * 48}; };
  for (const Point at : {key(0, 0), key(3, 0), key(1, 0), key(3, 2), key(2, 2), key(2, 3)}) {
    screen.Click(window, at.x, at.y);
  }
  std::string shown;
  EXPECT_TRUE(Eventually([&] { return (shown = Copied(window, 120, 18)) == "31"; }))
      << "7+8*3 with * before + shows " << shown;
  CloseAndCheck(kivo, window);
}

TEST_F(Examples, NotepadSavesWhatWasTypedAndOpensItAgain) {
  x_session::Kivo kivo(server.name(), folder, kExamples + "notepad.kv");
  const Window window = screen.WaitFor("Kivo Notepad");
  ASSERT_NE(window, 0u) << kivo.Errors();
  const fs::path note = folder / "note.txt";
  const Point memo{320, 240}, newButton{44, 18}, openButton{128, 18}, saveButton{212, 18};
  screen.Focus(window);
  screen.Click(window, memo.x, memo.y);
  screen.Key("a", true);
  screen.Type("hello from kivo");
  screen.Click(window, saveButton.x, saveButton.y);
  PickFile("Save the text", note);
  std::string saved;
  EXPECT_TRUE(Eventually([&] {
    std::ifstream in(note, std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !saved.empty();
  }));
  EXPECT_EQ(saved, "hello from kivo\r\n");

  screen.Focus(window);
  screen.Click(window, newButton.x, newButton.y);
  screen.Click(window, memo.x, memo.y);
  screen.Type("something else");
  screen.Click(window, openButton.x, openButton.y);
  PickFile("Open a text file", note);
  screen.Focus(window);
  std::string shown;
  EXPECT_TRUE(Eventually([&] { return (shown = Copied(window, memo.x, memo.y)) == "hello from kivo"; }))
      << shown;
  CloseAndCheck(kivo, window);
}

TEST_F(Examples, ViewerShowsTheFoldersPictureThenThePickedOne) {
  WritePicture(folder / "red.ppm", 255, 0, 0);
  fs::create_directories(folder / "elsewhere");
  WritePicture(folder / "elsewhere" / "green.ppm", 0, 255, 0);
  x_session::Kivo kivo(server.name(), folder, kExamples + "viewer.kv");
  const Window window = screen.WaitFor("Kivo Picture Viewer");
  ASSERT_NE(window, 0u) << kivo.Errors();
  // Under the 24-pixel caption: the 200-pixel side with its button over the list, and the picture
  // over the scroll bar.
  const Point picture{460, 240}, openButton{100, 40};
  EXPECT_TRUE(Eventually([&] { return screen.Pixel(window, picture.x, picture.y) == 0xFF0000; }))
      << std::hex << screen.Pixel(window, picture.x, picture.y);
  screen.Focus(window);
  screen.Click(window, openButton.x, openButton.y);
  PickFile("Open a picture", folder / "elsewhere" / "green.ppm");
  EXPECT_TRUE(Eventually([&] { return screen.Pixel(window, picture.x, picture.y) == 0x00FF00; }))
      << std::hex << screen.Pixel(window, picture.x, picture.y);
  CloseAndCheck(kivo, window);
}

}  // namespace
