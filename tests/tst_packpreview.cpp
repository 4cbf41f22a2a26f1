// The pack preview in real widgets: what it shows, Install and Undo, Save
// pack, a refused pack, and a pack dropped on a window.
#include "CurrentPack.h"
#include "DataHome.h"
#include "PackFileReader.h"
#include "PackFileWriter.h"
#include "PackMaker.h"
#include "PackPreviewDialog.h"
#include "PackSharing.h"
#include "ScopedHook.h"
#include "TestSupport.h"

#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

namespace {
// A relative path is looked up in the working directory. The undo test uses this to read from
// whichever pack is being played.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The label is picked by `name`, so the names used in these tests must match those the dialog
// gives its labels.
QString labelText(QWidget *dialog, const char *name) {
    return child<QLabel>(dialog, name)->text();
}
} // namespace

// The tests call the same entry points as the windows do, but no dialog waits for a user. A
// ScopedHook puts a function in the place of a dialog, and that function inspects it and clicks
// its buttons. A BoxRecorder collects the messages that would have been shown. Around each test,
// init() and cleanup() set up and remove a temporary root with a data home and a folder to play
// from.
class PackPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewShowsPackAndInstalls();
    void undoBringsBackThePackReplaced();
    void refusedPackNamesEntryInErrorBox();
    void savePackWritesWhatIsPlayed();
    void packDroppedOnWindowOpensPreview();

private:
    // The pack played from the working directory, as the program makes it at start.
    CurrentPack &pack() {
        // Made at first use rather than in init(), so that a test can first write an own pack and
        // change the working directory, as the undo test does.
        if (!m_pack)
            m_pack = std::make_unique<CurrentPack>(CurrentPack::placesForThisProcess());
        return *m_pack;
    }
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<CurrentPack> m_pack;
    // The working directory belongs to the whole process, so the one found at the start is
    // remembered and restored after each test.
    QString m_previousFolder;
    QString own() const { return ownPackUnder(m_root->filePath("data")); }
    QString playing() const { return m_root->filePath("playing"); }
};

void PackPreviewTest::init() {
    m_root = std::make_unique<QTemporaryDir>();
    // Points the data home into the temporary root, so that installing never touches the real pack
    // of whoever runs the tests.
    qputenv(DataHomeVariable, m_root->filePath("data").toLocal8Bit());
    writeItems(playing(), testItems(1));
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(playing());
}

void PackPreviewTest::cleanup() {
    // The order matters: the pack goes while its folders still exist, and the process leaves the
    // temporary root before it is deleted, since some systems refuse to remove a working
    // directory.
    m_pack.reset();
    QDir::setCurrent(m_previousFolder);
    m_root.reset();
}

// Two faces and one sound of the pack differ from the pack played, one face
// is the same; Install makes the player's own pack and plays from it.
void PackPreviewTest::previewShowsPackAndInstalls() {
    QMap<QString, QByteArray> items;
    const auto played = testItems(1), fresh = testItems(2);
    for (const char *item : {"dice/red_side_2.jpg", "dice/blue_side_5.jpg", "wav/saw.wav"})
        items.insert(item, fresh.value(item));
    items.insert("dice/green_side_1.jpg", played.value("dice/green_side_1.jpg"));
    QList<TestZipEntry> entries = packEntries(items);
    const QString file = m_root->filePath("three.kravixdice");
    writeZip(file, entries);

    BoxRecorder boxes;
    // Proves that the hook ran. Without it, a preview that never opened would skip the checks
    // inside the hook and could go unnoticed.
    bool shown = false;
    // A failed check inside the lambda returns from the lambda only. The test is still marked as
    // failed, but the code after openPackInteractive runs on.
    const ScopedHook hook(packdialogs::runPreview, std::function([&](PackPreviewDialog &dialog) {
                              shown = true;
                              QCOMPARE(
                                  labelText(&dialog, "difference"),
                                  QString("2 faces and 1 sounds differ from the current pack"));
                              const QStringList texts = [&] {
                                  QStringList all;
                                  for (QLabel *label : dialog.findChildren<QLabel *>())
                                      all << label->text();
                                  return all;
                              }();
                              // contains() on a string list looks for a whole label text, so each
                              // value must stand in a label of its own.
                              QVERIFY(texts.contains("Test pack") && texts.contains("A tester") &&
                                      texts.contains("CC0-1.0"));
                              QVERIFY(!child<QLabel>(&dialog, "preview")->pixmap().isNull());
                              QVERIFY(!dialog.undoButton()->isEnabled()); // nothing installed yet
                              // The click installs before the hook returns, so the results can be
                              // checked right after openPackInteractive. A disabled button would
                              // ignore it.
                              dialog.installButton()->click();
                          }));
    openPackInteractive(nullptr, pack(), file);
    QVERIFY(shown);
    QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join('\n')));
    // Playing from a pack means having it as the working directory, so this shows that the program
    // switched to the new own pack.
    QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(own()));
    // One message tells the player about the move to a new folder. The undo test expects none,
    // because there the own pack is played from the start.
    QCOMPARE(boxes.plain.size(), 1);
    QVERIFY(boxes.plain[0].contains(QDir::toNativeSeparators(own())));
    QCOMPARE(bytesOf(own() + "/dice/red_side_2.jpg"), fresh.value("dice/red_side_2.jpg"));
    QCOMPARE(bytesOf(own() + "/wav/saw.wav"), fresh.value("wav/saw.wav"));
    // An item absent from the pack file was filled in from the pack played, and the next check
    // shows that the source folder itself was left unchanged.
    QCOMPARE(bytesOf(own() + "/wav/keen.wav"), played.value("wav/keen.wav"));
    QCOMPARE(bytesOf(playing() + "/dice/red_side_2.jpg"), played.value("dice/red_side_2.jpg"));
}

void PackPreviewTest::undoBringsBackThePackReplaced() {
    writeItems(own(), testItems(1));
    // Must come before the first call of pack(), which takes the working directory as the pack
    // being played.
    QDir::setCurrent(own());
    const QString file = m_root->filePath("full.kravixdice");
    writeZip(file, packEntries(testItems(2)));
    BoxRecorder boxes;
    const ScopedHook install(
        packdialogs::runPreview, std::function([](PackPreviewDialog &dialog) {
            QCOMPARE(child<QLabel>(&dialog, "difference")->text(),
                     QString("24 faces and 42 sounds differ from the current pack"));
            dialog.installButton()->click();
        }));
    openPackInteractive(nullptr, pack(), file);
    // The relative path also checks that the working directory still leads to the own pack after
    // the folders were swapped beneath it.
    QCOMPARE(bytesOf("dice/yellow_side_1.jpg"), testItems(2).value("dice/yellow_side_1.jpg"));
    // Set while the first hook is still in scope. The two are destroyed in reverse order, this one
    // first.
    const ScopedHook undo(packdialogs::runPreview, std::function([](PackPreviewDialog &dialog) {
                              QVERIFY(dialog.undoButton()->isEnabled());
                              dialog.undoButton()->click();
                          }));
    openPackInteractive(nullptr, pack(), file);
    QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join('\n')));
    QVERIFY(boxes.plain.isEmpty()); // played from the own pack all along
    QCOMPARE(bytesOf("dice/yellow_side_1.jpg"), testItems(1).value("dice/yellow_side_1.jpg"));
    QCOMPARE(bytesOf("wav/keen.wav"), testItems(1).value("wav/keen.wav"));
}

void PackPreviewTest::refusedPackNamesEntryInErrorBox() {
    QList<TestZipEntry> entries = packEntries(testItems(2));
    // Everything else in the pack is valid, so this shows that a single bad entry refuses the
    // whole pack before any preview opens.
    entries.append(TestZipEntry{"../../escape.wav", "x"});
    const QString file = m_root->filePath("bad.kravixdice");
    writeZip(file, entries);
    BoxRecorder boxes;
    bool shown = false;
    const ScopedHook hook(packdialogs::runPreview,
                          std::function([&](PackPreviewDialog &) { shown = true; }));
    openPackInteractive(nullptr, pack(), file);
    QVERIFY(!shown);
    QCOMPARE(boxes.errors,
             QStringList{QString("The pack \"%1\" cannot be installed:\n../../escape.wav: is not a "
                                 "name a pack holds.")
                             .arg(QDir::toNativeSeparators(file))});
}

void PackPreviewTest::savePackWritesWhatIsPlayed() {
    BoxRecorder boxes;
    // Stands in for the form: a filled optional counts as an answer given, with the last field
    // left empty.
    const ScopedHook info(
        packdialogs::askInfo, std::function([] {
            return std::optional<PackInfo>(PackInfo{"Our dice", "The group", "CC-BY-4.0", {}});
        }));
    // Given without an extension. The file is read back as "ours.kravixdice", so saving has to add
    // the ending.
    const QString file = m_root->filePath("ours");
    const ScopedHook path(packdialogs::askFile,
                          std::function([&](bool save) { return save ? file : QString(); }));
    savePackInteractive(nullptr, pack());
    QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join('\n')));
    const PackReading reading = readPackFile(file + ".kravixdice");
    QVERIFY2(reading.ok(), qPrintable(reading.refusals.join('\n')));
    QCOMPARE(reading.contents.info.name, QString("Our dice"));
    QCOMPARE(reading.contents.info.author, QString("The group"));
    QCOMPARE(reading.contents.info.licence, QString("CC-BY-4.0"));
    // Reading the file back must give all items of set 1, the pack in the playing folder, with no
    // bytes changed.
    QCOMPARE(reading.contents.items, testItems(1));
}

void PackPreviewTest::packDroppedOnWindowOpensPreview() {
    const QString file = m_root->filePath("dropped.kravixdice");
    writeZip(file, packEntries(testItems(2)));
    QWidget window;
    window.resize(200, 200);
    window.show();
    // The window exists before this call and widgets take no drops by default, so the next check
    // shows that windows already open are covered.
    acceptPackDrops(pack());
    QVERIFY(window.acceptDrops());
    QString shownFor;
    const ScopedHook hook(packdialogs::runPreview, std::function([&](PackPreviewDialog &dialog) {
                              shownFor = dialog.windowTitle();
                          }));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // Waits with the event loop running, because the preview may open only after the drop event
    // has been handled.
    QTRY_COMPARE(shownFor, QString("Pack \"dropped.kravixdice\""));

    QMimeData text; // anything else is the window's own business
    text.setText("not a pack");
    QDragEnterEvent other(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Clears the accepted flag first, so that only a handler taking the drag could set it.
    other.ignore();
    QApplication::sendEvent(&window, &other);
    QVERIFY(!other.isAccepted());
}

// Real widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(PackPreviewTest)
#include "tst_packpreview.moc"
