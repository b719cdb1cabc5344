// Looks at and acts on an X window as the window system or a user would, for end-to-end
// tests of the real program:
//   xprobe wait TITLE SECONDS   wait until a viewable window of that title exists
//   xprobe close TITLE          send it a close request (WM_DELETE_WINDOW)
//   xprobe geometry TITLE       print its client area's root x, y, width, height
//   xprobe icons TITLE          print the sizes in its _NET_WM_ICON, e.g. "16x16 128x128"
//   xprobe focus TITLE          give it the input focus
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

std::string TitleOf(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// Depth-first through the tree: with a window manager the client sits inside a frame.
Window Find(Display* display, Window under, const std::string& title) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && TitleOf(display, children[i]) == title)
      found = children[i];
    else
      found = Find(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

int Usage() {
  std::fprintf(stderr, "usage: xprobe wait|close|geometry|icons|focus TITLE [SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::string title = argv[2];
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "xprobe: no display\n");
    return 1;
  }
  Display* d = display.get();
  const Window root = DefaultRootWindow(d);

  if (command == "wait") {
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!Find(d, root, title)) {
      if (std::chrono::steady_clock::now() > deadline) return 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }

  const Window window = Find(d, root, title);
  if (!window) {
    std::fprintf(stderr, "xprobe: no window titled %s\n", title.c_str());
    return 1;
  }

  if (command == "close") {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
    return 0;
  }
  if (command == "geometry") {
    XWindowAttributes attributes;
    XGetWindowAttributes(d, window, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child);
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
    return 0;
  }
  if (command == "icons") {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 22, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        !data)
      return 1;
    // 32-bit properties come back as longs: width, height, then width*height pixels.
    const long* values = reinterpret_cast<const long*>(data);
    std::string sizes;
    for (unsigned long i = 0; i + 1 < count;) {
      const long width = values[i], height = values[i + 1];
      if (!sizes.empty()) sizes += ' ';
      sizes += std::to_string(width);
      sizes += 'x';
      sizes += std::to_string(height);
      i += 2 + static_cast<unsigned long>(width * height);
    }
    XFree(data);
    std::printf("%s\n", sizes.c_str());
    return 0;
  }
  if (command == "focus") {
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    return 0;
  }
  return Usage();
}
