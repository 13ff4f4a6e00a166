// Waits for a program's first painted frame: reads one pixel of the root
// window every millisecond and prints the milliseconds since START_US (the
// wall clock in microseconds, bash's EPOCHREALTIME without its point) when the
// pixel is no longer black. Exits 1 after TIMEOUT_MS without a change. With
// START_US given as "black", waits for the pixel to be black instead and
// prints nothing: the last program's window has gone.
//
//   first-frame X Y START_US|black [TIMEOUT_MS]
//
// The root is read rather than the program's window, which may not exist yet:
// under Xvfb without compositing a window's pixels are the root's pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long wallUs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        fprintf(stderr, "usage: %s X Y START_US|black [TIMEOUT_MS]\n", argv[0]);
        return 2;
    }
    const int x = atoi(argv[1]);
    const int y = atoi(argv[2]);
    const int untilBlack = strcmp(argv[3], "black") == 0;
    const long long start = untilBlack ? wallUs() : atoll(argv[3]);
    const long long timeout = argc == 5 ? atoll(argv[4]) : 20000;

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const struct timespec pause = {0, 1000000};
    for (;;) {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        const long long at = wallUs();
        if (image) {
            const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
            XDestroyImage(image);
            if (untilBlack ? pixel == 0 : pixel != 0) {
                if (!untilBlack)
                    printf("%lld\n", (at - start) / 1000);
                break;
            }
        }
        if ((at - start) / 1000 > timeout) {
            XCloseDisplay(display);
            return 1;
        }
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    return 0;
}
