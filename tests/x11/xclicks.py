#!/usr/bin/python3
# xclicks.py WINDOW X Y COUNT [BUTTON]: moves the pointer to X,Y of WINDOW and
# clicks BUTTON (1) COUNT times, every event in one XTest request batch that
# the server takes in one go. The server stamps each event as it takes it
# and the toolkit counts clicks by those stamps, so the clicks make one
# double (or triple) click however late they reach the program; xdotool's
# click --repeat sends each event after its own pause, which a busy machine
# can stretch past the double-click interval.
import ctypes
import sys

if len(sys.argv) not in (5, 6):
    print("usage: xclicks.py WINDOW X Y COUNT [BUTTON]", file=sys.stderr)
    sys.exit(2)
window, x, y, count = (int(value, 0) for value in sys.argv[1:5])
button = int(sys.argv[5]) if len(sys.argv) == 6 else 1

xlib = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = xlib.XOpenDisplay(None)
if not display:
    print("xclicks.py: cannot open the display", file=sys.stderr)
    sys.exit(1)
root_x, root_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
if not xlib.XTranslateCoordinates(display, window, xlib.XDefaultRootWindow(display), x, y, ctypes.byref(root_x),
                                  ctypes.byref(root_y), ctypes.byref(child)):
    print("xclicks.py: window %#x is not on the screen" % window, file=sys.stderr)
    sys.exit(1)
# Xlib holds the requests until XSync sends them, all in one write.
xtst.XTestFakeMotionEvent(display, -1, root_x.value, root_y.value, 0)
for _ in range(count):
    xtst.XTestFakeButtonEvent(display, button, 1, 0)
    xtst.XTestFakeButtonEvent(display, button, 0, 0)
xlib.XSync(display, 0)
xlib.XCloseDisplay(display)
