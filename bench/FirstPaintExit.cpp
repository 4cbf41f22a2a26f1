// Linked into the start-up drivers only, never into the program: once the
// first window of the process has been painted, prints the monotonic clock as
// "first_paint_ns: <n>" and ends the process at once, so that its peak memory
// is that of start-up: work the program leaves until after its first painting
// (the window icon, the sound device) and the tear-down are not counted, in the
// program as in the yardstick. It hooks in when the application object is
// made, so the driver's main() is the program's own.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // The window's children paint in this same pass: stop once it is over.
            QMetaObject::invokeMethod(this, &FirstPaintExit::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first_paint_ns: %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool m_seen = false;
};

void installFirstPaintExit() {
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintExit(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintExit)
