#pragma once

#include <QWidget>

class CurrentPack;
class FaceGrid;
class QCheckBox;
class QLabel;
class QScrollArea;
class SoundList;
class SoundOutput;

// The "Faces and Sounds" window: every face and sound of the pack the program
// plays from, each replaced from a file the player chooses or drops on it, or
// restored to the sample's. It plays a sound on request through the program's
// sound output, whatever the "Sound FX" switch says: the player asked for it.
// Every edit goes through the pack's owner, which moves the pack to the
// player's own folder at the first edit when the folder played from cannot be
// written; the window follows the owner's announcements of changed items, so
// it always shows the pack the program plays from now.
class FacesAndSoundsWindow : public QWidget {
    Q_OBJECT
public:
    FacesAndSoundsWindow(SoundOutput &sound, CurrentPack &pack, QWidget *parent = nullptr);

    // Shows the window, each item as the pack holds it now, and brings it to the front.
    void showWindow();

    // What the buttons and drops do, for the item named by its path in the pack.
    void replace(const QString &item, const QString &path);
    void restore(const QString &item);
    void play(const QString &item);
    void openPackFolder();

protected:
    // Each activation asks the owner to look at the pack again: another program
    // may have changed it meanwhile.
    void changeEvent(QEvent *event) override;

private:
    void chooseAndReplace(const QString &item);
    void replaceFace(const QString &item, const QString &path);
    void replaceSound(const QString &item, const QString &path);
    void showItems(const QStringList &items);
    SoundOutput &m_sound;
    CurrentPack &m_pack;
    bool m_shown = false; // every item has been shown once
    FaceGrid *m_faces = nullptr;
    SoundList *m_sounds = nullptr;
    QCheckBox *m_keepLevel = nullptr;
    QLabel *m_place = nullptr;
    QScrollArea *m_scroll = nullptr;
};
