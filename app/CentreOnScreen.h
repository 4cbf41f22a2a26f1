#pragma once

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>

// The top-left corner at which a window frame of size `frame` stands centred in `available`.
inline QPoint centredFramePosition(const QRect &available, const QSize &frame) {
    return available.topLeft() + QPoint((available.width() - frame.width()) / 2,
                                        (available.height() - frame.height()) / 2);
}

// Centres `window` on its screen, frame included. The frame's size is known only once the
// window manager has framed the shown window: before that the client area stands for it.
inline void centreOnScreen(QWidget *window) {
    if (QScreen *screen = window->screen())
        window->move(
            centredFramePosition(screen->availableGeometry(), window->frameGeometry().size()));
}

// Centres `window` now, by its client area, and once more as soon as a window manager has put
// a frame around it and the frame's size is known.
inline void centreOnScreenOnceFramed(QWidget *window) {
    class Watcher : public QObject {
    public:
        explicit Watcher(QWidget *window) : QObject(window) { window->installEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override {
            auto *window = static_cast<QWidget *>(watched);
            const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Paint;
            if (placed && window->frameGeometry().size() != window->size()) {
                // Moved from the message loop, not from inside the window system's own move.
                window->removeEventFilter(this);
                QMetaObject::invokeMethod(
                    this,
                    [this, window] {
                        centreOnScreen(window);
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
    };
    centreOnScreen(window);
    new Watcher(window);
}
