// Small X11 actions for the end-to-end test:
//   x11tool close WINDOW          ask a window to close, as a window manager does (WM_DELETE_WINDOW)
//   x11tool grab FILE.ppm         save the root window; exit 1 when it is one flat colour
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Sends the request as a client message and does not wait for an answer. The program that owns the
// window decides what to do with it, so a return of 0 does not mean that the window has gone.
int Close(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 makes the data travel as longs, which is why l is filled below.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    return 0;
}

// Writes the pixels as binary PPM while collecting distinct pixel values. Three or more values
// give 0, fewer give 1, and an unreadable screen gives 2.
int Grab(Display* d, const char* path) {
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a{};
    XGetWindowAttributes(d, root, &a);
    XImage* image = XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11tool: cannot read the screen\n");
        return 2;
    }
    std::FILE* f = std::fopen(path, "wb");
    if (f) std::fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    std::set<unsigned long> colours;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Stops collecting at 64, so the printed number is a lower bound once it gets there.
            if (colours.size() < 64) colours.insert(p);
            // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x112233 is
            // written as 0x11, 0x22, 0x33.
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            if (f) std::fwrite(rgb, 1, 3, f);
        }
    }
    if (f) std::fclose(f);
    XDestroyImage(image);
    std::printf("%zu colours or more on the screen\n", colours.size());
    return colours.size() > 2 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x11tool close WINDOW | x11tool grab FILE.ppm\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x11tool: no display\n");
        return 2;
    }
    // Stays 2 when the action is neither close nor grab.
    int rc = 2;
    // Base 0 lets the window id be given in decimal or, with 0x in front, in hexadecimal.
    if (std::strcmp(argv[1], "close") == 0) rc = Close(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    if (std::strcmp(argv[1], "grab") == 0) rc = Grab(d, argv[2]);
    XCloseDisplay(d);
    return rc;
}
