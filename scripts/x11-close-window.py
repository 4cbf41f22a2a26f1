#!/usr/bin/env python3
"""Asks an X11 window to close, as a window manager's close button does.

Usage: x11-close-window.py <window id>

Sends the ICCCM WM_PROTOCOLS client message with WM_DELETE_WINDOW to the
window. Under a bare X server (no window manager) this is the only polite way
to close a window from outside: `xdotool windowclose` destroys the window
behind the program's back, and `wmctrl -c` needs a window manager to pass the
request on. Fails when the window does not take part in WM_DELETE_WINDOW.
Talks to libX11 through ctypes, so it needs nothing beyond Python and libX11.
"""

import ctypes
import ctypes.util
import sys

ClientMessage = 33  # X event type
NoEventMask = 0
Success = 0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    # Xlib's XEvent is a union padded to 24 longs.
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: x11-close-window.py <window id>\n")
        return 2
    window = int(argv[1], 0)

    name = ctypes.util.find_library("X11") or "libX11.so.6"
    x11 = ctypes.CDLL(name)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetWMProtocols.restype = ctypes.c_int
    x11.XGetWMProtocols.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong,
        ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_int)]
    x11.XSendEvent.restype = ctypes.c_int
    x11.XSendEvent.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.stderr.write("x11-close-window: cannot open the display\n")
        return 1
    try:
        wm_protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        wm_delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)

        protocols = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_int(0)
        supported = False
        if x11.XGetWMProtocols(display, window, ctypes.byref(protocols), ctypes.byref(count)):
            supported = any(protocols[i] == wm_delete for i in range(count.value))
            x11.XFree(protocols)
        if not supported:
            sys.stderr.write("x11-close-window: window 0x%x does not take WM_DELETE_WINDOW\n" % window)
            return 1

        event = XEvent()
        event.xclient.type = ClientMessage
        event.xclient.window = window
        event.xclient.message_type = wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = wm_delete
        event.xclient.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(display, window, 0, NoEventMask, ctypes.byref(event)):
            sys.stderr.write("x11-close-window: XSendEvent failed\n")
            return 1
        x11.XFlush(display)
        return 0
    finally:
        x11.XCloseDisplay(display)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
