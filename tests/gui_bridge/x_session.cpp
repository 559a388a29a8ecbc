/*
 * Runs GUI tests on a private X display. XServer starts Xvfb and reads the display number it chose
 * from a pipe; Screen opens a client connection on that display, finds mapped top-level windows by
 * title and fakes pointer and key input through XTest; Kivo starts the kivo binary on the display,
 * with its output going to files in a folder. Eventually polls a condition every 100 ms, and
 * WaitFor, Copy and Kivo::Wait are built on it. The usual order is: start XServer and check it,
 * open a Screen on its name, start Kivo, wait for its window, then drive it and read results back.
 */
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

// Copied by Environment and passed unchanged to Xvfb.
extern char** environ;

namespace x_session {
namespace {

// 20 rounds of kRound give Copy two seconds for the clipboard owner to change; the default of 300
// rounds is about 30 seconds.
constexpr int kCopyRounds = 20;
constexpr auto kRound = std::chrono::milliseconds(100);

// Returning 0 drops the error, which stops Xlib's default handler from ending the process.
int IgnoreErrors(::Display*, XErrorEvent*) {
  return 0;
}

// A file that cannot be opened yields an empty string, because the iterator of a failed stream
// equals the end iterator.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The environment of this process with `changes` put in.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  // An entry is dropped when the text before its first '=' names a key of `changes`, and the new
  // values are appended after the loop; for example DISPLAY=:0 with changes {DISPLAY: ":5"} leaves
  // one DISPLAY=:5 at the end.
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) result.push_back(text);
  }
  for (const auto& [name, value] : changes) result.push_back(name + "=" + value);
  return result;
}

// The pointers point into `texts`, so it must outlive the result and must not be resized; the
// trailing null ends the array as the exec family expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// XStringToKeysym takes keysym names, so punctuation and newline need these names; letters and
// digits are already their own names, and nullptr tells Type to pass the character itself.
const char* KeysymName(char c) {
  static const std::map<char, const char*> names = {{' ', "space"},      {'.', "period"}, {'/', "slash"},
                                                    {'_', "underscore"}, {'-', "minus"},  {'+', "plus"},
                                                    {'*', "asterisk"},   {'=', "equal"},  {'\n', "Return"}};
  const auto found = names.find(c);
  return found == names.end() ? nullptr : found->second;
}

}  // namespace

XServer::XServer(bool reset) {
  int fds[2];
  // O_CLOEXEC keeps the read end out of the child; the dup2 onto fd 3 makes a copy without that
  // flag, so only fd 3 reaches Xvfb.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // With -displayfd 3, Xvfb picks a free display and writes its number and a newline to fd 3.
  std::vector<std::string> args = {"Xvfb", "-displayfd",   "3",         "-screen",
                                   "0",    "1280x1024x24", "-nolisten", "tcp"};
  if (!reset) args.emplace_back("-noreset");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = Pointers(args);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or the read below would block forever if Xvfb died before
  // writing.
  close(fds[1]);
  if (spawned != 0) pid_ = 0;
  std::string number;
  char c = 0;
  while (pid_ && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

XServer::~XServer() {
  if (!pid_) return;
  // Reaping after SIGTERM leaves no zombie and frees the display before the next server starts.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// Sleeps between checks and checks once more after the last sleep, so done runs at most rounds + 1
// times; zero rounds means a single check.
bool Eventually(const std::function<bool()>& done, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(kRound);
  }
  return done();
}

Screen::Screen(const std::string& display) {
  // Set before opening, so the handler covers every request on this connection.
  XSetErrorHandler(IgnoreErrors);
  display_ = XOpenDisplay(display.c_str());
  if (!display_) return;
  // A 1x1 window that is never mapped, so Find skips it; Copy uses it as clipboard owner and as
  // the requestor.
  own_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

Screen::~Screen() {
  if (display_) XCloseDisplay(display_);
}

void Screen::Sync() const {
  // Waits until the server has handled every queued request, so faked events are delivered on
  // return; False keeps queued events, which Copy still needs.
  XSync(display_, False);
}

Window Screen::Find(const std::string& title) const {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // Only direct children of the root are looked at; XQueryTree lists them bottom to top, so the
  // lowest viewable window whose title matches exactly wins.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    char* name = nullptr;
    if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
      continue;
    if (XFetchName(display_, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

Window Screen::WaitFor(const std::string& title) const {
  Window window = 0;
  // Gives 0 when no such window appears within the default wait.
  Eventually([&] { return (window = Find(title)) != 0; });
  return window;
}

void Screen::Focus(Window window) const {
  XRaiseWindow(display_, window);
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  Sync();
}

void Screen::Move(Window window, int x, int y) const {
  int left = 0, top = 0;
  Window child = 0;
  // Turns the point within `window` into root coordinates; screen -1 in XTestFakeMotionEvent means
  // the pointer's current screen.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &left, &top, &child);
  XTestFakeMotionEvent(display_, -1, left, top, CurrentTime);
  Sync();
}

void Screen::Click(Window window, int x, int y, unsigned button) const {
  Move(window, x, y);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Sync();
}

void Screen::Key(const char* keysym, bool control) const {
  const KeySym sym = XStringToKeysym(keysym);
  const KeyCode code = XKeysymToKeycode(display_, sym);
  // Shift is needed when the unshifted symbol of the keycode differs from the one asked for; for
  // "A", the keycode's level 0 is "a", so Shift is held.
  const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
  const KeyCode shiftKey = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode controlKey = XKeysymToKeycode(display_, XK_Control_L);
  // Modifiers go down before the key and come up after it, in reverse order.
  if (control) XTestFakeKeyEvent(display_, controlKey, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftKey, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftKey, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, controlKey, False, CurrentTime);
  Sync();
}

void Screen::Type(const std::string& text) const {
  for (const char c : text) {
    const char* name = KeysymName(c);
    const std::string letter(1, c);
    // "a.b" sends the keys "a", "period" and "b".
    Key(name ? name : letter.c_str());
  }
}

std::string Screen::Copy() const {
  const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom into = XInternAtom(display_, "X_SESSION_PASTE", False);
  // Owning the clipboard first tells the program's copy from an earlier one.
  XSetSelectionOwner(display_, clipboard, own_, CurrentTime);
  Key("c", true);
  if (!Eventually([&] { return XGetSelectionOwner(display_, clipboard) != own_; }, kCopyRounds))
    return "(nothing copied)";
  // Deleting the property first keeps data left from an earlier paste from being read.
  XDeleteProperty(display_, own_, into);
  XConvertSelection(display_, clipboard, utf8, into, own_, CurrentTime);
  Sync();
  XEvent event{};
  // XCheckTypedWindowEvent does not block, so the reply is polled; property None means the owner
  // did not convert to UTF8_STRING.
  if (!Eventually([&] { return XCheckTypedWindowEvent(display_, own_, SelectionNotify, &event) == True; }))
    return "(no answer)";
  if (event.xselection.property == None) return "(refused)";
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units; True deletes the property after reading, and for 8-bit
  // data count is the byte count.
  XGetWindowProperty(display_, own_, into, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after,
                     &data);
  std::string text(reinterpret_cast<const char*>(data), data ? count : 0);
  if (data) XFree(data);
  return text;
}

unsigned long Screen::Pixel(Window window, int x, int y) const {
  XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
  // ~0ul cannot be mistaken for a colour, because every real result is masked to 24 bits.
  if (!image) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return pixel;
}

void Screen::AskToClose(Window window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // This is the message a window manager sends on a close request; the program itself decides
  // whether to close.
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  Sync();
}

Kivo::Kivo(const std::string& display, const std::filesystem::path& folder, const std::string& script)
    : folder_(folder) {
  // LUMAREST_BIN_DIR is fixed at build time, so posix_spawn gets the full path and does no PATH
  // search.
  const std::string kivo = LUMAREST_BIN_DIR "/kivo";
  std::vector<std::string> args = {kivo, script};
  // test_main sets QT_QPA_PLATFORM to offscreen in this process, so the child would inherit it
  // unless xcb is forced here.
  std::vector<std::string> env = Environment({{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}});
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // Standard input reads from /dev/null, and out.txt and err.txt are truncated on each start.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  // On failure pid_ stays 0, so Wait returns -1 and the destructor does nothing.
  if (posix_spawn(&pid_, kivo.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
}

Kivo::~Kivo() {
  // Waiting here keeps the child from outliving the test; after the timeout it is killed.
  if (pid_) Wait();
}

int Kivo::Wait() {
  int status = -1;
  if (!pid_) return status;
  // The status is the raw wait status, to be read with WIFEXITED and WEXITSTATUS; clearing pid_
  // makes any later call return -1 at once.
  if (!Eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    status = -1;
  }
  pid_ = 0;
  return status;
}

std::string Kivo::Output() const {
  // Reads whatever is in the file at the time of the call, which may be partial while kivo runs.
  return ReadFile(folder_ / "out.txt");
}

std::string Kivo::Errors() const {
  return ReadFile(folder_ / "err.txt");
}

}  // namespace x_session
