// Test helper for the window test: finds a top-level window by the start of its title on
// the X display and either prints its size ("size") or asks it to close ("close") the way
// a window manager does, with a WM_DELETE_WINDOW message. Exit code 1 when not found.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

// Depth-first search below window for one whose name starts with prefix.
Window findWindow(Display* display, Window window, const char* prefix) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        bool match = strncmp(name, prefix, strlen(prefix)) == 0;
        XFree(name);
        if (match) return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; i++)
        found = findWindow(display, children[i], prefix);
    if (children != nullptr) XFree(children);
    return found;
}

void sendClose(Display* display, Window window) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s title-prefix size|close\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    Window window = findWindow(display, DefaultRootWindow(display), argv[1]);
    int result = 1;
    if (window != 0 && strcmp(argv[2], "size") == 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes)) {
            printf("%dx%d\n", attributes.width, attributes.height);
            result = 0;
        }
    } else if (window != 0 && strcmp(argv[2], "close") == 0) {
        sendClose(display, window);
        result = 0;
    }
    XCloseDisplay(display);
    return result;
}
