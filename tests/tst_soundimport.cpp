// Sounds a player brings in: every common format decoded, mixed to one channel without
// losing what channels that cancel each other hold, resampled to the sample pack's 22050 Hz
// mono 16-bit, brought to the sample pack's level and kept below -1 dBTP; silence judged by
// the recording's own loudness in all its channels; refused files named with their reason.
// The recordings are written by libsndfile, the loudness measured by libebur128, here in the
// test, and the sound played through the program's own WAV checks.

#include "PlatformError.h"
#include "Recordings.h"
#include "SdlSoundOutput.h"
#include "SoundImport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
// The test keeps its own main(): SDL must not rename it on Windows.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <numbers>
#include <sndfile.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(Recording)

namespace {
constexpr int PackRateHz = 22050;      // the sample pack's sounds: 22050 Hz, one channel, 16-bit
constexpr double WithinLu = 1.0;       // a sound brought in matches the pack's level this closely
constexpr double PeakDbtp = -1.0;      // and never peaks above this
constexpr double GainCapDb = 12.0;     // nor is raised by more
constexpr double SampleSpreadLu = 2.0; // the sample sounds' loudest minus their quietest

// The header fields of a WAV as the program writes its sounds: PCM, 16 bits.
struct WrittenFormat {
    int format, channels, rateHz, bits;
};
WrittenFormat writtenFormat(const QByteArray &wav) {
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 8) != "WAVEfmt ")
        return {};
    const char *fmt = wav.constData() + 20;
    return {qFromLittleEndian<quint16>(fmt), qFromLittleEndian<quint16>(fmt + 2),
            int(qFromLittleEndian<quint32>(fmt + 4)), qFromLittleEndian<quint16>(fmt + 14)};
}

// Whether the program's player takes the sound: its own WAV checks, then SDL's
// conversion to the device's format, under SDL's silent driver.
bool playable(const QByteArray &wav) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(DeviceRateHz, MIX_DEFAULT_FORMAT, DeviceChannels, 1024) != 0)
        return false;
    Mix_Chunk *chunk = loadWavChunk(wav);
    const bool loaded = chunk && chunk->alen > 0;
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return loaded;
}

QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

QString describe(const Measured &m) {
    return QStringLiteral("%1 LUFS, %2 dBTP").arg(m.lufs, 0, 'f', 2).arg(m.truePeakDbtp, 0, 'f', 2);
}
} // namespace

class TestSoundImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    double m_packLufs = 0; // the median of the sample sounds, measured here

    QString write(const QString &name, int format, const Recording &recording) {
        const QString path = m_dir.filePath(name);
        const QString failure = writeRecording(path, format, recording);
        if (!failure.isEmpty())
            qFatal("libsndfile cannot write %s: %s", qPrintable(name), qPrintable(failure));
        return path;
    }

    // Checks what every sound brought in is: 22050 Hz mono 16-bit PCM that the program
    // plays, never above -1 dBTP, about as long as the recording (or its first 10 s).
    void checkWritten(const ImportedSound &sound, double seconds, Measured &m) {
        const WrittenFormat f = writtenFormat(sound.wav);
        QCOMPARE(f.format, 1);
        QCOMPARE(f.channels, 1);
        QCOMPARE(f.rateHz, PackRateHz);
        QCOMPARE(f.bits, 16);
        const Recording written = readRecording(sound.wav);
        m = measure(written);
        QVERIFY2(m.truePeakDbtp <= PeakDbtp, qPrintable(describe(m)));
        QVERIFY2(qAbs(written.seconds() - seconds) < 0.1,
                 qPrintable(QString::number(written.seconds())));
        QVERIFY(playable(sound.wav));
    }

private slots:
    void initTestCase() {
        QCOMPARE(qgetenv("SDL_AUDIODRIVER"), QByteArray("dummy"));
        QVERIFY(m_dir.isValid());
        // The sample pack the build made: its 42 sounds, measured as a player's are.
        QFile list(QStringLiteral(KRAVIX_RUN_DIR "/sample-pack.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        std::vector<double> levels;
        for (const QByteArray &line : list.readAll().split('\n')) {
            if (!line.startsWith("wav/"))
                continue;
            const Recording sound = readRecording(QStringLiteral(KRAVIX_RUN_DIR "/") + line);
            QCOMPARE(sound.rateHz, PackRateHz);
            QCOMPARE(sound.channels, 1);
            levels.push_back(measure(sound).lufs);
        }
        QCOMPARE(levels.size(), std::size_t(42));
        m_packLufs = medianOf(levels);
        const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
        m_spread = *loudest - *quietest;
    }

    // The art tool makes its sounds at one level, by the measure sounds brought in are
    // matched with.
    void sampleSoundsAreEquallyLoud() {
        qInfo("sample sounds: median %.2f LUFS, spread %.2f LU", m_packLufs, m_spread);
        QVERIFY2(m_spread <= SampleSpreadLu, qPrintable(QString::number(m_spread)));
        QVERIFY2(m_packLufs > -30 && m_packLufs < -12, qPrintable(QString::number(m_packLufs)));
    }

    void recordingsMatchThePacksLevel_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<Recording>("recording");
        const int wav = SF_FORMAT_WAV;
        QTest::newRow("8-bit mono 8 kHz")
            << (wav | SF_FORMAT_PCM_U8) << toneRecording(1.5, 8000, 1, 0.6);
        QTest::newRow("float stereo 96 kHz, quiet")
            << (wav | SF_FORMAT_FLOAT) << toneRecording(1.2, 96000, 2, 0.1);
        QTest::newRow("24-bit stereo 48 kHz")
            << (wav | SF_FORMAT_PCM_24) << toneRecording(0.8, 48000, 2, 0.3);
        QTest::newRow("32-bit mono 22050 Hz")
            << (wav | SF_FORMAT_PCM_32) << toneRecording(0.8, 22050, 1, 0.2);
        QTest::newRow("FLAC stereo 44.1 kHz")
            << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << toneRecording(2.0, 44100, 2, 0.3);
        QTest::newRow("Ogg Vorbis stereo 44.1 kHz")
            << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << toneRecording(1.5, 44100, 2, 0.08);
        QTest::newRow("Opus mono 48 kHz")
            << (SF_FORMAT_OGG | SF_FORMAT_OPUS) << toneRecording(1.5, 48000, 1, 0.5);
        QTest::newRow("MP3 stereo 44.1 kHz")
            << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << toneRecording(1.5, 44100, 2, 0.2);
        QTest::newRow("50 ms click, loud")
            << (wav | SF_FORMAT_PCM_16) << clickRecording(0.05, 44100, 0.25);
        QTest::newRow("250 ms tone, one window")
            << (wav | SF_FORMAT_PCM_16) << toneRecording(0.25, 44100, 1, 0.1);
        QTest::newRow("350 ms tone, one window")
            << (wav | SF_FORMAT_PCM_16) << toneRecording(0.35, 44100, 2, 0.4);
    }

    // Whatever its format, rate, channels and level, a recording comes out at the sample
    // pack's level.
    void recordingsMatchThePacksLevel() {
        QFETCH(int, format);
        QFETCH(Recording, recording);
        const QString path = write(QStringLiteral("recording"), format, recording);
        const ImportedSound sound = soundFromRecording(path);
        Measured m{};
        checkWritten(sound, recording.seconds(), m);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(qAbs(m.lufs - m_packLufs) <= WithinLu,
                 qPrintable(describe(m) + QStringLiteral(" against %1").arg(m_packLufs)));
        QVERIFY2(qAbs(sound.loudness - m.lufs) < 0.2, qPrintable(QString::number(sound.loudness)));
        QVERIFY(!sound.shortened);
    }

    // 60 s of noise keeps its first 10 s, and says so.
    void longRecordingKeepsItsStart() {
        const QString path = write(QStringLiteral("noise.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                   noiseRecording(60, 44100, 0.1));
        const ImportedSound sound = soundFromRecording(path);
        QVERIFY(sound.shortened);
        Measured m{};
        checkWritten(sound, 10.0, m);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(qAbs(m.lufs - m_packLufs) <= WithinLu, qPrintable(describe(m)));
        QCOMPARE(readRecording(sound.wav).samples.size(), std::size_t(10 * PackRateHz));
    }

    // The gain never passes +12 dB and never lifts the true peak above -1 dBTP; keeping a
    // recording's own level still keeps its peak.
    void gainIsBounded_data() {
        QTest::addColumn<Recording>("recording");
        QTest::addColumn<bool>("keepOwnLevel");
        QTest::addColumn<QString>("bound"); // what holds the sound back from the pack's level
        QTest::newRow("very quiet: raised 12 dB")
            << toneRecording(1.0, 44100, 1, 0.004) << false << QStringLiteral("gain");
        QTest::newRow("spikes: raised to its true peak")
            << spikeRecording(1.5, 44100) << false << QStringLiteral("peak");
        QTest::newRow("loud, own level kept")
            << toneRecording(1.0, 44100, 1, 0.5) << true << QStringLiteral("own");
        QTest::newRow("quiet, own level kept")
            << toneRecording(1.0, 44100, 2, 0.01) << true << QStringLiteral("own");
        QTest::newRow("full scale, own level kept: lowered to its peak")
            << noiseRecording(1.0, 44100, 1.0) << true << QStringLiteral("peak");
    }

    void gainIsBounded() {
        QFETCH(Recording, recording);
        QFETCH(bool, keepOwnLevel);
        QFETCH(QString, bound);
        const QString path =
            write(QStringLiteral("bounded.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, recording);
        const Measured own = measure(readRecording(path));
        const ImportedSound sound = soundFromRecording(path, {.keepOwnLevel = keepOwnLevel});
        Measured m{};
        checkWritten(sound, recording.seconds(), m);
        if (QTest::currentTestFailed())
            return;
        const QString found = describe(m) + QStringLiteral(" from ") + describe(own);
        if (bound == QStringLiteral("gain")) {
            QVERIFY2(own.lufs + GainCapDb < m_packLufs - WithinLu, qPrintable(found));
            QVERIFY2(qAbs(m.lufs - (own.lufs + GainCapDb)) < 0.3, qPrintable(found));
        } else if (bound == QStringLiteral("peak")) {
            QVERIFY2(m.truePeakDbtp > PeakDbtp - 0.1, qPrintable(found));
            QVERIFY2(m.lufs < (keepOwnLevel ? own.lufs : m_packLufs - WithinLu), qPrintable(found));
        } else {
            QVERIFY2(qAbs(m.lufs - own.lufs) < 0.3, qPrintable(found));
            QVERIFY2(qAbs(sound.loudness - own.lufs) < 0.3,
                     qPrintable(QString::number(sound.loudness)));
        }
    }

    // Recordings whose channels cancel in a plain average, and quiet ones, each made at its
    // own loudness in all its channels (libebur128's default map, as BS.1770 weighs them).
    void channelsKeepWhatTheyHold_data() {
        QTest::addColumn<Recording>("recording");
        QTest::addColumn<double>("ownLufs");
        QTest::addColumn<bool>("keepOwnLevel");
        QTest::addColumn<double>("expectedLufs"); // the sound as written
        QTest::addColumn<double>("withinLu");
        const int rate = 44100;
        const Recording voice = toneRecording(2.0, rate, 1, 0.5);
        const Recording high = sineRecording(2.0, rate, 523.25, 0.2);
        const Recording higher = sineRecording(2.0, rate, 659.25, 0.2);
        const Recording rumble = sineRecording(2.0, rate, 60, 1.0);
        const Recording other = sineRecording(2.0, rate, 330, 0.5);
        // Right is left turned over: their plain average is nothing at all.
        const Recording antiPhase = channelsFrom({voice}, {{1}, {-1}});
        QTest::newRow("anti-phase stereo") << antiPhase << -16.0 << false << -21.0 << 1.0;
        QTest::newRow("anti-phase stereo, own level") << antiPhase << -16.0 << true << -16.0 << 0.5;
        // The voice in anti-phase, a quieter tone of each side's own: their plain average
        // keeps the tones alone, 11.7 dB below the recording, too far for a gain of 12 dB.
        QTest::newRow("wide stereo, partly cancelling")
            << channelsFrom({voice, high, higher}, {{1, 1, 0}, {-1, 0, 1}}) << -28.5 << false
            << -21.0 << 1.0;
        // L, R, C, LFE, Ls, Rs: the voice cancels in the plain average; the LFE's rumble,
        // which BS.1770 does not count, is all that average keeps.
        const Recording surround =
            channelsFrom({voice, rumble}, {{1, 0}, {1, 0}, {-2, 0}, {0, 1}, {1, 0}, {-1, 0}});
        QTest::newRow("5.1, cancelling") << surround << -20.0 << false << -21.0 << 1.0;
        QTest::newRow("5.1, own level") << surround << -20.0 << true << -20.0 << 0.5;
        // Two unrelated channels: their mix is 6 dB below the recording, -63.9 LUFS, and
        // raised the most it may be, 12 dB.
        const Recording wide = channelsFrom({voice, other}, {{1, 0}, {0, 1}});
        QTest::newRow("quiet stereo") << wide << -57.9 << false << -51.9 << 1.0;
        QTest::newRow("quiet stereo, own level") << wide << -57.9 << true << -57.9 << 0.5;
    }

    void channelsKeepWhatTheyHold() {
        QFETCH(Recording, recording);
        QFETCH(double, ownLufs);
        QFETCH(bool, keepOwnLevel);
        QFETCH(double, expectedLufs);
        QFETCH(double, withinLu);
        const QString path = write(QStringLiteral("channels.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                                   scaledTo(recording, ownLufs));
        const Measured own = measure(readRecording(path));
        ImportedSound sound;
        try {
            sound = soundFromRecording(path, {.keepOwnLevel = keepOwnLevel});
        } catch (const PlatformError &error) {
            QFAIL(qPrintable(error.message() + QStringLiteral(" from ") + describe(own)));
        }
        Measured m{};
        checkWritten(sound, recording.seconds(), m);
        if (QTest::currentTestFailed())
            return;
        const QString found = describe(m) + QStringLiteral(" from ") + describe(own) +
                              QStringLiteral(", raised %1 dB").arg(sound.gainDb, 0, 'f', 2);
        qInfo("%s", qPrintable(found));
        QVERIFY2(qAbs(m.lufs - expectedLufs) <= withinLu, qPrintable(found));
        QVERIFY2(qAbs(sound.loudness - m.lufs) < 0.2, qPrintable(QString::number(sound.loudness)));
    }

    // A refused file is named with its reason, and nothing is written anywhere.
    void refusedFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const QString unreadable = QStringLiteral("it is not a recording this program can read");
        QTest::newRow("garbage") << QStringLiteral("garbage.mp3") << unreadable;
        // libsndfile's "Internal error : SF_INFO struct incomplete." says nothing to a player.
        QTest::newRow("no sample rate") << QStringLiteral("norate.wav") << unreadable;
        QTest::newRow("no channels") << QStringLiteral("nochannels.wav")
                                     << unreadable + QStringLiteral(" (Channel count is zero)");
        QTest::newRow("cut-off Ogg")
            << QStringLiteral("cut.ogg")
            << unreadable + QStringLiteral(" (Supported file format but file is malformed)");
        QTest::newRow("33 channels")
            << QStringLiteral("many.wav") << QStringLiteral("it has 33 channels, more than 32");
        QTest::newRow("silence") << QStringLiteral("silence.wav")
                                 << QStringLiteral("it is silent (quieter than -60 LUFS)");
        QTest::newRow("nearly silence") << QStringLiteral("hiss.flac")
                                        << QStringLiteral("it is silent (quieter than -60 LUFS)");
        // Only what 22050 Hz cannot hold: loud as it came, but band-limited resampling leaves
        // nothing of it.
        QTest::newRow("15 kHz whistle")
            << QStringLiteral("whistle.wav")
            << QStringLiteral("it is silent once mixed to one channel at 22050 Hz (quieter than "
                              "-60 LUFS even raised 12 dB)");
        QTest::newRow("empty") << QStringLiteral("empty.ogg") << QStringLiteral("it is empty");
        QTest::newRow("named pipe")
            << QStringLiteral("pipe.wav") << QStringLiteral("it is not a regular file");
        QTest::newRow("over 64 MiB")
            << QStringLiteral("huge.wav") << QStringLiteral("it is larger than 64 MiB");
        QTest::newRow("missing") << QStringLiteral("missing.wav")
                                 << QStringLiteral("it cannot be read (No such file or directory)");
    }

    void refusedFiles() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (name == QStringLiteral("garbage.mp3")) {
            const QByteArray junk = QByteArray("this is no recording at all, ").repeated(700);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(junk) == junk.size());
        } else if (name == QStringLiteral("silence.wav")) {
            QCOMPARE(
                writeRecording(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, silentRecording(2, 44100)),
                QString());
        } else if (name == QStringLiteral("hiss.flac")) {
            QCOMPARE(writeRecording(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_24,
                                    noiseRecording(1, 44100, 0.0003)),
                     QString());
        } else if (name == QStringLiteral("whistle.wav")) {
            Recording whistle = silentRecording(1, 44100);
            const auto n = double(whistle.samples.size());
            for (std::size_t i = 0; i < whistle.samples.size(); ++i) // faded in and out
                whistle.samples[i] =
                    float(0.5 * std::sin(std::numbers::pi * double(i) / n) *
                          std::sin(2 * std::numbers::pi * 15000 * double(i) / 44100));
            QCOMPARE(writeRecording(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, whistle), QString());
        } else if (name == QStringLiteral("norate.wav") ||
                   name == QStringLiteral("nochannels.wav")) {
            // A 16-bit PCM WAV as libsndfile writes it, its rate or channels then zeroed.
            QCOMPARE(writeRecording(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                    toneRecording(0.5, 44100, 1, 0.3)),
                     QString());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray wav = file.readAll();
            QCOMPARE(wav.mid(12, 4), QByteArray("fmt "));
            if (name == QStringLiteral("norate.wav"))
                qToLittleEndian<quint32>(0, wav.data() + 24);
            else
                qToLittleEndian<quint16>(0, wav.data() + 22);
            QVERIFY(file.seek(0) && file.write(wav) == wav.size());
        } else if (name == QStringLiteral("cut.ogg")) {
            const QString whole = folder.filePath(QStringLiteral("whole.ogg"));
            QCOMPARE(writeRecording(whole, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                                    toneRecording(1.0, 44100, 2, 0.3)),
                     QString());
            QFile file(whole);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QFile cut(path); // within its headers
            QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write(file.read(200)) == 200);
        } else if (name == QStringLiteral("many.wav")) {
            Recording many{44100, 33, std::vector<float>(33 * 4410, 0.1F)};
            QCOMPARE(writeRecording(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, many), QString());
        } else if (name == QStringLiteral("empty.ogg")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (name == QStringLiteral("pipe.wav")) {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
            QSKIP("named pipes are made by mkfifo");
#endif
        } else if (name == QStringLiteral("huge.wav")) {
            QFile file(path); // sparse: a valid start, then nothing written
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize((64LL << 20) + 1));
        }
        const QStringList before = filesIn(folder.path());
        const QString expected =
            QStringLiteral("Cannot use \"%1\" as a sound: %2").arg(name, reason);
        try {
            const ImportedSound taken = soundFromRecording(path);
            QFAIL(qPrintable(QStringLiteral("taken, at %1 LUFS").arg(taken.loudness)));
        } catch (const PlatformError &error) {
            QCOMPARE(error.message(), expected + '.');
        }
        QCOMPARE(filesIn(folder.path()), before);
    }

    // Without the converter module, bringing in a sound is refused with the reason; the
    // program goes on.
    void missingConverterIsRefused() {
        QTemporaryDir missing, broken;
        writeBrokenModule(broken.path(), QStringLiteral("kravix-dice-import"));
        const QString path = write(QStringLiteral("tone.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                   toneRecording(0.5, 44100, 1, 0.2));
        for (const QStringList &folders :
             {QStringList{missing.path()}, QStringList{broken.path()}}) {
            try {
                soundFromRecording(path, {}, folders);
                QFAIL("converted without a converter");
            } catch (const PlatformError &error) {
                const QString prefix = QStringLiteral(
                    "Cannot use \"tone.wav\" as a sound: the sound converter cannot be loaded (");
                QVERIFY2(error.message().startsWith(prefix), qPrintable(error.message()));
                QVERIFY2(error.message().contains(QStringLiteral("kravix-dice-import")),
                         qPrintable(error.message()));
            }
        }
        QVERIFY(!soundFromRecording(path).wav.isEmpty()); // the real one, found after a failure
    }

private:
    double m_spread = 0;
};

QTEST_GUILESS_MAIN(TestSoundImport)
#include "tst_soundimport.moc"
