// Each example runs in kivo on the test's X server, builds its window and ends once the test
// closes that window as a window manager would.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The top-level window called `title`, or 0.
Window FindWindow(Display* display, const std::string& title) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

void AskToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

struct Example {
  const char* file;
  const char* title;
};

void PrintTo(const Example& example, std::ostream* os) {
  *os << example.file;
}

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, BuildsItsWindowAndEndsWhenItCloses) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X server (scripts/test.sh starts Xvfb)";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const fs::path folder = fs::temp_directory_path() / ("kivo_example_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(LUMAREST_SOURCE_DIR "/src/app/resources/lumarest.svg", folder / "lumarest.svg",
                fs::copy_options::overwrite_existing);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const std::string script = std::string(LUMAREST_SOURCE_DIR "/examples/") + GetParam().file;
  const std::string kivo = LUMAREST_BIN_DIR "/kivo";
  char* argv[] = {const_cast<char*>(kivo.c_str()), const_cast<char*>(script.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, kivo.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  Window window = 0;
  for (int i = 0; i < 300 && !window; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    window = FindWindow(display, GetParam().title);
  }
  EXPECT_NE(window, 0u) << "no window called " << GetParam().title;
  if (window) AskToClose(display, window);
  int status = -1;
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    status = -1;
  }
  if (status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "kivo went on after its form closed";
  } else {
    std::ifstream err(folder / "err.txt");
    const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << errors;
  }
  XCloseDisplay(display);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Kivo, Examples,
                         ::testing::Values(Example{"notepad.kv", "Kivo Notepad"},
                                           Example{"calculator.kv", "Kivo Calculator"},
                                           Example{"viewer.kv", "Kivo Picture Viewer"}),
                         [](const auto& info) { return std::string(fs::path(info.param.file).stem()); });

}  // namespace
