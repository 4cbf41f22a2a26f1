#pragma once

#include "PackFormat.h"

#include <QDialog>

class CurrentPack;
class QLabel;
class QPushButton;

// What a pack file holds, shown before it is installed: its name, author and
// licence, its preview picture, and how many faces and sounds differ from the
// pack played now. Install replaces the player's own pack as one step and
// plays from it (the pack's owner, CurrentPack::install); "Undo last install"
// brings back the pack the last install replaced.
class PackPreviewDialog : public QDialog {
public:
    PackPreviewDialog(const QString &file, PackContents contents, CurrentPack &pack,
                      QWidget *parent = nullptr);

    // "3 faces and 1 sounds differ from the current pack".
    static QString differenceText(int faces, int sounds);

    QPushButton *installButton() const { return m_install; }
    QPushButton *undoButton() const { return m_undo; }

private:
    void install();
    void undoLastInstall();

    PackContents m_contents;
    CurrentPack &m_pack;
    QPushButton *m_install;
    QPushButton *m_undo;
};
