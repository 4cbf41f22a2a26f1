#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

// Runs `work` once, from the message loop, after `window` has been painted for
// the first time: what start-up can leave until then does not delay the window.
inline void afterFirstPaint(QWidget *window, std::function<void()> work) {
    class Watcher : public QObject {
    public:
        Watcher(QWidget *window, std::function<void()> work)
            : QObject(window), m_work(std::move(work)) {
            window->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_work();
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }

    private:
        std::function<void()> m_work;
    };
    new Watcher(window, std::move(work));
}
