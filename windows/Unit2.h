#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class CurrentPack;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QWindow;
class StretchImage;

// The dice overview window: all 24 faces, yellow, red, blue and green rows of
// faces 1 to 6, read anew from the face files each time the window is
// activated from another window of the program, and as soon as the pack's
// owner announces that faces changed. A picture dropped on a face, or chosen
// from the face's menu, replaces that face in the pack. Its names are
// historical, as the main window's are.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Shows the window without making it modal and brings it to the front.
    void showOverview();
    // The pack its faces are replaced in, and whose changes it follows.
    void setPack(CurrentPack *pack);

    std::array<StretchImage *, 24> images{}; // Image1 .. Image24

    void FormCreate();
    void FormActivate();

protected:
    // A face can be replaced by a picture dropped on it, or from its menu.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void focusWindowChanged(QWindow *now);
    // The face image at `pos`, by index into `images`, or -1.
    int faceAt(QPoint pos) const;
    // Puts a face file in the pack and shows it at once.
    void replaceFace(int index, const QString &picture);
    void restoreFace(int index);
    void packItemsChanged(const QStringList &items);

    QPointer<QWindow> m_lastFocusWindow;
    CurrentPack *m_pack = nullptr;
};
