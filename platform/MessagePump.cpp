/*
 * Runs queued events first, then shows the paint errors they left pending.
 */
#include "MessagePump.h"

#include "PaintErrors.h"

#include <QCoreApplication>

void pumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    paint_errors::showPending();
}
