// kivo running the system libraries on an X server of the test's own, with openbox unless said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <X11/Xutil.h>

#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::Child;
using desktop_test::XServer;

// Each test gets its own X server and a scratch folder that holds the kivo script and the marker
// folders the test makes for waitfor.
class KivoDesktopTest : public ::testing::Test {
 protected:
  explicit KivoDesktopTest(bool managed = true) : server(managed) {
    dir = fs::temp_directory_path() / ("lumarest_kivo_desktop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The clipboard has to be the X server's, not an offscreen one of kivo's own.
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  // Removing everything also drops the marker folders, so a later test's script cannot find a
  // stale one and stop waiting early.
  ~KivoDesktopTest() override { fs::remove_all(dir); }

  // Starts kivo on a script whose main() holds `body`; say(bool) shows a truth value, and
  // waitfor(name) waits until the test makes that folder in `dir`.
  std::unique_ptr<Child> StartKivo(const std::string& body) {
    const fs::path script = dir / "script.kv";
    // say passes its bool to showmessage, which prints true or false. waitfor busy-polls
    // directoryexists on the folder's absolute path, written into the script as a literal. It
    // gives up after 30000 on gettickcount, whether or not the folder appeared.
    std::ofstream(script) << "say(bool b) { showmessage(b); }\n"
                          << "waitfor(string name) { int start = gettickcount(); "
                          << "while ((gettickcount() - start) < 30000) { if (directoryexists(\""
                          << dir.string() << "/\" + name)) { break; } } }\n"
                          << "main()\n{\n"
                          << body << "\n}\n";
    return std::make_unique<Child>(std::vector<std::string>{LUMAREST_BIN_DIR "/kivo", script.string()});
  }

  // Everything kivo prints until it ends.
  static std::vector<std::string> Lines(Child& kivo) {
    std::vector<std::string> lines;
    // An empty string from NextLine ends the loop, so an empty line printed by the script would
    // also cut the list short.
    for (std::string line = kivo.NextLine(30); !line.empty(); line = kivo.NextLine(30)) {
      if (line.find("makecontext/swapcontext") == std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  fs::path dir;
  // The server is built in the initializer list before the constructor body makes dir. It is
  // destroyed only after the destructor body has removed dir.
  XServer server;
};

class KivoBareDesktopTest : public KivoDesktopTest {
 protected:
  KivoBareDesktopTest() : KivoDesktopTest(false) {}
};

// The first window of that class among the root's children and their children (the frames'),
// hidden ones included; 0 when there is none.
::Window WindowOfClass(const desktop::XConnection& x, ::Window parent, const std::string& className) {
  ::Window root = 0, above = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x.display(), parent, &root, &above, &children, &count)) return 0;
  ::Window found = 0;
  // Each root child is checked itself and then, one level down, through its own children before
  // the next root child is tried. This finds a client that a window manager has reparented into a
  // frame.
  for (unsigned i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (XGetClassHint(x.display(), children[i], &hint)) {
      if (className == hint.res_class) found = children[i];
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    // The recursion happens only when parent is the root, so the search goes no deeper than the
    // root's grandchildren.
    if (!found && parent == x.root()) found = WindowOfClass(x, children[i], className);
  }
  if (children) XFree(children);
  return found;
}

TEST_F(KivoDesktopTest, ShowStatesHoldAfterTheScriptEnds) {
  auto kivo = StartKivo(R"(
  winexec("xclock", swminimized);
  winexec("xlogo", swhide);
)");
  // The programs keep kivo's output open: kivo's own end is what counts.
  EXPECT_TRUE(WIFEXITED(kivo->Wait()));
  const desktop::XConnection x(server.display());
  const desktop::XWindows windows(x);
  const ::Window clock = WindowOfClass(x, x.root(), "XClock");
  const ::Window logo = WindowOfClass(x, x.root(), "XLogo");
  ASSERT_NE(clock, 0u);
  ASSERT_NE(logo, 0u);
  // The first item of WM_STATE is the state, and IconicState is the minimized state that
  // swminimized must leave behind.
  const auto state = x.Items(clock, "WM_STATE");
  EXPECT_TRUE(!state.empty() && state[0] == IconicState);
  EXPECT_FALSE(windows.Viewable(static_cast<desktop::WindowId>(logo)));
}

TEST_F(KivoBareDesktopTest, TheToolkitsHelperWindowsAreNoWindowsOfTheDesktop) {
  auto window = server.OpenWindow("Plain Window", "LumaPlain", 10, 10, 100, 100);
  // setcliptext makes kivo own the clipboard through a window of its own. The expected output
  // holds only the plain window's title and class, so getactivewindows and getactiveclasses must
  // pass over that window.
  auto kivo = StartKivo(R"(
  setcliptext("a helper of its own");
  showmessage(getactivewindows());
  showmessage(getactiveclasses());
)");
  EXPECT_EQ(Lines(*kivo), (std::vector<std::string>{"Plain Window", "LumaPlain"}));
}

TEST_F(KivoDesktopTest, FindsMovesTypesIntoAndEndsATestWindow) {
  auto window = server.OpenWindow("Kivo Target", "LumaKivo", 50, 60, 300, 200);
  const std::string id = std::to_string(server.LastWindow());
  auto kivo = StartKivo(R"(
  int h = findwindow("lumakivo", "");
  say(h == findwindow("", "KIVO TARGET"));
  say(h == findwindow("LumaKivo", "Kivo Target"));
  showmessage(findwindow("LumaKivo", "Other"));
  say(h == getforegroundwindow());
  showmessage(getwindowtext(h));
  setwindowtext(h, "Renamed, once");
  showmessage(getwinclass("renamed, ONCE"));
  int top = getwindowtop(h);
  int width = getwindowwidth(h);
  setwindowleft(h, 100);
  say((getwindowleft(h) == 100) && (getwindowtop(h) == top) && (getwindowwidth(h) == width));
  setmousepos(getwindowleft(h) + 20, getwindowtop(h) + 60);
  say(getwindowfrompoint(getmousex(), getmousey()) == h);
  keypress(65);
  mousedown(mbleft);
  mouseup(mbleft);
  waitfor("typed");
  int p = getprocid(h);
  say(p > 2);
  showmessage(closehandle(p));
  showmessage(closehandle(p));
  showmessage(closehandle(1));
  showmessage(getprocid(0));
  showmessage(waitexec("sh -c 'exit 3'", 1));
  showmessage(waitexec("/nonexistent/program", 1));
  showmessage(closewindow(h));
  showmessage(killproc("LUMAKIVO"));
  showmessage(killproc("LumaNobody"));
)");
  // The entries pair with the script's say and showmessage calls in order. Class and title match
  // regardless of case, and getwinclass finds the renamed window by its new title. closehandle is
  // true only the first time. waitexec shows 0 for a shell exiting with 3 and -1 for a missing
  // program.
  const std::vector<std::string> expected{"true", "true", "0",    "true", "Kivo Target", "LumaKivo",
                                          "true", "true", "true", "true", "false",       "false",
                                          "-1",   "0",    "-1",   "true", "true",        "false"};
  // The window shows what it got before killproc ends it.
  for (const char* line : {"key a", "keyup a", "press 1", "release 1"}) EXPECT_EQ(window->NextLine(), line);
  fs::create_directory(dir / "typed");
  EXPECT_EQ(Lines(*kivo), expected);
  EXPECT_TRUE(WIFSIGNALED(window->Wait())) << "killproc ended the window's process";
}

TEST_F(KivoDesktopTest, NoButtonStaysDownAfterTheScriptEnds) {
  auto kivo = StartKivo(
      "setmousepos(300, 300);\n  mousedown(mbleft);\n  mousedown(mbright);\n  showmessage(\"held\");");
  EXPECT_EQ(Lines(*kivo), std::vector<std::string>{"held"});
  EXPECT_TRUE(WIFEXITED(kivo->Wait()));
  // Synthesized input goes through the XTEST pointer device, so its state shows whether kivo
  // released both buttons on exit.
  Child state({"xinput", "query-state", "Virtual core XTEST pointer"});
  std::string buttons;
  for (std::string line = state.NextLine(); !line.empty(); line = state.NextLine()) {
    if (line.find("button[") != std::string::npos) buttons += line;
  }
  EXPECT_NE(buttons.find("button[1]=up"), std::string::npos) << buttons;
  EXPECT_EQ(buttons.find("=down"), std::string::npos) << buttons;
}

// The clipboard as another program reads it: `type` as asked, nothing when refused.
std::string PasteElsewhere(const char* type = "UTF8_STRING") {
  Child reader({"xclip", "-o", "-selection", "clipboard", "-t", type});
  return reader.NextLine(10);
}

TEST_F(KivoDesktopTest, TheClipboardTakesTurnsWithOtherPrograms) {
  std::ofstream(dir / "theirs") << "theirs-1";
  std::ofstream(dir / "picture") << "\x89PNG, a picture";
  Child text({"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "theirs").string()});
  // Kivo starts only once another client can paste theirs-1, so its first getcliptext runs after
  // xclip owns the clipboard.
  ASSERT_TRUE(desktop_test::WaitUntil([] { return PasteElsewhere() == "theirs-1"; }));
  auto kivo = StartKivo(R"(
  showmessage(getcliptext());
  setcliptext("mine-3");
  showmessage(getcliptext());
  waitfor("2");
  showmessage(getcliptext());
  waitfor("3");
  setcliptext("mine-4");
  showmessage(getcliptext());
  waitfor("4");
)");
  EXPECT_EQ(kivo->NextLine(30), "theirs-1");
  EXPECT_EQ(kivo->NextLine(30), "mine-3");
  EXPECT_EQ(PasteElsewhere(), "mine-3");

  std::ofstream(dir / "theirs") << "theirs-2";
  Child other({"sh", "-c", "exec xsel --nodetach -b -i < \"$0\"", (dir / "theirs").string()});
  ASSERT_TRUE(desktop_test::WaitUntil([] { return PasteElsewhere() == "theirs-2"; }));
  // Each marker folder releases one waitfor, so kivo reads the clipboard only after the test has
  // seen the new owner take it.
  fs::create_directory(dir / "2");
  EXPECT_EQ(kivo->NextLine(30), "theirs-2");

  Child picture(
      {"xclip", "-quiet", "-selection", "clipboard", "-t", "image/png", "-i", (dir / "picture").string()});
  ASSERT_TRUE(desktop_test::WaitUntil([] { return PasteElsewhere("image/png") == "\x89PNG, a picture"; }));
  fs::create_directory(dir / "3");
  EXPECT_EQ(kivo->NextLine(30), "mine-4");
  EXPECT_EQ(PasteElsewhere(), "mine-4");
  // Setting mine-4 made kivo the owner, so the picture's type is no longer offered.
  EXPECT_EQ(PasteElsewhere("image/png"), "") << "the picture went with its owner";
  fs::create_directory(dir / "4");
  EXPECT_TRUE(Lines(*kivo).empty());
}

TEST_F(KivoDesktopTest, AProgramWaitedForReadsTheScriptsClipboard) {
  auto kivo = StartKivo(R"(
  setcliptext("for the child");
  showmessage(waitexec("xclip -o -selection clipboard", 1));
)");
  // xclip's paste has no trailing newline, so it runs into the 0 printed for waitexec's result.
  // The child gets the text only if kivo answers clipboard requests while it waits.
  EXPECT_EQ(kivo->NextLine(30), "for the child0");
}

TEST_F(KivoDesktopTest, TheClipboardIsTheDesktopsWhileKivoRuns) {
  // The loop's processmessages keeps kivo answering the reader. "read" is a relative path,
  // resolved in kivo's working directory, which the test takes to be its own.
  auto kivo = StartKivo(R"(
  setcliptext("");
  showmessage("[" + getcliptext() + "]");
  setcliptext("from kivo");
  showmessage(getcliptext());
  int start = gettickcount();
  while ((gettickcount() - start) < 20000) { processmessages(); if (directoryexists("read")) { break; } }
  showmessage("done");
)");
  EXPECT_EQ(kivo->NextLine(30), "[]");
  EXPECT_EQ(kivo->NextLine(30), "from kivo");
  // Another X client reads it while kivo still owns the selection.
  Child reader({"xclip", "-o", "-selection", "clipboard"});
  EXPECT_EQ(reader.NextLine(10), "from kivo");
  fs::create_directory(fs::current_path() / "read");
  EXPECT_EQ(kivo->NextLine(30), "done");
  fs::remove(fs::current_path() / "read");
}

TEST_F(KivoDesktopTest, ShelltodocHandsTheTextToXdgOpenAsOneArgument) {
  const fs::path opener = dir / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << (dir / "opened").string()
                        << "\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  ::setenv("PATH", (dir.string() + ":" + ::getenv("PATH")).c_str(), 1);
  auto kivo = StartKivo(R"(shelltodoc("/tmp/a file; rm -rf x");)");
  // Draining kivo's output waits for the script to end. The opener may still be running then, so
  // the file is polled until it has content.
  Lines(*kivo);
  ASSERT_TRUE(desktop_test::WaitUntil(
      [&] { return fs::exists(dir / "opened") && fs::file_size(dir / "opened") > 0; }));
  std::ifstream opened(dir / "opened");
  std::string line;
  std::getline(opened, line);
  // "1|" means the text, with its space and semicolon, arrived as a single argument, neither split
  // nor run by a shell.
  EXPECT_EQ(line, "1|/tmp/a file; rm -rf x");
}

}  // namespace
