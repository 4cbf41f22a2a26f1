#include "PaintErrors.h"

#include "Dialogs.h"
#include "PlatformError.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace {

// The widget whose immediate repaint is running, and what failed in it.
QWidget *immediateTarget = nullptr;
std::optional<QString> immediateFailure;

std::vector<QString> &pending() {
    static std::vector<QString> list;
    return list;
}
bool flushQueued = false;

} // namespace

namespace paint_errors {

void report(QWidget *widget, const QString &message) {
    if (widget == immediateTarget) {
        immediateFailure = message;
        return;
    }
    pending().push_back(message);
    if (!flushQueued && QCoreApplication::instance()) {
        // Reported once the paint event is over: a modal box cannot open inside it.
        flushQueued = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &showPending, Qt::QueuedConnection);
    }
}

void showPending() {
    flushQueued = false;
    // The box runs its own loop, which may paint and report again: take one at a time.
    while (!pending().empty()) {
        const QString message = pending().front();
        pending().erase(pending().begin());
        dialogs::showErrorBox(message);
    }
}

} // namespace paint_errors

void repaintNow(QWidget *widget) {
    QWidget *const outer = immediateTarget;
    immediateTarget = widget;
    immediateFailure.reset();
    widget->repaint();
    std::optional<QString> failure = std::move(immediateFailure);
    immediateFailure.reset();
    immediateTarget = outer;
    if (failure)
        throw PlatformError(*failure);
}
