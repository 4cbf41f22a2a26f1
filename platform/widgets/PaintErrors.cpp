#include "PaintErrors.h"

#include "Dialogs.h"
#include "PlatformError.h"

#include <QCoreApplication>
#include <QWidget>
#include <optional>

namespace {

// The widget whose immediate repaint is running, and what failed in it.
QWidget *immediateTarget = nullptr;
std::optional<QString> immediateFailure;
// What the message loop's paintings reported, not shown yet.
QStringList pending;

void showPending() {
    // The box runs its own loop, which may paint and report again: take one at a time.
    while (!pending.isEmpty())
        dialogs::showErrorBox(pending.takeFirst());
}

} // namespace

void paint_errors::report(QWidget *widget, const QString &message) {
    if (widget == immediateTarget) {
        immediateFailure = message;
        return;
    }
    pending.append(message);
    if (pending.size() == 1 && QCoreApplication::instance()) {
        // Shown once the paint event is over: a modal box cannot open inside it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &showPending, Qt::QueuedConnection);
    }
}

void repaintNow(QWidget *widget) {
    QWidget *const outer = std::exchange(immediateTarget, widget);
    immediateFailure.reset();
    widget->repaint();
    const std::optional<QString> failure = std::exchange(immediateFailure, std::nullopt);
    immediateTarget = outer;
    if (failure)
        throw PlatformError(*failure);
}

void pumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    showPending();
}
