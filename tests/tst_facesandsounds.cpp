// The "Faces and Sounds" window: how it opens, what its buttons and drops write
// into the pack, what it plays, and that a keyboard reaches every control.

#include "DataHome.h"
#include "WindowFixture.h"

#include "ExpectedTables.h"

#include "CountsFile.h"
#include "FacesAndSoundsWindow.h"
#include "JpegPicture.h"
#include "PackPreviewDialog.h"
#include "PackSharing.h"
#include "Recordings.h"
#include "ThrowLog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <sndfile.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The 42 sounds stand in the window in that order.
const QStringList &ExpectedSoundOrder = ExpectedSoundNames;

const QStringList ExpectedColours{"yellow", "red", "blue", "green"};

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sampleBytes(const QString &item) {
    return fileBytes(QStringLiteral(KRAVIX_SAMPLE_PACK "/") + item);
}

// The button or check box the window names `name` for assistive tools.
QAbstractButton *control(const QWidget *window, const QString &name) {
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->accessibleName() == name)
            return button;
    qFatal("no control named \"%s\"", qPrintable(name));
}

QColor centre(const QImage &image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
bool near(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 &&
           qAbs(a.blue() - b.blue()) <= 12;
}

// The program's windows with the "Faces and Sounds" window wired in as the
// program wires it, and the file dialog answered by `chosen`.
// Plays from a copy of the sample pack, so that every item starts as the sample's.
struct FacesWindow : WindowFixture {
    FacesWindow()
        : WindowFixture(true, [](FaceFolder &folder) {
              for (const QString &item :
                   QDir(KRAVIX_SAMPLE_PACK).entryList({"*"}, QDir::NoDotAndDotDot | QDir::Dirs))
                  for (const QString &file :
                       QDir(QStringLiteral(KRAVIX_SAMPLE_PACK "/") + item).entryList(QDir::Files))
                      folder.write(item + '/' + file, sampleBytes(item + '/' + file));
          }) {
        QObject::connect(form.get(), &TForm1::facesAndSoundsRequested, [this] { open(); });
    }
    void open() {
        if (!window)
            window = std::make_unique<FacesAndSoundsWindow>(sound, pack);
        window->showWindow();
    }
    // Opens the window with F8 and waits until it is active.
    QWidget *opened() {
        QTest::keyClick(form->windowHandle(), Qt::Key_F8);
        if (!window || !QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not open");
        return window.get();
    }
    QString played(const QString &item) const { return QDir::currentPath() + '/' + item; }
    QString stateOf(const QString &item) const {
        return child<QLabel>(child(window, qPrintable(item)), "state")->text();
    }

    QTemporaryDir files; // the player's own pictures and recordings
    QStringList asked;   // the captions of the file dialogs opened
    QString chosen;      // what the file dialog answers
    ScopedHook<dialogs::FileChooser> chooser{dialogs::chooser,
                                             [this](const QString &caption, const QString &) {
                                                 asked.append(caption);
                                                 return chosen;
                                             }};
    std::unique_ptr<FacesAndSoundsWindow> window;
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

// A 40 x 30 PNG of one colour: its centre square becomes the face.
QString writePicture(const QTemporaryDir &dir, const QString &name, QColor colour) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(name));
    return path;
}

void drop(QWidget *target, const QList<QUrl> &urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
}

// Takes the URLs the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestFacesAndSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A player's own pack, should an edit make one, goes to a folder of the test's.
        QVERIFY(m_data.isValid());
        qputenv(DataHomeVariable, m_data.path().toLocal8Bit());
        QVERIFY2(!sampleBytes("dice/red_side_4.jpg").isEmpty(), "no sample pack built");
    }

    // F8 opens the window from the main window and the overview, with no
    // modifier only, and brings the same window back to the front.
    void f8Opens_data() {
        QTest::addColumn<bool>("fromOverview");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("main window") << false << 0 << true;
        QTest::newRow("overview") << true << 0 << true;
        QTest::newRow("Shift+F8") << false << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F8") << false << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+F8") << false << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+F8 in the overview") << true << int(Qt::ControlModifier) << false;
    }
    void f8Opens() {
        QFETCH(bool, fromOverview);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        FacesWindow w;
        QWidget *from = w.form.get();
        if (fromOverview) {
            w.overview->showOverview();
            QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
            from = w.overview.get();
        }
        const QSize mainSize = w.form->size();
        QTest::keyClick(from->windowHandle(), Qt::Key_F8, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.window && w.window->isVisible(), opens);
        QCOMPARE(w.status(), QString()); // no throw, no status
        QVERIFY(w.sound.played.empty());
        QCOMPARE(w.form->size(), mainSize);
        if (!opens)
            return;
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Faces and Sounds"));
        QVERIFY(!w.window->isModal());
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QWidget *first = w.window.get();
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F8);
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QCOMPARE(w.window.get(), first);
    }

    // The throw log's "Faces and Sounds…" button asks for the window.
    void throwLogButtonOpens() {
        FacesWindow w;
        QTemporaryDir counts;
        ThrowLog log(CountsFile(counts.filePath("face-counts.json")));
        QObject::connect(&log, &ThrowLog::facesAndSoundsRequested, [&] { w.open(); });
        log.showWindow();
        auto *button = child<QPushButton>(log.window(), "facesAndSoundsButton");
        QCOMPARE(button->text(), QStringLiteral("&Faces and Sounds…"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Faces and Sounds"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(w.window && w.window->isVisible());
    }

    // Replace… writes a face made from the chosen picture and shows it at once;
    // Restore puts the sample's bytes back.
    void replaceAndRestoreAFace() {
        FacesWindow w;
        QWidget *window = w.opened();
        const QColor colour(200, 30, 160);
        w.chosen = writePicture(w.files, "mine.png", colour);
        const QString item = "dice/red_side_4.jpg";
        QCOMPARE(w.stateOf(item), QStringLiteral("Sample"));
        QTest::mouseClick(control(window, "Replace red face 4"), Qt::LeftButton);
        QCOMPARE(w.asked, QStringList{"Replace red face 4"});
        QCOMPARE(w.boxes.errors, QStringList());
        const JpegPicture face = JpegPicture::loadFile(item); // as a die reads it
        QCOMPARE(face.size(), QSize(256, 256));
        QVERIFY(near(centre(face.decode(QSize(256, 256))), colour));
        const auto *picture = child<QLabel>(child(window, qPrintable(item)), "picture");
        QVERIFY(near(centre(picture->pixmap().toImage()), colour));
        QCOMPARE(w.stateOf(item), QStringLiteral("Your own"));
        // Only that face changed.
        QCOMPARE(fileBytes("dice/red_side_3.jpg"), sampleBytes("dice/red_side_3.jpg"));

        QTest::mouseClick(control(window, "Restore red face 4"), Qt::LeftButton);
        QCOMPARE(fileBytes(item), sampleBytes(item));
        QCOMPARE(w.stateOf(item), QStringLiteral("Sample"));
        QVERIFY(!near(centre(picture->pixmap().toImage()), colour));
        QCOMPARE(w.boxes.errors, QStringList());
    }

    // The other windows follow the pack's owner: a face replaced here shows at
    // once on the die that shows it and in the open overview, and a restore
    // brings the sample back there too.
    void otherWindowsFollowAnEdit() {
        FacesWindow w;
        w.overview->showOverview();
        QWidget *window = w.opened();
        StretchImage *yellow = die(w.form.get(), 1);
        const QString item = yellow->pictureSource(); // the face the yellow die shows
        const int face = item.section('_', 2).left(1).toInt();
        QVERIFY2(item.startsWith("dice/yellow_side_") && face >= 1 && face <= 6, qPrintable(item));
        const QColor colour(20, 200, 90);
        w.chosen = writePicture(w.files, "green.png", colour);
        QTest::mouseClick(control(window, QStringLiteral("Replace yellow face %1").arg(face)),
                          Qt::LeftButton);
        QCOMPARE(w.boxes.errors, QStringList());
        StretchImage *inOverview = w.overview->images[std::size_t(face - 1)];
        QVERIFY(near(centre(yellow->grab().toImage()), colour));
        QVERIFY(near(centre(inOverview->grab().toImage()), colour));

        QTest::mouseClick(control(window, QStringLiteral("Restore yellow face %1").arg(face)),
                          Qt::LeftButton);
        QVERIFY(!near(centre(yellow->grab().toImage()), colour));
        QVERIFY(!near(centre(inOverview->grab().toImage()), colour));
        QCOMPARE(w.boxes.errors, QStringList());
    }

    // Replace… writes a sound made from the chosen recording; Restore puts the
    // sample's bytes back.
    void replaceAndRestoreASound() {
        FacesWindow w;
        QWidget *window = w.opened();
        w.chosen = writeFile(w.files, "mine.wav", toneWav(0.5));
        const QString item = "wav/imp2.wav";
        QTest::mouseClick(control(window, "Replace imp2"), Qt::LeftButton);
        QCOMPARE(w.asked, QStringList{"Replace imp2"});
        QCOMPARE(w.boxes.errors, QStringList());
        const QByteArray written = fileBytes(item);
        QVERIFY(written.startsWith("RIFF"));
        QVERIFY(written != sampleBytes(item));
        QCOMPARE(w.stateOf(item), QStringLiteral("Your own"));
        QCOMPARE(w.boxes.plain, QStringList()); // half a second: nothing cut off

        QTest::mouseClick(control(window, "Restore imp2"), Qt::LeftButton);
        QCOMPARE(fileBytes(item), sampleBytes(item));
        QCOMPARE(w.stateOf(item), QStringLiteral("Sample"));
    }

    // "Keep its own level" reaches the import: ticked, a quiet recording keeps
    // its loudness; left unticked, it is made as loud as the sample sounds.
    void keepOwnLevelChecked_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked: its own level") << true;
        QTest::newRow("unticked: the sample pack's level") << false;
    }
    void keepOwnLevelChecked() {
        QFETCH(bool, ticked);
        constexpr double PackLufs = -21.0;
        FacesWindow w;
        QWidget *window = w.opened();
        // A 440 Hz sine near -30 LUFS: quiet, yet within the 12 dB a sound is raised at most.
        const QString recording = w.files.filePath("quiet.wav");
        QCOMPARE(writeRecording(recording, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                sineRecording(1.0, 44100, 440, 0.045)),
                 QString());
        const double own = measure(readRecording(recording)).lufs;
        QVERIFY2(own < PackLufs - 6 && own > -40, qPrintable(QString::number(own)));

        QAbstractButton *keep = control(window, "Keep its own level");
        QCOMPARE(keep->objectName(), QStringLiteral("keepOwnLevel"));
        QVERIFY(!keep->isChecked());
        if (ticked)
            QTest::mouseClick(keep, Qt::LeftButton);
        QCOMPARE(keep->isChecked(), ticked);
        w.chosen = recording;
        QTest::mouseClick(control(window, "Replace zombie1"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors, QStringList());
        QCOMPARE(w.stateOf("wav/zombie1.wav"), QStringLiteral("Your own"));

        const double written = measure(readRecording(QStringLiteral("wav/zombie1.wav"))).lufs;
        const QString found =
            QStringLiteral("written at %1 LUFS from %2 LUFS").arg(written).arg(own);
        if (ticked)
            QVERIFY2(qAbs(written - own) <= 0.5, qPrintable(found));
        else
            QVERIFY2(qAbs(written - PackLufs) <= 1.0, qPrintable(found));
    }

    // A recording longer than 10 s keeps its start, and the player is told.
    void longSoundTold() {
        FacesWindow w;
        QWidget *window = w.opened();
        w.chosen = writeFile(w.files, "long.wav", toneWav(12.0));
        QTest::mouseClick(control(window, "Replace maggot"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors, QStringList());
        QCOMPARE(w.boxes.plain.size(), 1);
        QVERIFY2(w.boxes.plain[0].contains("long.wav") && w.boxes.plain[0].contains("10 seconds"),
                 qPrintable(w.boxes.plain[0]));
        QCOMPARE(w.stateOf("wav/maggot.wav"), QStringLiteral("Your own"));
    }

    // A file the pack refuses shows the error box naming it and writes nothing;
    // a cancelled dialog does nothing at all.
    void refusedOrCancelled_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file"); // empty: the dialog is cancelled
        QTest::newRow("not a picture") << "Replace green face 6"
                                       << "dice/green_side_6.jpg"
                                       << "holiday.png";
        QTest::newRow("not a recording") << "Replace cacodemon"
                                         << "wav/cacodemon.wav"
                                         << "roar.wav";
        QTest::newRow("face cancelled") << "Replace yellow face 1"
                                        << "dice/yellow_side_1.jpg"
                                        << "";
        QTest::newRow("sound cancelled") << "Replace keen"
                                         << "wav/keen.wav"
                                         << "";
    }
    void refusedOrCancelled() {
        QFETCH(QString, button);
        QFETCH(QString, item);
        QFETCH(QString, file);
        FacesWindow w;
        QWidget *window = w.opened();
        const QByteArray before = fileBytes(item);
        const QString state = w.stateOf(item);
        if (!file.isEmpty())
            w.chosen = writeFile(w.files, file, "this is neither a picture nor a sound\n");
        QTest::mouseClick(control(window, button), Qt::LeftButton);
        QCOMPARE(w.asked.size(), 1);
        QCOMPARE(fileBytes(item), before);
        QCOMPARE(w.stateOf(item), state);
        QCOMPARE(w.boxes.plain, QStringList());
        if (file.isEmpty()) {
            QCOMPARE(w.boxes.errors, QStringList());
            return;
        }
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY2(w.boxes.errors[0].contains(file), qPrintable(w.boxes.errors[0]));
    }

    // A file dropped on a face or a sound replaces that item and no other; a
    // drag of several files, or of something not a local file, is refused.
    void dropReplaces_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("face");
        QTest::newRow("face") << "dice/blue_side_2.jpg" << true;
        QTest::newRow("sound") << "wav/bfg2.wav" << false;
    }
    void dropReplaces() {
        QFETCH(QString, item);
        QFETCH(bool, face);
        FacesWindow w;
        QWidget *window = w.opened();
        const QString file = face ? writePicture(w.files, "dropped.png", Qt::cyan)
                                  : writeFile(w.files, "dropped.wav", toneWav(0.3));
        QWidget *row = child(window, qPrintable(item));
        const QByteArray before = fileBytes(item);

        drop(row, {QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)});
        drop(row, {QUrl("https://example.org/dropped.png")});
        QCOMPARE(fileBytes(item), before);

        drop(row, {QUrl::fromLocalFile(file)});
        QCOMPARE(w.boxes.errors, QStringList());
        QVERIFY(fileBytes(item) != before);
        QCOMPARE(w.stateOf(item), QStringLiteral("Your own"));
        if (face)
            QVERIFY(near(centre(JpegPicture::loadFile(item).decode(QSize(64, 64))), Qt::cyan));
        QVERIFY(w.asked.isEmpty()); // no dialog for a drop
    }

    // Play hands the sound of the pack played from to the program's sound
    // output, without waiting, even with "Sound FX" off.
    void playsThroughTheOutput_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "zombie1";
        QTest::newRow("shared by two cards") << "spider";
        QTest::newRow("chained") << "bfg2";
        QTest::newRow("About") << "keen";
    }
    void playsThroughTheOutput() {
        QFETCH(QString, name);
        FacesWindow w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false);
        QWidget *window = w.opened();
        QTest::mouseClick(control(window, "Play " + name), Qt::LeftButton);
        QCOMPARE(w.sound.played.size(), std::size_t(1));
        QCOMPARE(w.sound.played[0].path, w.played("wav/" + name + ".wav"));
        QCOMPARE(w.sound.played[0].mode, PlayMode::NoWait);
    }

    // Every button has its own name for assistive tools, the 42 sounds stand in
    // card order, and Tab reaches every control, each scrolled into view.
    void everyControlNamedAndReachedByTab() {
        FacesWindow w;
        QWidget *window = w.opened();
        // In the order they are seen, which is the order Tab takes.
        QStringList expected{"Open pack folder", "Save pack", "Open pack"};
        for (const QString &colour : ExpectedColours)
            for (int face = 1; face <= 6; ++face)
                for (const char *action : {"Replace ", "Restore "})
                    expected.append(action + colour + " face " + QString::number(face));
        expected.append("Keep its own level");
        for (const QString &sound : ExpectedSoundOrder)
            for (const char *action : {"Play ", "Replace ", "Restore "})
                expected.append(action + sound);
        QStringList named, plays;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            named.append(button->accessibleName());
            if (button->accessibleName().startsWith("Play "))
                plays.append(button->accessibleName().mid(5));
        }
        QCOMPARE(named.size(), 4 + 24 * 2 + 42 * 3);
        QCOMPARE(QSet<QString>(named.begin(), named.end()),
                 QSet<QString>(expected.begin(), expected.end()));
        QCOMPARE(plays, ExpectedSoundOrder);

        auto *scroll = child<QScrollArea>(window, "items");
        QWidget *viewport = scroll->viewport();
        QAbstractButton *first = control(window, "Open pack folder");
        first->setFocus();
        QStringList reached;
        for (int step = 0; step < named.size(); ++step) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            reached.append(focus->accessibleName());
            // The whole face tile or sound row of the control shows, not only the control.
            QWidget *row = focus;
            while (row && !row->objectName().contains('/'))
                row = row->parentWidget();
            if (row) {
                const QRect shown(row->mapTo(viewport, QPoint(0, 0)), row->size());
                QVERIFY2(viewport->rect().contains(shown), qPrintable(focus->accessibleName()));
            }
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(reached, expected);
        QCOMPARE(QApplication::focusWidget(), first);        // and round again
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // there was something to scroll
    }

    // A card whose sounds are listed under an earlier card says so.
    void sharedSoundsNamed() {
        FacesWindow w;
        QWidget *window = w.opened();
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>())
            texts.append(label->text());
        for (const char *heading : {"Zombie", "Cacodemon (also spider, imp4, listed above)",
                                    "Minigun (also minigun, listed above)",
                                    "Rocket Launcher (also explosion, listed above)",
                                    "Zombie Commando", "The About button"})
            QVERIFY2(texts.contains(heading), heading);
    }

    // When the folder played from cannot be written, the first edit moves the
    // pack to the player's own folder and says so once; the window then shows
    // and edits the pack there.
    void firstEditMovesThePack() {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders: tst_facesandsounds_unprivileged runs this");
#else
        QSKIP("a folder's read-only attribute does not stop writes into it here");
#endif
        FacesWindow w;
        const QString playing = QDir::currentPath();
        const auto setWritable = [&](bool writable) {
            for (const QString &folder : {playing + "/dice", playing + "/wav", playing})
                QFile::setPermissions(
                    folder, QFile::ReadOwner | QFile::ExeOwner |
                                (writable ? QFile::WriteOwner : QFileDevice::Permissions()));
        };
        setWritable(false);
        const auto writableAgain = qScopeGuard([&] { setWritable(true); });
        QWidget *window = w.opened();
        const QString item = "dice/blue_side_3.jpg";
        w.chosen = writePicture(w.files, "mine.png", Qt::darkYellow);
        QTest::mouseClick(control(window, "Replace blue face 3"), Qt::LeftButton);

        const QString own = ownPackUnder(m_data.path());
        QCOMPARE(w.boxes.errors, QStringList());
        QCOMPARE(w.boxes.plain,
                 QStringList{QStringLiteral("Your own faces and sounds are now kept in \"%1\"; the "
                                            "program plays from there.")
                                 .arg(QDir::toNativeSeparators(own))});
        QCOMPARE(QDir::currentPath(), own);
        QCOMPARE(fileBytes(playing + '/' + item), sampleBytes(item)); // the old pack untouched
        QVERIFY(near(centre(JpegPicture::loadFile(own + '/' + item).decode(QSize(64, 64))),
                     Qt::darkYellow));
        QCOMPARE(w.stateOf(item), QStringLiteral("Your own"));
        QVERIFY(child<QLabel>(window, "packPlace")->text().contains(QDir::toNativeSeparators(own)));

        // The next edit goes to the same pack and tells nothing more.
        QTest::mouseClick(control(window, "Restore blue face 3"), Qt::LeftButton);
        QCOMPARE(w.boxes.plain.size(), 1);
        QCOMPARE(fileBytes(own + '/' + item), sampleBytes(item));
        QCOMPARE(w.stateOf(item), QStringLiteral("Sample"));
    }

    // A face or sound changed elsewhere while the window is open shows when the
    // window is next activated.
    void activationShowsChangesMadeElsewhere() {
        FacesWindow w;
        QWidget *window = w.opened();
        w.folder.write("dice/green_side_2.jpg", fileBytes(w.folder.path("dice/red_side_5.jpg")));
        w.folder.write("wav/saw.wav", fileBytes(w.folder.path("wav/punch.wav")));
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QCOMPARE(w.stateOf("dice/green_side_2.jpg"), QStringLiteral("Sample"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(w.stateOf("dice/green_side_2.jpg"), QStringLiteral("Your own"));
        QCOMPARE(w.stateOf("wav/saw.wav"), QStringLiteral("Your own"));
        const auto *picture = child<QLabel>(child(window, "dice/green_side_2.jpg"), "picture");
        const QColor red =
            centre(JpegPicture::loadFile("dice/red_side_5.jpg").decode(QSize(96, 96)));
        QVERIFY(near(centre(picture->pixmap().toImage()), red));
        QCOMPARE(w.boxes.errors, QStringList());
    }

    // "Open pack folder" asks the desktop to open the folder played from.
    void opensThePackFolder() {
        FacesWindow w;
        QWidget *window = w.opened();
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        QTest::mouseClick(control(window, "Open pack folder"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(QDir::currentPath())});
        QCOMPARE(w.boxes.errors, QStringList());
    }

    // "Save pack…" saves the faces and sounds played from; "Open pack…" shows that
    // file's preview, whose Install brings a changed face back.
    void savesAndOpensPacks() {
        FacesWindow w;
        QWidget *window = w.opened();
        const QString file = w.files.filePath("ours.kravixdice");
        const ScopedHook info(
            packdialogs::askInfo, std::function([] {
                return std::optional<PackInfo>(PackInfo{"Our dice", "The group", "CC0-1.0", {}});
            }));
        const ScopedHook path(packdialogs::askFile, std::function([&](bool) { return file; }));
        QTest::mouseClick(control(window, "Save pack"), Qt::LeftButton);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(w.boxes.errors.join('\n')));

        const QByteArray saved = sampleBytes("dice/red_side_3.jpg");
        w.chosen = writePicture(w.files, "blue.png", Qt::blue);
        QTest::mouseClick(control(window, "Replace red face 3"), Qt::LeftButton);
        QCOMPARE(w.stateOf("dice/red_side_3.jpg"), QStringLiteral("Your own"));
        QString previewed;
        const ScopedHook preview(packdialogs::runPreview,
                                 std::function([&](PackPreviewDialog &dialog) {
                                     previewed = dialog.windowTitle();
                                     dialog.installButton()->click();
                                 }));
        QTest::mouseClick(control(window, "Open pack"), Qt::LeftButton);
        QCOMPARE(previewed, QStringLiteral("Pack \"ours.kravixdice\""));
        QCOMPARE(w.boxes.errors, QStringList());
        QCOMPARE(fileBytes("dice/red_side_3.jpg"), saved); // from the pack now played
        QCOMPARE(w.stateOf("dice/red_side_3.jpg"), QStringLiteral("Sample"));
    }

private:
    QTemporaryDir m_data;
};

QTEST_MAIN(TestFacesAndSounds)
#include "tst_facesandsounds.moc"
