#include "DropRow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

QString droppedFile(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    return urls.front().toLocalFile();
}

DropRow::DropRow(QWidget *parent) : QFrame(parent) {
    setAcceptDrops(true);
    // A plain frame always there, drawn in the window's own colour at rest: the
    // highlight then changes a colour and moves nothing.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    setHighlighted(false);
}

void DropRow::dragEnterEvent(QDragEnterEvent *event) {
    if (droppedFile(event->mimeData()).isEmpty())
        return; // ignored: the cursor says a drop would do nothing
    event->acceptProposedAction();
    setHighlighted(true);
}

void DropRow::dragLeaveEvent(QDragLeaveEvent *) {
    setHighlighted(false);
}

void DropRow::dropEvent(QDropEvent *event) {
    setHighlighted(false);
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit fileDropped(path);
}

void DropRow::setHighlighted(bool on) {
    setForegroundRole(on ? QPalette::Highlight : QPalette::Window);
    update();
}
