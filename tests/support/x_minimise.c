/* Asks the window manager to minimise an X window, as a title bar's minimise button does
 * (WM_CHANGE_STATE to IconicState), and prints "off" when the window leaves the screen and "on"
 * when it is shown again, one a line, until it has been minimised and, with --back, shown again,
 * or until SECONDS have passed. The window is watched from before the request and its map events
 * are read as they came, so that a window that comes back at once is seen to have gone. Exits 0
 * when it was minimised (and, with --back, mapped again and in WM_STATE Normal), 1 when not in
 * the time.
 *   x_minimise [--back] WINDOW-ID SECONDS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static long WmState(Display* display, Window window, Atom wmState) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long state = WithdrawnState;
    if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count >= 1)
        state = ((long*)data)[0];
    if (data)
        XFree(data);
    return state;
}

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    const int back = argc > 1 && strcmp(argv[1], "--back") == 0;
    if (argc != 3 + back) {
        fprintf(stderr, "usage: x_minimise [--back] WINDOW-ID SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_minimise: no display\n");
        return 1;
    }
    const Window window = (Window)strtoul(argv[1 + back], NULL, 0);
    const double deadline = Now() + atof(argv[2 + back]);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    XSync(display, False);
    XIconifyWindow(display, window, DefaultScreen(display));
    XFlush(display);

    int off = 0, on = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == UnmapNotify) {
                off = 1;
                printf("off\n");
            } else if (event.type == MapNotify && off) {
                on = 1;
                printf("on\n");
            } else if (event.type != PropertyNotify || event.xproperty.atom != wmState) {
                continue;
            }
            fflush(stdout);
            /* Shown again once the window manager calls it Normal too. */
            if (off && (!back || (on && WmState(display, window, wmState) == NormalState))) {
                XCloseDisplay(display);
                return 0;
            }
        }
        const double left = deadline - Now();
        if (left <= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        struct timeval wait = {(time_t)left, (suseconds_t)((left - (time_t)left) * 1e6)};
        select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &wait);
    }
    XCloseDisplay(display);
    return 1;
}
