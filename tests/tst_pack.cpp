#include "CurrentPack.h"

#include "DataHome.h"
#include "ExpectedTables.h"
#include "PackItems.h"
#include "PlatformError.h"
#include "RegularFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// The pack the program plays and edits: its items, where edits go, the player's
// own pack when the folder played from cannot be written, restoring the
// sample's files, files replaced whole, and the changes it announces.
namespace {

const QStringList Colours{"yellow", "red", "blue", "green"};
const QStringList &SoundNames = ExpectedSoundNames;

QByteArray bytesOf(const QString &path) {
    return readRegularFile(path, 1 << 24).bytes;
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The 24 faces, by colour and number, and the 42 sounds, each once.
QStringList expectedFaces() {
    QStringList faces;
    for (const QString &colour : Colours)
        for (int face = 1; face <= 6; ++face)
            faces << QStringLiteral("dice/%1_side_%2.jpg").arg(colour).arg(face);
    return faces;
}
QStringList expectedSounds() {
    QStringList sounds;
    for (const QString &name : SoundNames)
        sounds << QStringLiteral("wav/%1.wav").arg(name);
    return sounds;
}

// A pack of all 66 items, each holding its own name and `tag`.
void fillPack(const QString &folder, const QString &tag) {
    for (const QString &item : expectedFaces() + expectedSounds())
        writeFile(folder + '/' + item, (item + ' ' + tag).toUtf8());
}

void setWritable(const QString &folder, bool writable) {
    QFile::Permissions permissions = QFile::ReadOwner | QFile::ExeOwner;
    if (writable)
        permissions |= QFile::WriteOwner;
    for (const QString &path : {folder, folder + "/dice", folder + "/wav"})
        QFile::setPermissions(path, permissions);
}

bool isRoot() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// Whether a folder can be made read-only for this process by its permission bits.
bool permissionBitsBind() {
#ifdef Q_OS_WIN
    return false; // a folder's read-only attribute does not stop files being made in it
#else
    return !isRoot();
#endif
}

// Three places in a temporary folder, the working directory kept.
struct Packs {
    QTemporaryDir dir;
    CurrentPack::Places places{dir.filePath("playing"), dir.filePath("sample"),
                               dir.filePath("own")};
    Packs() {
        fillPack(places.playing, "playing");
        fillPack(places.sample, "sample");
    }
    ~Packs() {
        setWritable(places.playing, true);
        setWritable(places.own, true);
    }
};

} // namespace

class TestPack : public QObject {
    Q_OBJECT

    QString m_startFolder = QDir::currentPath();

private slots:
    void cleanup() { QDir::setCurrent(m_startFolder); }

    void items() {
        QCOMPARE(faceItems(), expectedFaces());
        QCOMPARE(soundItems(), expectedSounds());
    }

    void placesOfThisProcess() {
        QTemporaryDir data;
        qputenv(DataHomeVariable, data.path().toLocal8Bit());
        const CurrentPack::Places places = CurrentPack::placesForThisProcess();
        QCOMPARE(places.playing, QDir::currentPath());
        QCOMPARE(places.own, ownPackUnder(data.path()));
        // The tests lie in the build, beside its run folder with the sample pack.
        QCOMPARE(places.sample, QDir::cleanPath(KRAVIX_RUN_DIR));
        qunsetenv(DataHomeVariable);
    }

    void writableFolderIsEditedInPlace() {
        Packs packs;
        CurrentPack pack(packs.places);
        QSignalSpy changes(&pack, &CurrentPack::itemsChanged);
        QCOMPARE(pack.prepareForEdit(), QString());
        QCOMPARE(QDir::currentPath(), m_startFolder);
        QVERIFY(!QFileInfo::exists(packs.places.own));
        QCOMPARE(pack.replace("dice/red_side_2.jpg", "new face"), QString());
        QCOMPARE(pack.replace("wav/keen.wav", "new sound"), QString());
        QCOMPARE(changes.size(), 2); // each edit announces its item
        QCOMPARE(changes[0][0].toStringList(), QStringList{"dice/red_side_2.jpg"});
        QCOMPARE(changes[1][0].toStringList(), QStringList{"wav/keen.wav"});
        QCOMPARE(bytesOf(packs.places.playing + "/dice/red_side_2.jpg"), QByteArray("new face"));
        QCOMPARE(bytesOf(packs.places.playing + "/wav/keen.wav"), QByteArray("new sound"));
        // Nothing left beside them: the probe and the file written beside are gone.
        QCOMPARE(QDir(packs.places.playing + "/dice").count(), 2 + 24);
        QCOMPARE(QDir(packs.places.playing + "/wav").count(), 2 + 42);
    }

    // Root writes where the permission bits say no: the program finds out by
    // writing, so it edits in place rather than moving to a pack of its own.
    void permissionBitsAloneDoNotDecide() {
        if (!isRoot())
            QSKIP("only root writes past the permission bits");
        Packs packs;
        setWritable(packs.places.playing, false);
        QCOMPARE(CurrentPack(packs.places).prepareForEdit(), QString());
        QVERIFY(!QFileInfo::exists(packs.places.own));
    }

    // Run unprivileged by the suite's second test (tests/CMakeLists.txt).
    void readOnlyFolderLeadsToOwnPack() {
        if (!permissionBitsBind())
            QSKIP("no read-only folder here: as root, tst_pack_unprivileged runs this as nobody");
        Packs packs;
        QTemporaryDir data;
        qputenv(DataHomeVariable, data.path().toLocal8Bit());
        const QString own = ownPackUnder(data.path());
        writeFile(own + "/dice/blue_side_1.jpg", "the player's own, from before");
        setWritable(packs.places.playing, false);
        QVERIFY(QDir::setCurrent(packs.places.playing));
        CurrentPack pack(CurrentPack::placesForThisProcess());
        QSignalSpy changes(&pack, &CurrentPack::itemsChanged);

        // The move is returned, for the windows to tell the player once.
        QCOMPARE(pack.replace("dice/red_side_2.jpg", "new face"), QDir::toNativeSeparators(own));
        QCOMPARE(QDir::currentPath(), own);
        QCOMPARE(pack.places().playing, own);
        QCOMPARE(changes.size(), 2); // every item, as the pack played moved; then the edit
        QCOMPARE(changes[0][0].toStringList(), expectedFaces() + expectedSounds());
        QCOMPARE(changes[1][0].toStringList(), QStringList{"dice/red_side_2.jpg"});
        for (const QString &item : expectedFaces() + expectedSounds()) {
            const QByteArray expected = item == "dice/red_side_2.jpg" ? "new face"
                                        : item == "dice/blue_side_1.jpg"
                                            ? "the player's own, from before"
                                            : (item + " playing").toUtf8();
            QCOMPARE(bytesOf(own + '/' + item), expected);
            QCOMPARE(bytesOf(packs.places.playing + '/' + item), (item + " playing").toUtf8());
        }
        // The next edit goes to the same pack, and tells nothing.
        QCOMPARE(pack.restoreSample("wav/keen.wav"), QString());
        QCOMPARE(bytesOf(own + "/wav/keen.wav"), bytesOf(KRAVIX_RUN_DIR "/wav/keen.wav"));
        qunsetenv(DataHomeVariable);
    }

    void neitherFolderWritable() {
        if (!permissionBitsBind())
            QSKIP("no read-only folder here: as root, tst_pack_unprivileged runs this as nobody");
        Packs packs;
        fillPack(packs.places.own, "own");
        setWritable(packs.places.playing, false);
        setWritable(packs.places.own, false);
        try {
            CurrentPack(packs.places).prepareForEdit();
            QFAIL("an edit was prepared");
        } catch (const PlatformError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot change the faces and sounds: neither \"%1\" nor \"%2\" "
                                    "can be written")
                         .arg(packs.places.playing, packs.places.own));
        }
        QCOMPARE(QDir::currentPath(), m_startFolder);
    }

    // Changes made outside the program are announced at the next look, each once;
    // the pack's own edits are announced as they are made, not again.
    void changesMadeElsewhereAreAnnounced() {
        Packs packs;
        CurrentPack pack(packs.places);
        QSignalSpy changes(&pack, &CurrentPack::itemsChanged);
        pack.refresh(); // the first look only takes note
        QCOMPARE(changes.size(), 0);
        writeFile(packs.places.playing + "/dice/red_side_1.jpg", "changed by a file manager");
        QFile::remove(packs.places.playing + "/wav/imp2.wav");
        pack.refresh();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toStringList(),
                 (QStringList{"dice/red_side_1.jpg", "wav/imp2.wav"}));
        pack.refresh();
        QCOMPARE(changes.size(), 1);
        pack.replace("wav/cherub.wav", "the program's own edit, longer than before");
        QCOMPARE(changes.size(), 2);
        pack.refresh();
        QCOMPARE(changes.size(), 2);
    }

    void restoreBringsTheSampleBack() {
        Packs packs;
        CurrentPack pack(packs.places);
        const QString item = "dice/green_side_6.jpg";
        QVERIFY(pack.differsFromSample(item));
        pack.restoreSample(item);
        QCOMPARE(bytesOf(pack.playingPath(item)), QByteArray("dice/green_side_6.jpg sample"));
        QVERIFY(!pack.differsFromSample(item));
        pack.replace(item, "dice/green_side_6.jpg sampLe"); // same size, one byte apart
        QVERIFY(pack.differsFromSample(item));
        QFile::remove(pack.samplePath(item));
        QVERIFY(QFile::exists(pack.playingPath(item)));
        QVERIFY(pack.differsFromSample(item));
        QVERIFY_THROWS_EXCEPTION(PlatformError, pack.restoreSample(item));
        QCOMPARE(bytesOf(pack.playingPath(item)), QByteArray("dice/green_side_6.jpg sampLe"));
    }

    void onlyThePacksOwnNamesAreWritten_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("outside the pack") << "../escape.jpg";
        QTest::newRow("a face of no die") << "dice/purple_side_1.jpg";
        QTest::newRow("a face number past six") << "dice/red_side_7.jpg";
        QTest::newRow("the pack folder itself") << "dice";
    }
    void onlyThePacksOwnNamesAreWritten() {
        QFETCH(QString, item);
        Packs packs;
        CurrentPack pack(packs.places);
        QVERIFY_THROWS_EXCEPTION(PlatformError, pack.replace(item, "x"));
        QVERIFY(!QFileInfo::exists(pack.playingPath(item)) ||
                QFileInfo(pack.playingPath(item)).isDir());
    }

    // A reader that reads the file over and over while it is replaced many
    // times, between two contents of different sizes, sees one or the other.
    void readerNeverSeesAPartialFile() {
        Packs packs;
        CurrentPack pack(packs.places);
        const QString item = "dice/yellow_side_3.jpg";
        const QByteArray first(300'000, 'a'), second(120'000, 'b');
        pack.replace(item, first);
        std::atomic<bool> done{false};
        std::atomic<int> reads{0}, partial{0};
        QThread *reader = QThread::create([&] {
            while (!done) {
                const RegularFileRead read = readRegularFile(pack.playingPath(item), 1 << 20);
                if (read.bytes != first && read.bytes != second)
                    ++partial;
                ++reads;
#ifdef Q_OS_WIN
                // Windows replaces no file while it is open, and a reader that never lets
                // go would hold off every replacement; a throw reads a face and lets go.
                QThread::msleep(1);
#endif
            }
        });
        reader->start();
        // At least 400 replacements, and on until the reader has read 200 times.
        for (int i = 0; i < 400 || (reads < 200 && i < 100'000); ++i)
            pack.replace(item, i % 2 ? first : second);
        done = true;
        reader->wait();
        delete reader;
        QVERIFY2(reads >= 200, qPrintable(QString::number(reads)));
        QCOMPARE(partial.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPack)
#include "tst_pack.moc"
