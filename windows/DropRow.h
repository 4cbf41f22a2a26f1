#pragma once

#include <QFrame>

class QMimeData;

// The one local file a drag carries, or an empty string when it carries none,
// more than one, or something that is not a local file.
QString droppedFile(const QMimeData *data);

// A face tile or sound row of the "Faces and Sounds" window: a file dropped on
// it from the desktop's file manager replaces its item. It is framed while a
// file is dragged over it, so that the player sees which item a drop replaces.
class DropRow : public QFrame {
    Q_OBJECT
public:
    explicit DropRow(QWidget *parent = nullptr);

signals:
    void fileDropped(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHighlighted(bool on);
};
