// A window for the desktop tests: "test_window TITLE CLASS X Y WIDTH HEIGHT [dock]". It prints
// "ready ID" once it is on the screen, then one line per key ("key NAME", "keyup NAME") and button
// ("press N", "release N") it receives, until it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 7) return 2;
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int screen = DefaultScreen(display);
  const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
  const auto width = static_cast<unsigned>(std::atoi(argv[5])),
             height = static_cast<unsigned>(std::atoi(argv[6]));
  const ::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
  XSizeHints size{};
  size.flags = USPosition | USSize;
  size.x = x;
  size.y = y;
  size.width = static_cast<int>(width);
  size.height = static_cast<int>(height);
  XClassHint hint{};
  std::string name = argv[2];
  hint.res_name = name.data();
  hint.res_class = argv[2];
  XTextProperty title{};
  XStringListToTextProperty(&argv[1], 1, &title);
  // Sets WM_NAME, WM_CLIENT_MACHINE, WM_NORMAL_HINTS and WM_CLASS.
  XSetWMProperties(display, window, &title, nullptr, argv, argc, &size, nullptr, &hint);
  const long pid = ::getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  if (argc > 7 && std::string(argv[7]) == "dock") {
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
  }
  XSelectInput(display, window,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | ExposureMask);
  XMapWindow(display, window);
  bool ready = false;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && !ready) {
      ready = true;
      std::printf("ready %lu\n", window);
    } else if (event.type == KeyPress || event.type == KeyRelease) {
      const char* key = XKeysymToString(XLookupKeysym(&event.xkey, 0));
      std::printf("%s %s\n", event.type == KeyPress ? "key" : "keyup", key ? key : "?");
    } else if (event.type == ButtonPress || event.type == ButtonRelease) {
      std::printf("%s %u\n", event.type == ButtonPress ? "press" : "release", event.xbutton.button);
    }
    std::fflush(stdout);
  }
}
