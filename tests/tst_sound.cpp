#include "HostileFiles.h"
#include "Random.h"
#include "SdlSoundOutput.h"
#include "SoundCue.h"
#include "SoundModule.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QtEndian>
#include <SDL_mixer.h>
#include <cstdio>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// The threads of this process whose name starts with `prefix`.
int threadsNamed(const QByteArray &prefix) {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith(prefix))
            ++count;
    }
    return count;
}
#endif

qint64 timed(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.elapsed();
}

#ifdef Q_OS_LINUX
// What f writes to standard error, at the level of the file descriptor, where
// the C libraries below SDL write too.
QByteArray standardErrorOf(const std::function<void()> &f) {
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture standard error";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}
#endif
} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(qgetenv("SDL_AUDIODRIVER"), QByteArray("dummy")); }

    void waitingLastsTheSoundAndNoWaitReturnsAtOnce() {
        FaceFolder folder(false);
        folder.write("wav/long.wav", toneWav(1.0));
        SdlSoundOutput out;
        QVERIFY(out.isOpen());
        const qint64 waited = timed([&] { out.play("wav/long.wav", PlayMode::Wait); });
        QVERIFY2(waited >= 900 && waited < 2000, qPrintable(QString::number(waited)));
        QVERIFY(!Mix_Playing(0));
        const qint64 started = timed([&] { out.play("wav/long.wav", PlayMode::NoWait); });
        QVERIFY2(started < 700, qPrintable(QString::number(started))); // far less than the sound
        QVERIFY(Mix_Playing(0));
    }

    // A recorder that streams its WAV writes the lengths before it knows them:
    // 0xFFFFFFFF for the file and its data. Such a file plays what it holds.
    void lengthsPastTheEndPlayWhatTheFileHolds() {
        FaceFolder folder(false);
        QByteArray wav = toneWav(0.5);
        const qsizetype data = wav.indexOf("data");
        QVERIFY(data > 0);
        qToLittleEndian(quint32(0xFFFFFFFF), wav.data() + 4);
        qToLittleEndian(quint32(0xFFFFFFFF), wav.data() + data + 4);
        folder.write("wav/streamed.wav", wav);
        SdlSoundOutput out;
        const qint64 waited = timed([&] { out.play("wav/streamed.wav", PlayMode::Wait); });
        QVERIFY2(waited >= 400 && waited < 1500, qPrintable(QString::number(waited)));
    }

    // A new sound cuts off the one still playing.
    void newSoundCutsOffTheOld() {
        FaceFolder folder(false);
        folder.write("wav/long.wav", toneWav(3.0));
        folder.write("wav/short.wav", toneWav(0.2));
        SdlSoundOutput out;
        out.play("wav/long.wav", PlayMode::NoWait);
        const qint64 waited = timed([&] { out.play("wav/short.wav", PlayMode::Wait); });
        QVERIFY2(waited < 2000, qPrintable(QString::number(waited))); // the long one lasts 3 s
        QVERIFY(!Mix_Playing(0));
    }

#ifdef Q_OS_LINUX
    // The device is open only while a sound plays: once the message loop runs
    // after the last sound has ended, no audio thread of SDL's is left, and the
    // next sound opens the device again and plays whole.
    void deviceSleepsWhileNothingPlays() {
        FaceFolder folder(false);
        folder.write("wav/long.wav", toneWav(1.0));
        SdlSoundOutput out;
        QVERIFY(out.isOpen());
        QVERIFY(!out.deviceOpen()); // nothing has played yet
        QCOMPARE(threadsNamed("SDLAudio"), 0);

        for (int round = 1; round <= 2; ++round) {
            out.play("wav/long.wav", PlayMode::NoWait);
            QVERIFY(out.deviceOpen());
            QTRY_COMPARE_WITH_TIMEOUT(threadsNamed("SDLAudio"), 1, 500); // named once running
            QTest::qWait(50); // the message loop runs while the sound plays on
            QVERIFY2(Mix_Playing(0), "closed while playing");
            QTRY_VERIFY_WITH_TIMEOUT(!out.deviceOpen(), 3000);
            QCOMPARE(threadsNamed("SDLAudio"), 0);
            const qint64 waited = timed([&] { out.play("wav/long.wav", PlayMode::Wait); });
            QVERIFY2(waited >= 900 && waited < 2000,
                     qPrintable(QStringLiteral("round %1: %2 ms").arg(round).arg(waited)));
            QTRY_VERIFY_WITH_TIMEOUT(!out.deviceOpen(), 3000);
        }
    }

    // A sound that ends only because the next one cuts it off, or a waiting sound
    // followed at once by another, leaves the device open for the next.
    void deviceStaysOpenFromOneSoundToTheNext() {
        FaceFolder folder(false);
        folder.write("wav/short.wav", toneWav(0.2));
        folder.write("wav/long.wav", toneWav(3.0));
        SdlSoundOutput out;
        out.play("wav/long.wav", PlayMode::NoWait);
        out.play("wav/short.wav", PlayMode::Wait); // cuts off the long one, then ends
        out.play("wav/long.wav", PlayMode::NoWait);
        QTest::qWait(300); // the ends of the first two reach the message loop
        QVERIFY(out.deviceOpen());
        QVERIFY(Mix_Playing(0));
        const qint64 cut = timed([&] { out.play("wav/short.wav", PlayMode::Wait); });
        QVERIFY2(cut < 2000, qPrintable(QString::number(cut))); // the long one lasts 3 s
    }
#endif

    // Each hostile sound file straight through the output: waiting ends with
    // silence (the sound over, or nothing played); without waiting something
    // plays, the file if it can be played, else the alert. Never an error.
    void hostileFiles_data() {
        QTest::addColumn<HostileWav>("wav");
        for (const HostileWav &wav : hostileWavs())
            QTest::newRow(qPrintable(wav.name)) << wav;
    }
    void hostileFiles() {
        QFETCH(HostileWav, wav);
        FaceFolder folder(false);
        QVERIFY(placeHostileWav(wav, folder.path("wav/bad.wav")));
        SdlSoundOutput out;
        const qint64 waited = timed([&] { out.play("wav/bad.wav", PlayMode::Wait); });
        QVERIFY(!Mix_Playing(0));
        // A guard against hanging:
        QVERIFY2(waited < 2000, qPrintable(QString::number(waited)));
        out.play("wav/bad.wav", PlayMode::NoWait);
        QVERIFY(Mix_Playing(0));
    }

    // Sound off: nothing played, nothing drawn. Variants draw with their count as bound.
    void cuePlayerDrawsOnlyWithSoundOn() {
        RecordingSoundOutput out;
        RandomGenerator random;
        random.seed(3);
        RandomGenerator reference;
        reference.seed(3);
        SoundCuePlayer player(out, random);
        const SoundCue zombie = oneOf("zombie1", "zombie2", "zombie3");
        player.play(zombie, false);
        QVERIFY(out.played.empty());
        QCOMPARE(random.draw(100), reference.draw(100));
        for (int i = 0; i < 20; ++i) {
            player.play(zombie, true);
            const auto index = reference.draw(3);
            QCOMPARE(out.played.back().path, QStringLiteral("wav/zombie%1.wav").arg(index + 1));
            QCOMPARE(out.played.back().mode, PlayMode::NoWait);
        }
        out.played.clear();
        player.play(chain("bfg1", "bfg2"), true);
        QCOMPARE(out.paths(), (QStringList{"wav/bfg1.wav", "wav/bfg2.wav"}));
        QCOMPARE(out.played[0].mode, PlayMode::Wait);
        QCOMPARE(out.played[1].mode, PlayMode::NoWait);
        QCOMPARE(random.draw(100), reference.draw(100));
    }

    // The program's sound output comes from the module built beside it: found
    // from the program's folder, skipping folders that do not hold it.
    void soundModuleLoadsFromTheProgramsFolders() {
        QTemporaryDir empty;
        QString error;
        std::unique_ptr<SoundOutput> out =
            loadSoundModule(QStringList{empty.path()} + soundModuleFolders(), error);
        QVERIFY2(out, qPrintable(error));
        FaceFolder folder(false);
        folder.write("wav/short.wav", toneWav(0.2));
        const qint64 waited = timed([&] { out->play("wav/short.wav", PlayMode::Wait); });
        QVERIFY2(waited >= 150 && waited < 2000, qPrintable(QString::number(waited)));
    }

    // Without a module that loads there is no output, and the reason names what was tried.
    void soundModuleMissingOrBroken() {
        QTemporaryDir missing, broken;
        QFile fake(QDir(broken.path()).filePath(QStringLiteral("kravix-dice-sound.so")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write(QByteArray("not a library").repeated(100));
        fake.close();
        for (const QStringList &folders :
             {QStringList{}, QStringList{missing.path()}, QStringList{broken.path()}}) {
            QString error;
            QVERIFY(!loadSoundModule(folders, error));
            QVERIFY(!error.isEmpty());
            if (!folders.isEmpty())
                QVERIFY2(error.contains(QStringLiteral("kravix-dice-sound")), qPrintable(error));
        }
    }

    // The program's output loads its module and opens the device once, however
    // many sounds and opens follow; without a module it says why once, on
    // standard error, and stays silent.
    void programOutputOpensOnce() {
        FaceFolder folder(false);
        folder.write("wav/short.wav", toneWav(0.05));
        int rate = 0, channels = 0;
        Uint16 format = 0;
        QCOMPARE(Mix_QuerySpec(&rate, &format, &channels), 0);
        {
            DeferredSoundOutput out(soundModuleFolders());
            for (int i = 0; i < 3; ++i) {
                out.open();
                out.play("wav/short.wav", PlayMode::Wait);
            }
            QCOMPARE(Mix_QuerySpec(&rate, &format, &channels), 1); // opened once
        }
#ifdef Q_OS_LINUX
        QTemporaryDir empty;
        const QByteArray printed = standardErrorOf([&] {
            DeferredSoundOutput out(QStringList{empty.path()});
            out.open();
            out.play("wav/short.wav", PlayMode::Wait);
            out.play("wav/short.wav", PlayMode::NoWait);
            out.open();
        });
        const QList<QByteArray> lines = printed.trimmed().split('\n');
        QVERIFY2(lines.size() == 1, printed.constData());
        QVERIFY2(lines[0].startsWith("kravix-dice: no sound: "), printed.constData());
#endif
    }

    // No sound device: one line of the program's own on standard error, none of
    // the audio library's. ALSA gets a configuration without a default device,
    // so that it fails alike on every machine, with or without a sound card.
    void noDeviceSaysSoInOneLine() {
#ifndef Q_OS_LINUX
        QSKIP("ALSA is Linux's");
#else
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("asound.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("# no devices at all\n");
        config.close();
        const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
        qputenv("SDL_AUDIODRIVER", "alsa");
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()));
        bool opened = true;
        const QByteArray printed = standardErrorOf([&] { opened = SdlSoundOutput().isOpen(); });
        qputenv("SDL_AUDIODRIVER", driver);
        qunsetenv("ALSA_CONFIG_PATH");

        QVERIFY(!opened);
        const QList<QByteArray> lines = printed.trimmed().split('\n');
        QVERIFY2(lines.size() == 1, printed.constData());
        QVERIFY2(lines[0].startsWith("kravix-dice: no sound: ") && lines[0].size() > 23,
                 printed.constData());
#endif
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
