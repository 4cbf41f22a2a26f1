/*
 * Shows every die face in a grid of images and lets the user replace or restore one. Pictures are
 * loaded from the face files by two routes: focus arriving from another window of the program
 * reloads all of them, and a change announced by the pack reloads just the faces it names. Edits
 * from the menu or a drop go to the pack and touch no image directly; the picture changes when the
 * pack's signal comes back. Until setPack has supplied a pack, edits are ignored.
 */
#include "Unit2.h"

#include "CurrentPack.h"
#include "DropRow.h"
#include "FaceImport.h"
#include "FacePath.h"
#include "HandlerGuard.h"
#include "ItemControls.h"
#include "StretchImage.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QWindow>

namespace {
constexpr int ClientWidth = 287; // one pixel less than six faces: the last column loses one
constexpr int ClientHeight = 192;
constexpr int FaceSize = 48; // each face image, in pixels

} // namespace

TForm2::TForm2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Dice Overview"));
    setFixedSize(ClientWidth, ClientHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAcceptDrops(true);
    // The index fixes the place: the remainder gives the column and the quotient the row. With six
    // faces per die, index 8 is Image9, in column 2 of row 1, at (96, 48). The paths from
    // allFacePaths are matched to images by this same index.
    for (std::size_t i = 0; i < images.size(); ++i) {
        auto *image = new StretchImage(this);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setGeometry(int(i % FacesPerDie) * FaceSize, int(i / FacesPerDie) * FaceSize,
                           FaceSize, FaceSize);
        images[i] = image;
    }
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TForm2::focusWindowChanged);
    guarded([this] { FormCreate(); });
}

void TForm2::FormCreate() {
    move(0, 0);
}

void TForm2::showOverview() {
    show();
    raise();
    activateWindow();
}

void TForm2::setPack(CurrentPack *pack) {
    m_pack = pack;
    connect(pack, &CurrentPack::itemsChanged, this, &TForm2::packItemsChanged);
}

void TForm2::packItemsChanged(const QStringList &items) {
    if (!isVisible())
        return; // read anew when next activated
    guarded([&] {
        const QStringList paths = allFacePaths();
        // Items are compared with the face paths as strings, so an image reloads only if its path
        // is listed in exactly the same form.
        for (std::size_t i = 0; i < images.size(); ++i)
            if (items.contains(paths[qsizetype(i)]))
                images[i]->loadFile(paths[qsizetype(i)]);
    });
}

void TForm2::FormActivate() {
    const QStringList paths = allFacePaths();
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i]->loadFile(paths[qsizetype(i)]);
}

void TForm2::focusWindowChanged(QWindow *now) {
    // Only focus that comes from another window of the program reloads the
    // faces: not a return from another program (no window of ours had the
    // focus), and not a return from a message box, which would raise the same
    // error box again and again.
    const QPointer<QWindow> previous = m_lastFocusWindow;
    // Stored before any return below, so that ignored changes, including a loss of focus to null,
    // still count as the previous window next time.
    m_lastFocusWindow = now;
    if (!now || now != windowHandle() || !previous || previous == now)
        return;
    if (previous->modality() != Qt::NonModal)
        return;
    guarded([this] { FormActivate(); });
}

int TForm2::faceAt(QPoint pos) const {
    // Between or outside the images childAt yields null or another widget, which matches no entry
    // and gives -1.
    const auto found = std::find(images.begin(), images.end(), childAt(pos));
    return found == images.end() ? -1 : int(found - images.begin());
}

void TForm2::replaceFace(int index, const QString &picture) {
    guarded([&] {
        const QString face = allFacePaths()[index];
        tellWhenPackMoved(m_pack->replace(
            face, faceFromPicture(picture))); // the face shows as the pack announces it
    });
}

void TForm2::restoreFace(int index) {
    guarded([&] {
        const QString face = allFacePaths()[index];
        tellWhenPackMoved(m_pack->restoreSample(face)); // the face shows as the pack announces it
    });
}

void TForm2::contextMenuEvent(QContextMenuEvent *event) {
    const int index = faceAt(event->pos());
    if (index < 0 || !m_pack)
        return;
    QMenu menu(this);
    const QAction *replace = menu.addAction(QStringLiteral("Replace face…"));
    const QAction *restore = menu.addAction(QStringLiteral("Restore sample face"));
    // Blocks until the menu closes; a dismissed menu returns null, which matches neither action.
    const QAction *chosen = menu.exec(event->globalPos());
    if (chosen == replace) {
        const QString picture =
            choosePackItemFile(this, allFacePaths()[index], QStringLiteral("Replace face"));
        if (!picture.isEmpty())
            replaceFace(index, picture);
    } else if (chosen == restore) {
        restoreFace(index);
    }
}

void TForm2::dragEnterEvent(QDragEnterEvent *event) {
    // Qt delivers no drop unless the drag was accepted on entry. The position is left to
    // dropEvent, since the pointer may still move to another face.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm2::dropEvent(QDropEvent *event) {
    const int index = faceAt(event->position().toPoint());
    const QString picture = droppedFile(event->mimeData());
    if (index < 0 || picture.isEmpty() || !m_pack)
        return;
    event->acceptProposedAction();
    replaceFace(index, picture);
}
