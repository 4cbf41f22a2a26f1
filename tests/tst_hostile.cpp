// Hostile face and sound files, each tried through the program's own paths.
// A face either shows or gives a clear error in the error box, and the program
// goes on; a sound is either played or replaced by the rule for unplayable
// files (the alert without waiting, silence while waiting), never an error box.

#include "WindowFixture.h"

#include "FacePath.h"
#include "HostileFiles.h"
#include "JpegPicture.h"
#include "Random.h"
#include "SdlSoundOutput.h"
#include "StretchImage.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// ---- Faces -----------------------------------------------------------------

// What is put in place of the six red face files.
enum class Face {
    Directory,
    Unreadable,
    DanglingLink,
    NamedPipe,
    CharDevice,
    LinkToZero,
    Socket,
    Empty,
    SoiOnly,
    SoiEoi,
    CutInHeader,
    CutInData,
    Progressive,
    Arithmetic,
    Cmyk,
    Ycck,
    Grayscale,
    TwelveBit,
    HugeHeader,
    ScanFlood,
    Photo,
    ReplacedWhileRunning,
};

// Where the program meets the face.
enum class Path { StartUp, DieThrow, AttackThrow, OverviewReload };

constexpr int RedSlot = 2;
const QColor ReplacementColour(20, 230, 40); // far from every colour of the test faces

QString redFace(int n) {
    return facePath(DieColour::Red, n);
}

QString jpegError(int code) {
    return QStringLiteral("JPEG error #%1.").arg(code);
}

QString cannotOpen(const QString &reason) {
    return QStringLiteral("Cannot open file \"%1\". ") + reason + QLatin1Char('.');
}

// An error box text with the full path of red face `n` put in.
QString withFile(const QString &text, const FaceFolder &folder, int n) {
    if (!text.contains(QLatin1String("%1")))
        return text;
    return text.arg(QDir::toNativeSeparators(folder.path(redFace(n))));
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

qsizetype markerAt(const QByteArray &jpeg, quint8 marker) {
    return jpeg.indexOf(QByteArray("\xff", 1) + char(marker));
}

// A grey-scale progressive JPEG that repeats one empty scan `scans` times: tiny
// on disk, but every scan walks all blocks of the picture.
QByteArray scanFlood(int width, int height, int scans) {
    auto segment = [](quint8 marker, const QByteArray &body) {
        QByteArray out("\xff", 1);
        out += char(marker);
        char length[2];
        qToBigEndian(quint16(body.size() + 2), length);
        return out + QByteArray(length, 2) + body;
    };
    char size[4];
    qToBigEndian(quint16(height), size);
    qToBigEndian(quint16(width), size + 2);
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    jpeg +=
        segment(0xc2, QByteArray(1, 8) + QByteArray(size, 4) + QByteArray("\x01\x01\x11\x00", 4));
    jpeg += segment(0xc4, QByteArray(1, '\x00') + oneCode);
    jpeg += segment(0xc4, QByteArray(1, '\x10') + oneCode);
    jpeg += segment(0xda, QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + QByteArray(1, '\0');
    for (int i = 0; i < scans; ++i)
        jpeg += segment(0xda, QByteArray("\x01\x01\x00\x01\x3f\x00", 6)) + QByteArray(1, '\0');
    return jpeg + QByteArray("\xff\xd9", 2);
}

constexpr int FloodSide = 4096; // pixels; 262,144 blocks a scan
constexpr int FloodScans = 400; // far more than the decoder may walk at that size

// The scan at which decoding the flood stops: the first whose blocks, added to
// those of the scans before, pass MaxDecodeBlocks.
int floodStopScan() {
    const qint64 blocksPerScan = qint64(FloodSide / 8) * (FloodSide / 8);
    return int(MaxDecodeBlocks / blocksPerScan) + 1;
}

// For the one case where permission bits are the point: as root they stop no
// read, so the process reads as "nobody" for the guard's lifetime (only the
// effective user changes, and it is given back).
class ReadsAsNobody {
public:
    explicit ReadsAsNobody(const QString &folder) {
        if (geteuid() != 0)
            return;
        const passwd *nobody = getpwnam("nobody");
        QVERIFY2(nobody, "no user \"nobody\" to read as");
        // The folder itself must stay open to that user; only the faces are closed.
        // (The group bits count too: the process keeps root's groups.)
        QVERIFY(QFile::setPermissions(
            folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(seteuid(nobody->pw_uid) == 0);
        m_active = true;
    }
    ~ReadsAsNobody() {
        if (m_active && seteuid(0) != 0)
            qFatal("cannot return to the root user");
    }
    ReadsAsNobody(const ReadsAsNobody &) = delete;
    ReadsAsNobody &operator=(const ReadsAsNobody &) = delete;

private:
    bool m_active = false;
};

// The two windows over a face folder whose red faces are made hostile before
// (start-up path) or after the windows open.
struct HostileFixture : WindowFixture {
    HostileFixture(Path path, const std::function<void(FaceFolder &)> &makeHostile)
        : WindowFixture(true,
                        path == Path::StartUp ? makeHostile : std::function<void(FaceFolder &)>{}) {
        QCoreApplication::processEvents(); // the first paintings and what they report
        if (path != Path::StartUp) {
            boxesBefore = boxes.errors;
            makeHostile(folder);
        }
    }
    QStringList boxesBefore;
};

// ---- Sounds ----------------------------------------------------------------

// The sound output the program uses, watched: after each play, whether channel
// 0 plays and which chunk it holds.
class WatchedSdlOutput : public SoundOutput {
public:
    struct Play {
        QString path;
        PlayMode mode;
        bool startedSomething; // the channel holds another chunk than before the call
        bool playingAfter;
        Uint32 lengthAfter; // bytes of the chunk on the channel (0: none)
    };
    void play(const QString &path, PlayMode mode) override {
        // The device is open only while a sound plays; SDL has no channels before.
        Mix_Chunk *before = m_output.deviceOpen() ? Mix_GetChunk(0) : nullptr;
        m_output.play(path, mode);
        Mix_Chunk *after = Mix_GetChunk(0);
        plays.push_back(
            {path, mode, after != before, Mix_Playing(0) != 0, after ? after->alen : 0});
    }
    bool isOpen() const { return m_output.isOpen(); }
    std::vector<Play> plays;

private:
    SdlSoundOutput m_output;
};

// Bytes a sound has once converted to the device's format, as the player loads it.
// The player opens the device only while a sound plays: it is opened here, in
// the player's format, for as long as the conversion takes.
Uint32 deviceLength(const QByteArray &wav) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(DeviceRateHz, MIX_DEFAULT_FORMAT, DeviceChannels, 1024) != 0)
        return 0;
    Mix_Chunk *chunk = loadWavChunk(wav);
    const Uint32 length = chunk ? chunk->alen : 0;
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return length;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

    QTemporaryDir m_art; // pictures made once by kravix-artgen and the test's own encoder

    QString art(const QString &name) const { return m_art.filePath(name); }

    void runArtgen(const QStringList &arguments) {
        QProcess artgen;
        artgen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        artgen.start(QStringLiteral(KRAVIX_ARTGEN), arguments);
        QVERIFY2(artgen.waitForFinished(120000), qPrintable(arguments.join(' ')));
        QVERIFY2(artgen.exitStatus() == QProcess::NormalExit && artgen.exitCode() == 0,
                 qPrintable(arguments.join(' ')));
    }

    // The bytes put in place of each red face, or how the place is taken.
    void makeHostile(Face face, FaceFolder &folder) {
        for (int n = 1; n <= FacesPerDie; ++n) {
            const QString path = folder.path(redFace(n));
            QFile::remove(path);
            switch (face) {
            case Face::Directory:
                QVERIFY(QDir().mkpath(path));
                break;
            case Face::Unreadable:
                QVERIFY(QFile::copy(art("baseline.jpg"), path));
                QVERIFY(QFile::setPermissions(path, {}));
                break;
            case Face::DanglingLink:
                QVERIFY(QFile::link(folder.path("dice/no_such_face.jpg"), path));
                break;
            case Face::NamedPipe:
                QVERIFY(placeSpecial(Placed::NamedPipe, path));
                break;
            case Face::CharDevice:
                QVERIFY(placeSpecial(Placed::CharDevice, path));
                break;
            case Face::LinkToZero:
                QVERIFY(placeSpecial(Placed::LinkToZero, path));
                break;
            case Face::Socket:
                QVERIFY(placeSpecial(Placed::Socket, path));
                break;
            case Face::Empty:
                folder.write(redFace(n), {});
                break;
            case Face::SoiOnly:
                folder.write(redFace(n), QByteArray::fromHex("ffd8"));
                break;
            case Face::SoiEoi:
                folder.write(redFace(n), QByteArray::fromHex("ffd8ffd9"));
                break;
            case Face::CutInHeader: {
                // Cut in the middle of the first quantisation table.
                const QByteArray whole = fileBytes(art("baseline.jpg"));
                const qsizetype table = markerAt(whole, 0xdb);
                QVERIFY(table > 0);
                folder.write(redFace(n), whole.left(table + 4 + 32));
                break;
            }
            case Face::CutInData: {
                // Keep the header and half of the image data.
                const QByteArray whole = fileBytes(art("noisy.jpg"));
                const qsizetype scan = markerAt(whole, 0xda);
                QVERIFY(scan > 0);
                folder.write(redFace(n), whole.left(scan + (whole.size() - scan) / 2));
                break;
            }
            case Face::Progressive:
                QVERIFY(QFile::copy(art("variant-progressive.jpg"), path));
                break;
            case Face::Arithmetic:
                QVERIFY(QFile::copy(art("variant-arithmetic.jpg"), path));
                break;
            case Face::Cmyk:
                QVERIFY(QFile::copy(art("variant-cmyk.jpg"), path));
                break;
            case Face::Ycck:
                QVERIFY(QFile::copy(art("variant-ycck.jpg"), path));
                break;
            case Face::Grayscale:
                QVERIFY(QFile::copy(art("variant-grayscale.jpg"), path));
                break;
            case Face::TwelveBit:
                QVERIFY(QFile::copy(art("variant-precision12.jpg"), path));
                break;
            case Face::HugeHeader:
                QVERIFY(QFile::copy(art("variant-huge.jpg"), path));
                break;
            case Face::ScanFlood:
                QVERIFY(QFile::copy(art("scan-flood.jpg"), path));
                break;
            case Face::Photo:
                QVERIFY(QFile::copy(art("photo-12mp.jpg"), path));
                break;
            case Face::ReplacedWhileRunning:
                writeJpeg(path, QSize(16, 16), ReplacementColour);
                break;
            }
        }
    }

private slots:
    void initTestCase() {
        QCOMPARE(qgetenv("SDL_AUDIODRIVER"), QByteArray("dummy"));
        QVERIFY(m_art.isValid());
        for (const char *kind :
             {"progressive", "arithmetic", "cmyk", "ycck", "grayscale", "precision12", "huge"})
            runArtgen({"variant", kind, art(QStringLiteral("variant-%1.jpg").arg(kind))});
        runArtgen({"photo", art("photo-12mp.jpg"), "4000", "3000"});
        writeJpeg(art("baseline.jpg"), QSize(64, 64), QColor(200, 60, 60));
        writeNoisyJpeg(art("noisy.jpg"), QSize(200, 200));
        QFile flood(art("scan-flood.jpg"));
        QVERIFY(flood.open(QIODevice::WriteOnly));
        flood.write(scanFlood(FloodSide, FloodSide, FloodScans));
    }

    // Each hostile face through each path. `loadError` and `paintError` are
    // the error box texts (%1: the full path of the face that fails); neither
    // means the face shows.
    void hostileFace_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("loadError");
        QTest::addColumn<QString>("paintError");

        const QString none;
        struct Case {
            Face face;
            const char *name;
            QString loadError;
            QString paintError;
        };
        const Case cases[] = {
            {Face::Directory, "directory in place of the file", cannotOpen("Is a directory"), none},
            {Face::Unreadable, "file without read permission", cannotOpen("Permission denied"),
             none},
            {Face::DanglingLink, "dangling symbolic link", cannotOpen("No such file or directory"),
             none},
            // Refused at once: no wait for a writer, no read without end.
            {Face::NamedPipe, "named pipe", cannotOpen("Not a regular file"), none},
            {Face::CharDevice, "character device", cannotOpen("Not a regular file"), none},
            {Face::LinkToZero, "link to /dev/zero", cannotOpen("Not a regular file"), none},
            {Face::Socket, "socket", cannotOpen("No such device or address"), none},
            {Face::Empty, "empty file", none, jpegError(JERR_INPUT_EMPTY)},
            {Face::SoiOnly, "only the start-of-image marker", jpegError(JERR_NO_IMAGE), none},
            {Face::SoiEoi, "start and end markers only", jpegError(JERR_NO_IMAGE), none},
            {Face::CutInHeader, "cut off inside the header", jpegError(JERR_NO_IMAGE), none},
            {Face::CutInData, "cut off inside the data", none, none},
            {Face::Progressive, "progressive", none, none},
            {Face::Arithmetic, "arithmetic-coded", none, none},
            {Face::Cmyk, "CMYK", none, none},
            {Face::Ycck, "YCCK", none, none},
            {Face::Grayscale, "grayscale", none, none},
            {Face::TwelveBit, "12-bit samples", jpegError(JERR_BAD_PRECISION), none},
            // Refused from its header: no decoder is started for it.
            {Face::HugeHeader, "header declaring 65,500 x 65,500 pixels",
             QStringLiteral("JPEG picture too large (65500 x 65500 pixels)"), none},
            // Stopped once the scans have walked MaxDecodeBlocks blocks.
            {Face::ScanFlood, "progressive flooded with empty scans", none,
             QStringLiteral("JPEG picture too costly to decode (%1 scans)").arg(floodStopScan())},
            {Face::Photo, "12-megapixel photo", none, none},
            {Face::ReplacedWhileRunning, "replaced on disk while running", none, none},
        };
        const std::pair<Path, const char *> paths[] = {{Path::StartUp, "start-up faces"},
                                                       {Path::DieThrow, "die throw"},
                                                       {Path::AttackThrow, "attack throw"},
                                                       {Path::OverviewReload, "overview reload"}};
        for (const Case &c : cases)
            for (const auto &[path, pathName] : paths) {
                if (c.face == Face::ReplacedWhileRunning && path == Path::StartUp)
                    continue; // nothing runs yet
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(c.name, pathName)))
                    << int(c.face) << int(path) << c.loadError << c.paintError;
            }
    }
    void hostileFace() {
        QFETCH(int, face);
        QFETCH(int, path);
        QFETCH(QString, loadError);
        QFETCH(QString, paintError);
        const auto hostile = Face(face);
        const auto where = Path(path);

        std::unique_ptr<ReadsAsNobody> asNobody;
        HostileFixture w(where, [&](FaceFolder &folder) {
            makeHostile(hostile, folder);
            if (hostile == Face::Unreadable)
                asNobody = std::make_unique<ReadsAsNobody>(folder.path("."));
        });
        // Back to the test's own user before the folder goes.
        const auto restoreUser = qScopeGuard([&] { asNobody.reset(); });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.boxesBefore.isEmpty());
        child<QStatusBar>(w.form, "StatusBar1")->showMessage("before");
        const QString status = where == Path::DieThrow      ? "Single die throw (red)"
                               : where == Path::AttackThrow ? "Zombie Throw"
                                                            : "before";

        // The path; the face shown (or failing) is the red die or the overview's red row.
        StretchImage *shown = die(w.form, RedSlot);
        switch (where) {
        case Path::StartUp:
            break;
        case Path::DieThrow:
            QTest::mouseClick(shown, Qt::LeftButton);
            break;
        case Path::AttackThrow:
            QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
            QCOMPARE(w.visibleSlots(), (QList<int>{2, 3}));
            QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
            break;
        case Path::OverviewReload:
            QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton1"), Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(w.overview.get()));
            shown = w.overview->images[FacesPerDie]; // the red row's first face
            break;
        }
        QCoreApplication::processEvents(); // paintings by the message loop, and their reports

        if (!loadError.isEmpty()) {
            // The load fails once, at the first red face the path reads.
            if (where == Path::StartUp) {
                // The start face is drawn from a clock seed: any red face may be the one.
                QCOMPARE(w.boxes.errors.size(), 1);
                bool anyRedFace = false;
                for (int n = 1; n <= FacesPerDie; ++n)
                    anyRedFace |= w.boxes.errors[0] == withFile(loadError, w.folder, n);
                QVERIFY2(anyRedFace, qPrintable(w.boxes.errors[0]));
                // Start-up stopped there: the dice after red keep no picture.
                QVERIFY(child<StretchImage>(w.form, "YellowDie")->hasPicture());
                for (int slot = RedSlot; slot <= 6; ++slot)
                    QVERIFY(!die(w.form, slot)->hasPicture());
            } else {
                // The first red face the path reads is face 1.
                QCOMPARE(w.boxes.errors, QStringList{withFile(loadError, w.folder, 1)});
            }
            if (where == Path::OverviewReload)
                for (std::size_t i = FacesPerDie; i < w.overview->images.size(); ++i)
                    QVERIFY(!w.overview->images[i]->hasPicture());
            QCOMPARE(w.status(), QStringLiteral("before"));
        } else if (!paintError.isEmpty()) {
            // Loads, then fails where it is painted; a failed picture reports once.
            // The overview paints its six red faces, each reporting its own.
            const int reports = where == Path::OverviewReload ? FacesPerDie : 1;
            QTRY_COMPARE(w.boxes.errors.size(), reports);
            QCOMPARE(w.boxes.errors, QStringList(QList<QString>(reports, paintError)));
            QVERIFY(shown->hasPicture());
            QCOMPARE(w.status(), QStringLiteral("before"));
        } else {
            QCOMPARE(w.boxes.errors, QStringList());
            QTRY_COMPARE(shown->paintedSource(), shown->pictureSource());
            QVERIFY(shown->pictureSource().startsWith("dice/red_side_"));
            QCOMPARE(w.status(), status);
            if (hostile == Face::ReplacedWhileRunning) {
                const QColor centre = shown->grab().toImage().pixelColor(24, 24);
                QVERIFY2(qAbs(centre.red() - ReplacementColour.red()) < 8 &&
                             qAbs(centre.green() - ReplacementColour.green()) < 8 &&
                             qAbs(centre.blue() - ReplacementColour.blue()) < 8,
                         qPrintable(centre.name()));
            }
        }
        QVERIFY(w.form->isVisible());
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());

        // The program goes on: a throw without the red die works as ever.
        const qsizetype boxes = w.boxes.errors.size();
        QTest::mouseClick(child<CardButton>(w.form, "PistolThrow"), Qt::LeftButton);
        QCOMPARE(w.status(), QStringLiteral("Pistol Throw"));
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 5}));
        QCOMPARE(w.boxes.errors.size(), boxes);
    }

    // Hostile sound files through a throw that plays without waiting (the fist)
    // and one whose first sound is waited for (the rocket launcher, whose second
    // sound is a plain tone). Unplayable: the alert without waiting, silence
    // while waiting. Never an error box; the throw goes on.
    void hostileSound_data() {
        QTest::addColumn<HostileWav>("wav");
        QTest::addColumn<bool>("waiting");
        for (const HostileWav &wav : hostileWavs()) {
            QTest::newRow(qPrintable(QStringLiteral("%1, without waiting").arg(wav.name)))
                << wav << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, waiting").arg(wav.name))) << wav << true;
        }
    }
    void hostileSound() {
        QFETCH(HostileWav, wav);
        QFETCH(bool, waiting);
        const bool playable = wav.playable;

        FaceFolder folder;
        BoxRecorder boxes;
        SleepRecorder sleeps;
        WatchedSdlOutput sound;
        QVERIFY(sound.isOpen());
        const QString name = waiting ? "wav/rocketlauncher.wav" : "wav/punch.wav";
        QVERIFY(placeHostileWav(wav, folder.path(name)));
        const QByteArray explosion = toneWav(0.2, 11025);
        folder.write("wav/explosion.wav", explosion);

        const Uint32 fileLength = wav.placed == Placed::Bytes ? deviceLength(wav.bytes) : 0;
        QCOMPARE(fileLength != 0, playable);
        const Uint32 alertLength = deviceLength(alertSoundWav());
        QVERIFY(alertLength != 0 && alertLength != fileLength);

        Game game(sound);
        TForm1 form(game);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(
            waiting ? static_cast<QWidget *>(child<CardButton>(&form, "RocketLauncherThrow"))
                    : static_cast<QWidget *>(child<CardButton>(&form, "FistThrow")),
            Qt::LeftButton);

        QCOMPARE(child<QStatusBar>(&form, "StatusBar1")->currentMessage(),
                 waiting ? QStringLiteral("Rocket Launcher Throw") : QStringLiteral("Fist Throw"));
        QVERIFY(child<QGroupBox>(&form, "GroupBox2")->isEnabled());
        QCOMPARE(boxes.errors, QStringList());
        QCOMPARE(sleeps.waits.size(), std::size_t(12 * (waiting ? 4 : 1)));

        const std::size_t plays = waiting ? 2 : 1;
        QCOMPARE(sound.plays.size(), plays);
        const WatchedSdlOutput::Play &first = sound.plays[0];
        QCOMPARE(first.path, name);
        if (waiting) {
            QCOMPARE(first.mode, PlayMode::Wait);
            // Waited to its end, or nothing played at all.
            QVERIFY(!first.playingAfter);
            QCOMPARE(first.startedSomething, playable);
            if (playable)
                QCOMPARE(first.lengthAfter, fileLength);
            const WatchedSdlOutput::Play &second = sound.plays[1];
            QCOMPARE(second.mode, PlayMode::NoWait);
            QVERIFY(second.playingAfter);
            QCOMPARE(second.lengthAfter, deviceLength(explosion));
        } else {
            QCOMPARE(first.mode, PlayMode::NoWait);
            QVERIFY(first.startedSomething && first.playingAfter);
            QCOMPARE(first.lengthAfter, playable ? fileLength : alertLength);
        }
    }
};

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
