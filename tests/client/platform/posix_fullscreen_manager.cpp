/*
 * Acts as a minimal window manager on an X11 screen, so that a program under test can go
 * fullscreen and come back. The constructor claims the root window's redirected requests and
 * starts a thread only if the claim succeeds; otherwise it leaves a message in error_. That thread
 * then grants map and configure requests as asked and answers _NET_WM_STATE messages until the
 * destructor stops it.
 */
#include "client/fullscreen_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <map>

namespace vastrel::test {
namespace {

bool redirectRefused = false;

int noteRedirectRefused(Display*, XErrorEvent*) {
    redirectRefused = true;
    return 0;
}

// Windows vanish while requests about them are on their way; that is no
// fault of the test's.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

struct Geometry {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

}  // namespace

FullscreenManager::FullscreenManager() {
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error_ = "cannot open the screen";
        return;
    }
    // The flag outlives a single manager, so a refusal met by an earlier one must be cleared
    // first.
    redirectRefused = false;
    // Xlib's default handler ends the process on an error, and a refusal here is an expected
    // outcome.
    XErrorHandler const previous = XSetErrorHandler(noteRedirectRefused);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
    // The X server lets one client at a time select SubstructureRedirectMask on a window, and its
    // refusal arrives asynchronously. The round trip makes the handler run before the flag is
    // read.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (redirectRefused) {
        error_ = "another window manager runs";
        XCloseDisplay(display);
        return;
    }
    display_ = display;
    thread_ = std::thread([this] { serve(); });
}

FullscreenManager::~FullscreenManager() {
    stop_.store(true);
    // The thread uses the connection until it returns, so the join must come before the close.
    // After a failed construction there is no thread to join.
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

void FullscreenManager::serve() {
    Display* const display = static_cast<Display*>(display_);
    XSetErrorHandler(ignoreErrors);
    Atom const state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom const fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    int const screen = DefaultScreen(display);
    unsigned const screenWidth = static_cast<unsigned>(DisplayWidth(display, screen));
    unsigned const screenHeight = static_cast<unsigned>(DisplayHeight(display, screen));
    std::map<Window, Geometry> before;  // of the windows now fullscreen

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop_.load()) {
        if (XPending(display) == 0) {
            // The 10 ms limit lets the loop notice stop_ even when no event arrives.
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            XMapWindow(display, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            XConfigureRequestEvent const& asked = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = asked.x;
            changes.y = asked.y;
            changes.width = asked.width;
            changes.height = asked.height;
            changes.border_width = asked.border_width;
            changes.sibling = asked.above;
            changes.stack_mode = asked.detail;
            // The value mask tells the server which of the copied fields count, so those the
            // client did not set have no effect.
            XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
        } else if (event.type == ClientMessage && event.xclient.message_type == state) {
            XClientMessageEvent const& asked = event.xclient;
            // One message may name two states to change, so fullscreen can stand in either place.
            if (static_cast<Atom>(asked.data.l[1]) != fullscreen && static_cast<Atom>(asked.data.l[2]) != fullscreen) {
                continue;
            }
            Window const window = asked.window;
            bool const isFull = before.count(window) != 0;
            long const action = asked.data.l[0];  // 0 remove, 1 add, 2 toggle
            // A toggle (2) enters for a window not in the map and leaves for one that is. Adding
            // to a fullscreen window matches neither branch below, so its saved geometry is not
            // overwritten with the screen's size.
            bool const enter = action == 1 || (action == 2 && !isFull);
            if (enter && !isFull) {
                Geometry geometry;
                Window root = 0;
                unsigned border = 0;
                unsigned depth = 0;
                XGetGeometry(display, window, &root, &geometry.x, &geometry.y, &geometry.width, &geometry.height,
                             &border, &depth);
                before[window] = geometry;
                XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char const*>(&fullscreen), 1);
                XMoveResizeWindow(display, window, 0, 0, screenWidth, screenHeight);
            } else if (!enter && isFull) {
                Geometry const geometry = before[window];
                before.erase(window);
                XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
                XMoveResizeWindow(display, window, geometry.x, geometry.y, geometry.width, geometry.height);
            }
        } else if (event.type == DestroyNotify) {
            // The server can reuse a window's id, and a stale entry would make the new window
            // count as fullscreen.
            before.erase(event.xdestroywindow.window);
        }
        XFlush(display);
    }
}

}  // namespace vastrel::test
