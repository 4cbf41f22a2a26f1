#pragma once

// What start-up does around the windows: the platform plugin it asks Qt for,
// the program's style, the main window's place, and work left until the window
// first shows.

#include <QEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <qdrawutil.h>

// The windows stand where the program puts them: the main window centred, the
// overview at the top-left corner. A Wayland compositor places its clients'
// windows itself, but XWayland passes an X11 window's position on; so the
// program asks Qt for X11 first wherever an X server is at hand, and for
// Wayland first where there is none, so that it starts either way.
//
// The plugin list for QT_QPA_PLATFORM, or an empty one to leave the variable
// as it is: the user's own choice stands.
inline QByteArray platformPluginOrder(const QByteArray &userChoice, const QByteArray &x11Display) {
    if (!userChoice.isEmpty())
        return {};
    return x11Display.isEmpty() ? QByteArrayLiteral("wayland;xcb")
                                : QByteArrayLiteral("xcb;wayland");
}

// Sets QT_QPA_PLATFORM from the above; to be called before QApplication.
inline void choosePlatformPlugin() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray order = platformPluginOrder(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!order.isEmpty())
        qputenv("QT_QPA_PLATFORM", order);
#endif
}

// The program's style: the platform's own, with three changes.
// - Hints show after the mouse has rested half a second on a control.
// - A group box frame is an etched line drawn with the palette. Fusion draws it
//   from a picture in Qt's resources, and reading that picture during the first
//   painting loads every image format plugin and starts worker threads to
//   stretch it.
// - A menu bar's overflow button gets no icon: the program's only menu bar is
//   never shown, and reading that icon would load the plugins while the window
//   is being built.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static constexpr int HintDelayMs = 500; // rest before a hint shows
    static constexpr int FrameGap = 3;      // pixels between a group box's caption and its frame

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_FrameGroupBox) {
            // Where Fusion puts its frame: below the caption, if there is one.
            const auto *box = qobject_cast<const QGroupBox *>(widget);
            const int caption =
                box && box->title().isEmpty()
                    ? 0
                    : qMax(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                           option->fontMetrics.height());
            qDrawShadeRect(painter, option->rect.adjusted(0, caption + FrameGap, 0, 0),
                           option->palette, true, 1, 0);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton && qobject_cast<const QMenuBar *>(widget))
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// Runs `work` once, from the message loop, after the first event on `window`
// for which `happened` holds.
inline void afterFirst(QWidget *window, std::function<bool(QEvent *)> happened,
                       std::function<void()> work) {
    struct Watcher : QObject {
        std::function<bool(QEvent *)> happened;
        std::function<void()> work;
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (happened(event)) {
                watched->removeEventFilter(this);
                QMetaObject::invokeMethod(watched, work, Qt::QueuedConnection);
                deleteLater();
            }
            return false;
        }
    };
    auto *watcher = new Watcher;
    watcher->setParent(window);
    watcher->happened = std::move(happened);
    watcher->work = std::move(work);
    window->installEventFilter(watcher);
}

// Runs `work` once `window` has been painted for the first time: what start-up
// can leave until then does not delay the window.
inline void afterFirstPaint(QWidget *window, std::function<void()> work) {
    afterFirst(
        window, [](QEvent *event) { return event->type() == QEvent::Paint; }, std::move(work));
}

// The top-left corner at which a window frame of size `frame` stands centred in `available`.
inline QPoint centredFramePosition(const QRect &available, const QSize &frame) {
    return available.topLeft() + QPoint((available.width() - frame.width()) / 2,
                                        (available.height() - frame.height()) / 2);
}

// Centres `window` on its screen, frame included.
inline void centreOnScreen(QWidget *window) {
    if (QScreen *screen = window->screen())
        window->move(
            centredFramePosition(screen->availableGeometry(), window->frameGeometry().size()));
}

// Centres `window` now, by its client area, and once more as soon as a window
// manager has put a frame around it and the frame's size is known (moved from
// the message loop, not from inside the window system's own move).
inline void centreOnScreenOnceFramed(QWidget *window) {
    centreOnScreen(window);
    afterFirst(
        window,
        [window](QEvent *event) {
            return (event->type() == QEvent::Move || event->type() == QEvent::Paint) &&
                   window->frameGeometry().size() != window->size();
        },
        [window] { centreOnScreen(window); });
}
