#pragma once

#include "PackFormat.h"

#include <QDialog>

class QLabel;
class QPushButton;

// What a pack file holds, shown before it is installed: its name, author and
// licence, its preview picture, and how many faces and sounds differ from the
// pack played now. Install replaces the player's own pack as one step; "Undo
// last install" brings back the pack the last install replaced.
class PackPreviewDialog : public QDialog {
public:
    PackPreviewDialog(const QString &file, PackContents contents, QWidget *parent = nullptr);

    // "3 faces and 1 sounds differ from the current pack".
    static QString differenceText(int faces, int sounds);

    QPushButton *installButton() const { return m_install; }
    QPushButton *undoButton() const { return m_undo; }

private:
    void install();
    void undoLastInstall();

    PackContents m_contents;
    QPushButton *m_install;
    QPushButton *m_undo;
};

// Installs `contents` into the player's own pack, made from the pack played
// now if there is none, and plays from it from then on (telling the player once
// where it is). Throws PlatformError, the pack unchanged.
void installIntoOwnPack(const PackContents &contents);
// Brings back the pack the last install replaced, in the same way.
void undoLastPackInstall();
bool canUndoPackInstall();
