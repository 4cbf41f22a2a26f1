#include "HostileFiles.h"
#include "JpegPicture.h"
#include "PictureFiles.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>

// The overview's faces replaced by the player: a picture dropped on a face, or
// chosen through the face's menu, and the sample face restored from the menu.
namespace {

constexpr int RedTwo = 7; // Image8: the red die's face 2
const QString RedTwoFile = QStringLiteral("dice/red_side_2.jpg");

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QPoint centreOf(const QWidget *image) {
    return image->geometry().center();
}

// A drag of `file` from a file manager, entered and dropped at `pos` of the overview.
void dropFile(TForm2 *overview, const QString &file, QPoint pos) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &drop);
}

// Runs `act` on the first widget `find` gives, as soon as there is one: inside
// the nested loop of a menu or dialog that is about to open.
template <class T> void whenOpen(std::function<T *()> find, std::function<void(T *)> act) {
    QTimer::singleShot(10, [=] {
        if (T *widget = find())
            act(widget);
        else
            whenOpen(find, act);
    });
}

// Right-clicks `image` and chooses `entry` from the menu; `texts` gets the menu's entries.
void chooseFromMenu(TForm2 *overview, QWidget *image, const QString &entry, QStringList &texts) {
    whenOpen<QMenu>([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
                    [entry, &texts](QMenu *menu) {
                        for (QAction *action : menu->actions())
                            texts << action->text();
                        for (QAction *action : menu->actions())
                            if (action->text() == entry) {
                                // The pointer comes onto the entry across the menu, as a
                                // hand's does: a menu that has just opened (Qt 6.8) takes
                                // no click before the pointer has moved over it.
                                const QPoint at = menu->actionGeometry(action).center();
                                QTest::mouseMove(menu, QPoint(1, 1));
                                for (int step = 1; step <= 8; ++step)
                                    QTest::mouseMove(menu,
                                                     QPoint(1, 1) + (at - QPoint(1, 1)) * step / 8);
                                QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                            }
                    });
    const QPoint pos = centreOf(image);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, overview->mapToGlobal(pos));
    QApplication::sendEvent(overview, &event);
}

// The overview as F10 opens it over the main window.
void openOverview(WindowFixture &w) {
    w.overview->showOverview();
    QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
    QCoreApplication::processEvents();
}

// The face shown at `index` looks as the file `path` painted by an image of its own.
void compareShown(TForm2 *overview, int index, const QString &path) {
    StretchImage reference;
    reference.resize(48, 48);
    reference.loadFile(path);
    QCOMPARE(largestDifference(overview->images[std::size_t(index)]->grab().toImage(),
                               reference.grab().toImage()),
             0);
}

} // namespace

Q_DECLARE_METATYPE(Placed)

class TestOverviewFaces : public QObject {
    Q_OBJECT

    QTemporaryDir m_pictures;

    QString picture(const QString &name, const QByteArray &bytes) {
        const QString path = m_pictures.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private slots:
    void dropReplacesTheFace() {
        WindowFixture w;
        openOverview(w);
        const QString marked = picture(
            "marked.png",
            encodedPicture(markedPicture(QSize(300, 300), QRect(0, 0, 150, 150), Qt::red, Qt::blue),
                           "png"));
        QWidget *active = QApplication::activeWindow();
        dropFile(w.overview.get(), marked, centreOf(w.overview->images[RedTwo]));

        QCOMPARE(w.boxes.errors, QStringList());
        QCOMPARE(w.boxes.plain, QStringList()); // the working folder could be written
        QCOMPARE(JpegPicture::loadFile(RedTwoFile).size(), QSize(256, 256));
        // Shown at once, without a reload and without the focus moving.
        QCOMPARE(w.overview->images[RedTwo]->pictureSource(), RedTwoFile);
        compareShown(w.overview.get(), RedTwo, RedTwoFile);
        const QColor topLeft = w.overview->images[RedTwo]->grab().toImage().pixelColor(8, 8);
        QVERIFY2(topLeft.red() > 200 && topLeft.blue() < 60, qPrintable(topLeft.name()));
        QCOMPARE(QApplication::activeWindow(), active);
        QCOMPARE(w.overview->geometry().size(), QSize(287, 192));
    }

    void refusedDropWritesNothing_data() {
        QTest::addColumn<Placed>("placed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a picture")
            << Placed::Bytes << QByteArray("plain words")
            << "Cannot use \"dropped.png\" as a face: it is not a picture this program can read.";
        QTest::newRow("too many pixels")
            << Placed::Bytes << pngClaiming(20000, 20000)
            << "Cannot use \"dropped.png\" as a face: it has 20000 × 20000 pixels, more than 100 "
               "megapixels.";
        QTest::newRow("named pipe")
            << Placed::NamedPipe << QByteArray()
            << "Cannot use \"dropped.png\" as a face: it is not a regular file.";
    }
    void refusedDropWritesNothing() {
        QFETCH(Placed, placed);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        WindowFixture w;
        openOverview(w);
        const QString path = m_pictures.filePath("dropped.png");
        QFile::remove(path);
        if (placed == Placed::Bytes)
            picture("dropped.png", bytes);
        else if (!placeSpecial(placed, path))
            QSKIP("this system cannot make one");
        const QByteArray before = bytesOf(RedTwoFile);
        const QStringList files = QDir("dice").entryList(QDir::AllEntries | QDir::Hidden);

        dropFile(w.overview.get(), path, centreOf(w.overview->images[RedTwo]));
        QCOMPARE(w.boxes.errors, QStringList{message});
        QCOMPARE(bytesOf(RedTwoFile), before);
        QCOMPARE(QDir("dice").entryList(QDir::AllEntries | QDir::Hidden), files);
        QFile::remove(path);
    }

    void menuReplacesThroughTheFileDialog() {
        WindowFixture w;
        openOverview(w);
        const QString marked = picture(
            "menu.png",
            encodedPicture(markedPicture(QSize(64, 64), QRect(32, 0, 32, 32), Qt::red, Qt::green),
                           "png"));
        QString dialogTitle;
        whenOpen<QFileDialog>(
            [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); },
            [&](QFileDialog *dialog) {
                dialogTitle = dialog->windowTitle();
                dialog->selectFile(marked);
                QMetaObject::invokeMethod(dialog, "accept");
            });
        QStringList entries;
        chooseFromMenu(w.overview.get(), w.overview->images[RedTwo], "Replace face…", entries);

        QCOMPARE(entries, (QStringList{"Replace face…", "Restore sample face"}));
        QCOMPARE(dialogTitle, QStringLiteral("Replace face"));
        QCOMPARE(w.boxes.errors, QStringList());
        compareShown(w.overview.get(), RedTwo, RedTwoFile);
        const QImage shown = w.overview->images[RedTwo]->grab().toImage();
        QVERIFY2(shown.pixelColor(40, 8).red() > 200, qPrintable(shown.pixelColor(40, 8).name()));
        QVERIFY2(shown.pixelColor(8, 8).green() > 200, qPrintable(shown.pixelColor(8, 8).name()));
    }

    void menuRestoresTheSampleFace() {
        WindowFixture w;
        openOverview(w);
        const QString sample = QStringLiteral(KRAVIX_RUN_DIR "/") + RedTwoFile;
        QVERIFY(bytesOf(RedTwoFile) != bytesOf(sample));
        // Another face gone: a reload of all faces would say so.
        w.folder.remove("dice/green_side_6.jpg");
        QStringList entries;
        chooseFromMenu(w.overview.get(), w.overview->images[RedTwo], "Restore sample face",
                       entries);

        QCOMPARE(entries, (QStringList{"Replace face…", "Restore sample face"}));
        QCOMPARE(w.boxes.errors, QStringList());
        QCOMPARE(bytesOf(RedTwoFile), bytesOf(sample));
        compareShown(w.overview.get(), RedTwo, sample);
    }
};

QTEST_MAIN(TestOverviewFaces)
#include "tst_overviewfaces.moc"
