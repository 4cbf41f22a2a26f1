/*
 * On Unix other than macOS, sets Qt's plugin order: a display such as ":0" gives "xcb;wayland", an
 * empty one "wayland;xcb", and a value already set stays.
 */
#include "PlatformPlugin.h"

#include <QtGlobal>

QByteArray platformPluginOrder(const QByteArray &userChoice, const QByteArray &x11Display) {
    if (!userChoice.isEmpty())
        return {};
    return x11Display.isEmpty() ? QByteArrayLiteral("wayland;xcb")
                                : QByteArrayLiteral("xcb;wayland");
}

void choosePlatformPlugin() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray order = platformPluginOrder(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!order.isEmpty())
        qputenv("QT_QPA_PLATFORM", order);
#endif
}
