/*
 * Turns the player's presses and drops into edits of the pack and keeps the tiles and rows in step
 * with it. The grid and the list send an item's path; the handlers convert the chosen file and
 * hand the bytes to m_pack, but redraw nothing themselves. Redrawing comes back through the pack's
 * itemsChanged signal to showItems(). That method does nothing until showWindow() has set m_shown,
 * so the first opening draws the whole pack and later ones only what changed.
 */
#include "FacesAndSoundsWindow.h"

#include "CurrentPack.h"
#include "Dialogs.h"
#include "DropRow.h"
#include "FaceGrid.h"
#include "FaceImport.h"
#include "HandlerGuard.h"
#include "ItemControls.h"
#include "PackItems.h"
#include "PackSharing.h"
#include "SoundImport.h"
#include "SoundList.h"
#include "SoundOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// "yellow face 1" for "dice/yellow_side_1.jpg", "zombie1" for "wav/zombie1.wav".
QString itemName(const QString &item) {
    // "dice/yellow_side_1.jpg" loses its folder, then all from the first dot: "yellow_side_1".
    // Split at the underscores, part 0 is "yellow" and part 2 is "1".
    const QString base = item.section(QLatin1Char('/'), 1).section(QLatin1Char('.'), 0, 0);
    if (!isFaceItem(item))
        return base;
    return base.section(QLatin1Char('_'), 0, 0) + QStringLiteral(" face ") +
           base.section(QLatin1Char('_'), 2);
}

// For display only: on Windows the slashes become backslashes. Paths handed to other calls keep
// Qt's forward slashes.
QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// `sound` and `pack` are kept as references, so both must outlive the window.
FacesAndSoundsWindow::FacesAndSoundsWindow(SoundOutput &sound, CurrentPack &pack, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sound(sound), m_pack(pack) {
    setObjectName(QStringLiteral("FacesAndSoundsWindow"));
    setWindowTitle(QStringLiteral("Faces and Sounds"));
    // Left open, this window does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *intro = new QLabel(
        QStringLiteral("Replace a face or a sound with a file of your own, or drop a file on it. "
                       "Restore brings the sample back."),
        this);
    intro->setWordWrap(true);
    // The buttons above the list, each with its name for assistive tools.
    const auto addButton = [this](const QString &caption, const char *name,
                                  const QString &accessibleName, const QString &description) {
        // The captions carry "&" key marks, so the name for assistive tools is passed apart,
        // without them.
        QPushButton *button = itemButton(caption, accessibleName, description, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    auto *openFolder = addButton(
        QStringLiteral("&Open pack folder"), "openPackFolder", QStringLiteral("Open pack folder"),
        QStringLiteral("Shows the folder of faces and sounds in the file manager"));
    auto *savePack =
        addButton(QStringLiteral("&Save pack…"), "savePack", QStringLiteral("Save pack"),
                  QStringLiteral("Saves these faces and sounds as one pack file"));
    // The key mark sits on the "p" because "&Open pack folder" already takes Alt+O.
    auto *openPack =
        addButton(QStringLiteral("O&pen pack…"), "openPack", QStringLiteral("Open pack"),
                  QStringLiteral("Shows a pack file and installs it"));
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("packPlace"));
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *faceTitle = new QLabel(QStringLiteral("<b>Faces</b>"), this);
    auto *soundTitle = new QLabel(QStringLiteral("<b>Sounds</b>"), this);
    // Made in the order Tab takes them, which is the order they are seen in.
    m_faces = new FaceGrid(this);
    m_keepLevel = new QCheckBox(QStringLiteral("&Keep its own level"), this);
    m_keepLevel->setObjectName(QStringLiteral("keepOwnLevel"));
    m_keepLevel->setAccessibleName(QStringLiteral("Keep its own level"));
    m_keepLevel->setAccessibleDescription(
        QStringLiteral("A sound brought in keeps its own loudness instead of being made as loud "
                       "as the sample sounds"));

    m_sounds = new SoundList(this);
    // Adding the widgets to this layout makes them children of `content`, so titles, check box,
    // grid and list scroll together.
    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(faceTitle);
    contentLayout->addWidget(m_faces);
    contentLayout->addSpacing(12);
    contentLayout->addWidget(soundTitle);
    contentLayout->addWidget(m_keepLevel, 0, Qt::AlignLeft);
    contentLayout->addWidget(m_sounds);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("items"));
    m_scroll->setWidget(content);
    // Lets `content` follow the width of the scroll area instead of staying at its own preferred
    // size.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls inside

    auto *top = new QHBoxLayout;
    top->addWidget(openFolder);
    top->addWidget(m_place, 1);
    top->addWidget(savePack);
    top->addWidget(openPack);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(top);
    layout->addWidget(m_scroll, 1);

    connect(openFolder, &QPushButton::clicked, this, [this] { openPackFolder(); });
    connect(savePack, &QPushButton::clicked, this, [this] { savePackInteractive(this, m_pack); });
    connect(openPack, &QPushButton::clicked, this, [this] { openPackInteractive(this, m_pack); });
    connect(&m_pack, &CurrentPack::itemsChanged, this,
            [this](const QStringList &items) { guarded([&] { showItems(items); }); });
    // Grid and list send the same signals, so both share these slots; the item's path alone later
    // tells a face from a sound.
    connect(m_faces, &FaceGrid::replaceRequested, this, &FacesAndSoundsWindow::chooseAndReplace);
    connect(m_faces, &FaceGrid::restoreRequested, this, &FacesAndSoundsWindow::restore);
    connect(m_faces, &FaceGrid::fileDropped, this, &FacesAndSoundsWindow::replace);
    connect(m_sounds, &SoundList::replaceRequested, this, &FacesAndSoundsWindow::chooseAndReplace);
    connect(m_sounds, &SoundList::restoreRequested, this, &FacesAndSoundsWindow::restore);
    connect(m_sounds, &SoundList::fileDropped, this, &FacesAndSoundsWindow::replace);
    connect(m_sounds, &SoundList::playRequested, this, &FacesAndSoundsWindow::play);
    // Tab through the items scrolls them into view: the tile or row of the
    // control that has the focus shows whole.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // `now` is null when the focus leaves the program, and the signal also comes for the
        // program's other windows; neither may scroll this one.
        if (!now || !m_scroll->widget()->isAncestorOf(now))
            return;
        QWidget *row = now;
        // Climbs from a button to the tile or row around it. The check box lies in none, so `row`
        // ends null and the check box itself is scrolled into view.
        while (row && !qobject_cast<DropRow *>(row))
            row = row->parentWidget();
        m_scroll->ensureWidgetVisible(row ? row : now, 8, 8);
    });

    // The first size: the faces whole, and as many sounds below as 90 % of the screen holds.
    QSize size(m_faces->sizeHint().width() + 80, content->sizeHint().height() + 120);
    // Width and height are bounded separately: with 1920 x 1040 available, the window gets at most
    // 1728 x 936.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

// The pack is refreshed before m_shown is set, so changes announced during the first refresh are
// skipped and the full pass draws them once. If the refresh throws, m_shown stays false and the
// next opening tries the full pass again. show() stands outside the guard, so a failure there does
// not keep the window from opening.
void FacesAndSoundsWindow::showWindow() {
    guarded([this] {
        m_pack.refresh();
        if (!std::exchange(m_shown, true))
            showItems(allItems());
    });
    show();
    raise();
    activateWindow();
}

// ActivationChange comes both when the window gains and when it loses activation; isActiveWindow()
// limits the refresh to the gain.
void FacesAndSoundsWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Showing the pack raises no box (a face that cannot be read says so in its
    // tile), so a box cannot bring the window back and show itself again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { m_pack.refresh(); });
}

void FacesAndSoundsWindow::chooseAndReplace(const QString &item) {
    const QString path =
        choosePackItemFile(this, item, QStringLiteral("Replace ") + itemName(item));
    if (!path.isEmpty())
        replace(item, path);
}

// The common end of the file dialog and the drop. A file that cannot be converted throws out of
// the helpers into guarded().
void FacesAndSoundsWindow::replace(const QString &item, const QString &path) {
    guarded([&] {
        if (isFaceItem(item))
            replaceFace(item, path);
        else
            replaceSound(item, path);
    });
}

void FacesAndSoundsWindow::replaceFace(const QString &item, const QString &path) {
    // Made whole before anything is written: a refused picture changes nothing.
    const QByteArray face = faceFromPicture(path);
    // replace() returns a folder only if the edit moved the pack; an empty result shows no box.
    tellWhenPackMoved(m_pack.replace(item, face));
}

void FacesAndSoundsWindow::replaceSound(const QString &item, const QString &path) {
    SoundImportOptions options;
    // Read at the moment of the import: ticking the box later does not alter sounds already
    // brought in.
    options.keepOwnLevel = m_keepLevel->isChecked();
    const ImportedSound sound = soundFromRecording(path, options);
    tellWhenPackMoved(m_pack.replace(item, sound.wav));
    // Told after the sound is in the pack, so this box may follow the one about a moved pack. A
    // single arg() fills both places of %2.
    if (sound.shortened)
        dialogs::showPlainMessage(
            QStringLiteral("\"%1\" is longer than %2 seconds: %3 keeps its first %2 seconds.")
                .arg(shown(path))
                .arg(MaxImportedSoundSeconds)
                .arg(itemName(item)));
}

// The test also keeps a needless restore from moving the pack to the player's own folder, as a
// real edit can.
void FacesAndSoundsWindow::restore(const QString &item) {
    guarded([&] {
        if (m_pack.differsFromSample(item)) // the sample's already: nothing to write
            tellWhenPackMoved(m_pack.restoreSample(item));
    });
}

// The path is asked for at each press, so the sound heard comes from the folder played from now,
// even after a move.
void FacesAndSoundsWindow::play(const QString &item) {
    guarded([&] { m_sound.play(m_pack.playingPath(item), PlayMode::NoWait); });
}

void FacesAndSoundsWindow::openPackFolder() {
    guarded([this] {
        const QString folder = m_pack.places().playing;
        // openUrl() reports failure only by returning false; the throw turns that into an error
        // for guarded(). fromLocalFile() keeps characters such as "#" in the path from being read
        // as parts of a URL.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            throw PlatformError(
                QStringLiteral("Cannot open the pack folder \"%1\" in a file manager")
                    .arg(shown(folder)));
    });
}

void FacesAndSoundsWindow::showItems(const QStringList &items) {
    if (!m_shown)
        return; // shown whole when it first opens
    // Set again at every change, since an edit may have moved the pack to another folder.
    m_place->setText(QStringLiteral("Pack folder: ") + shown(m_pack.places().playing));
    for (const QString &item : items) {
        if (isFaceItem(item))
            m_faces->showFace(item, m_pack);
        else
            m_sounds->showSound(item, m_pack);
    }
}
