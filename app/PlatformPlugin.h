#pragma once

#include <QByteArray>

// The windows stand where the program puts them: the main window centred, the
// overview at the top-left corner. A Wayland compositor places its clients'
// windows itself, but XWayland passes an X11 window's position on; so the
// program asks Qt for X11 first wherever an X server is at hand, and for
// Wayland first where there is none, so that it starts either way.

// The plugin list for QT_QPA_PLATFORM, or an empty one to leave the variable
// as it is: the user's own choice stands.
QByteArray platformPluginOrder(const QByteArray &userChoice, const QByteArray &x11Display);

// Sets QT_QPA_PLATFORM from the above; to be called before QApplication.
void choosePlatformPlugin();
