#include "WindowFixture.h"

#include "CountsFile.h"
#include "FacePath.h"
#include "Random.h"
#include "StretchImage.h"
#include "ThrowLog.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTreeView>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

Q_DECLARE_METATYPE(FaceTally)

namespace {

FaceTally tally(std::initializer_list<quint64> counts) {
    FaceTally t{};
    std::copy(counts.begin(), counts.end(), t.begin());
    return t;
}

// The colour and number of the face a die shows, in the log's words ("red 4"),
// read from the file the die loaded last.
QString dieInWords(const StretchImage *die) {
    static const QRegularExpression face(QStringLiteral("^dice/([a-z]+)_side_([1-6])\\.jpg$"));
    const QRegularExpressionMatch match = face.match(die->pictureSource());
    return match.hasMatch() ? match.captured(1) + QLatin1Char(' ') + match.captured(2)
                            : QStringLiteral("no face");
}

// Lines written to stderr while it lives (Unix; elsewhere it reads nothing).
class StderrCapture {
public:
    StderrCapture() {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_saved = ::dup(2);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), 2);
#endif
    }
    ~StderrCapture() {
        lines();
    }
    QStringList lines() {
#ifdef Q_OS_UNIX
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
            std::rewind(m_file);
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, m_file))
                m_lines.append(QString::fromLocal8Bit(buffer).trimmed());
            std::fclose(m_file);
        }
#endif
        return m_lines;
    }

private:
    int m_saved = -1;
    std::FILE *m_file = nullptr;
    QStringList m_lines;
};

// The main window with a throw log wired in, its counts in a temporary folder.
struct LoggedWindow : WindowFixture {
    LoggedWindow() : countsPath(countsDir.filePath("config/face-counts.json")) {
        StderrCapture capture;
        log = std::make_unique<ThrowLog>(CountsFile(countsPath), [] { return QTime(12, 4, 31); });
        QObject::connect(&game, &Game::throwFinished, log.get(), &ThrowLog::throwFinished);
        QObject::connect(form.get(), &TForm1::throwLogRequested, log.get(), &ThrowLog::showWindow);
        firstStartTold = capture.lines();
    }
    const LogRow &newest() const { return log->rows().front(); }
    // The counts the file holds now, read as another program would.
    FaceCounts countsInFile() const { return CountsFile(countsPath).load(); }
    QStringList firstStartTold; // what the log said on stderr when it read the counts

    QTemporaryDir countsDir;
    QString countsPath;
    std::unique_ptr<ThrowLog> log;
};

// The throw log window's controls, found by their object names.
struct LogWindow {
    QWidget *window;
    QTreeView *rows = child<QTreeView>(window, "rows");
    QTableWidget *fairness = child<QTableWidget>(window, "fairness"); // one row per colour
    QLabel *saveFailure = child<QLabel>(window, "saveFailure");
    QPushButton *copyButton = child<QPushButton>(window, "copyButton");
    QPushButton *resetButton = child<QPushButton>(window, "resetButton");
};

// "n1 n2 n3 n4 n5 n6": a tally as the tests write expected counts.
QString tallyText(const FaceTally &counts) {
    QStringList numbers;
    for (quint64 n : counts)
        numbers.append(QString::number(n));
    return numbers.join(' ');
}

// The counts file's bytes, or "-" when there is none.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
}

// Another copy of the program counting into a counts file: the counts driver
// in a process of its own, steered one command at a time (see counts_driver.cpp).
class CountingCopy {
public:
    explicit CountingCopy(const QString &countsPath) {
        m_process.start(QCoreApplication::applicationDirPath() + "/" KRAVIX_COUNTS_DRIVER,
                        {countsPath});
        started = reply();
    }
    ~CountingCopy() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        m_process.waitForFinished(30000);
    }
    // Sends a command and waits for its answer.
    QString send(const QString &command) {
        m_process.write(command.toUtf8() + '\n');
        return reply();
    }
    // Sends a command without waiting for its answer, only until the copy has it.
    void sendOnly(const QString &command) {
        m_process.write(command.toUtf8() + '\n');
        m_process.waitForBytesWritten(30000);
    }
    // The next line the copy answers; empty when it answered nothing for a minute.
    QString reply() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000))
                return QString();
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString toldOnStderr() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    QProcess &process() { return m_process; }

    QString started; // "ready" and the counts it read

private:
    QProcess m_process;
};

// The counts a copy shows, from the end of its answer; "saved" or "failed"
// before them in *outcome.
FaceCounts countsIn(const QString &reply, QString *outcome = nullptr) {
    const QStringList words = reply.split(' ');
    FaceCounts counts;
    if (outcome)
        *outcome = words.value(0);
    if (words.size() != 25) {
        for (FaceTally &tally : counts.byColour) // counts that match none expected
            tally.fill(999999);
        return counts;
    }
    for (int i = 0; i < 24; ++i)
        counts.byColour[std::size_t(i / 6)][std::size_t(i % 6)] = words[i + 1].toULongLong();
    return counts;
}

// Root reads and writes past permission bits. While this lives, the calling
// thread does not (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH are dropped from
// its effective set and given back after), so a read-only folder stops its
// writes as it stops any user's. Elsewhere it does nothing.
class PermissionsApply {
public:
    PermissionsApply() {
#ifdef Q_OS_LINUX
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
#endif
    }
    ~PermissionsApply() {
#ifdef Q_OS_LINUX
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
#endif
    }
    // Whether permission bits now stop this thread.
    static bool stop() {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dir.filePath("probe"));
        const bool stopped = !probe.open(QIODevice::WriteOnly);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return stopped;
#else
        return false;
#endif
    }

private:
#ifdef Q_OS_LINUX
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
#endif
};

// A folder's permission bits: read-only, or as a user's own folder.
bool setWritable(const QString &folder, bool writable) {
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner;
    return QFile::setPermissions(folder, writable ? readable | QFile::WriteOwner : readable);
}

// Everything a player sees and hears of a throw.
struct Observed {
    QStringList faces, statuses, sounds;
    QList<QList<int>> visible;
    std::size_t waits = 0;
    QStringList errors;
    bool operator==(const Observed &) const = default;
};

// A seeded sequence of throws by mouse and key, with sounds on and with the
// variants drawn, and a die clicked during a card's roll.
Observed playSequence(WindowFixture &w) {
    Observed seen;
    // The start faces come from the clock: all six start on face 1 instead.
    for (int slot = 1; slot <= 6; ++slot)
        die(w.form, slot)->loadFile(facePath(slotInfo(slot).colour, 1));
    w.game.generator().seed(20260613u);
    const auto note = [&] {
        for (int slot = 1; slot <= 6; ++slot)
            seen.faces.append(die(w.form, slot)->pictureSource());
        seen.statuses.append(w.status());
        seen.visible.append(w.visibleSlots());
    };
    QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
    note();
    QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
    note();
    QTest::mouseClick(child<CardButton>(w.form, "CacodemonThrow"), Qt::LeftButton);
    note();
    QTest::mouseClick(child<CardButton>(w.form, "ImpThrow"), Qt::LeftButton);
    note();
    QTest::keyClick(w.form->windowHandle(), Qt::Key_F5);
    note();
    const std::size_t waitsBefore = w.sleeps.waits.size();
    SleepRecorder clickDuringRoll([&](int) {
        if (clickDuringRoll.waits.size() == 20) // the red die's 8th frame
            postClick(child<StretchImage>(w.form, "RedDie"));
    });
    QTest::mouseClick(child<CardButton>(w.form, "BFGThrow"), Qt::LeftButton);
    note();
    seen.sounds = w.sound.paths();
    seen.waits = waitsBefore + clickDuringRoll.waits.size();
    seen.errors = w.boxes.errors;
    return seen;
}

} // namespace

class TestThrowLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Chi-square and p-values against values computed apart from the program:
    // mpmath 1.3.0's regularised upper incomplete gamma function,
    // gammainc(5/2, x/2, inf, regularized=True), at 30 digits.
    void statistics_data() {
        QTest::addColumn<FaceTally>("counts");
        QTest::addColumn<double>("chiSquare");
        QTest::addColumn<double>("p");
        QTest::newRow("no throws") << tally({0, 0, 0, 0, 0, 0}) << 0.0 << 1.0;
        QTest::newRow("perfectly even") << tally({10, 10, 10, 10, 10, 10}) << 0.0 << 1.0;
        QTest::newRow("one throw") << tally({1, 0, 0, 0, 0, 0}) << 5.0 << 0.41588018699550792;
        QTest::newRow("30 near even") << tally({5, 7, 4, 6, 5, 3}) << 2.0 << 0.84914503608460964;
        QTest::newRow("30 lean to 1") << tally({8, 4, 4, 4, 5, 5}) << 2.4 << 0.79147412059432467;
        QTest::newRow("48 spread") << tally({12, 9, 6, 3, 8, 10}) << 6.25 << 0.28264729659406722;
        QTest::newRow("70 a sixth more ones")
            << tally({20, 10, 10, 10, 10, 10}) << 7.1428571428571429 << 0.21023080886348553;
        QTest::newRow("70 ones high, sixes low")
            << tally({25, 10, 10, 10, 10, 5}) << 20.0 << 0.0012497305630313754;
        QTest::newRow("600 near even")
            << tally({100, 95, 110, 90, 105, 100}) << 2.5 << 0.77649507112332271;
        QTest::newRow("30 ends high") << tally({9, 2, 2, 3, 9, 5}) << 10.8 << 0.055492801909362009;
        QTest::newRow("50 falling")
            << tally({17, 12, 9, 3, 4, 5}) << 17.68 << 0.0033753835998066005;
        QTest::newRow("30 three faces missing")
            << tally({11, 11, 0, 0, 0, 8}) << 31.2 << 8.5528692811049323e-6;
        QTest::newRow("30 all sixes")
            << tally({0, 0, 0, 0, 0, 30}) << 150.0 << 1.3351378873003131e-30;
        QTest::newRow("6100 sixes a little high") << tally({1000, 1000, 1000, 1000, 1000, 1100})
                                                  << 8.1967213114754098 << 0.14572200011462212;
    }
    void statistics() {
        QFETCH(FaceTally, counts);
        QFETCH(double, chiSquare);
        QFETCH(double, p);
        QVERIFY2(std::abs(::chiSquare(counts) - chiSquare) <= 1e-12 * std::max(1.0, chiSquare),
                 qPrintable(QString::number(::chiSquare(counts), 'g', 17)));
        const double got = chiSquarePValue(::chiSquare(counts));
        QVERIFY2(std::abs(got - p) <= 1e-12 * std::max(p, 1e-300) + 1e-300,
                 qPrintable(QString::number(got, 'g', 17)));
    }

    // The sentence under each colour, with p written as the window writes it.
    void verdicts_data() {
        QTest::addColumn<FaceTally>("counts");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("none") << tally({0, 0, 0, 0, 0, 0}) << "Too few throws to judge";
        QTest::newRow("29, all sixes") << tally({0, 0, 0, 0, 0, 29}) << "Too few throws to judge";
        QTest::newRow("30 even") << tally({5, 5, 5, 5, 5, 5}) << "No sign of bias (p = 1.00)";
        QTest::newRow("p 0.849") << tally({5, 7, 4, 6, 5, 3}) << "No sign of bias (p = 0.85)";
        QTest::newRow("p 0.0555") << tally({9, 2, 2, 3, 9, 5}) << "No sign of bias (p = 0.06)";
        QTest::newRow("p 0.01036, just fair")
            << tally({10, 10, 9, 4, 3, 0}) << "No sign of bias (p = 0.01)";
        QTest::newRow("p 0.0045") << tally({10, 10, 9, 6, 1, 0})
                                  << "Unusual: check again after more throws (p = 0.004)";
        QTest::newRow("p 0.00338")
            << tally({17, 12, 9, 3, 4, 5}) << "Unusual: check again after more throws (p = 0.003)";
        QTest::newRow("p 0.00125") << tally({25, 10, 10, 10, 10, 5})
                                   << "Unusual: check again after more throws (p = 0.001)";
        QTest::newRow("p 0.00061")
            << tally({11, 10, 10, 5, 0, 0}) << "Unusual: check again after more throws (p < 0.001)";
        QTest::newRow("30 all sixes")
            << tally({0, 0, 0, 0, 0, 30}) << "Unusual: check again after more throws (p < 0.001)";
    }
    void verdicts() {
        QFETCH(FaceTally, counts);
        QFETCH(QString, sentence);
        QCOMPARE(fairnessVerdict(counts), sentence);
    }

    // Just under 0.01 the p-value keeps three decimals and never reads 0.010.
    void pValueText_data() {
        QTest::addColumn<double>("p");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1.0 << "p = 1.00";
        QTest::newRow("0.41") << 0.41 << "p = 0.41";
        QTest::newRow("0.0100") << 0.01 << "p = 0.01";
        QTest::newRow("0.00999") << 0.00999 << "p = 0.009";
        QTest::newRow("0.004") << 0.004 << "p = 0.004";
        QTest::newRow("0.001") << 0.001 << "p = 0.001";
        QTest::newRow("0.000999") << 0.000999 << "p < 0.001";
    }
    void pValueText() {
        QFETCH(double, p);
        QFETCH(QString, text);
        QCOMPARE(::pValueText(p), text);
    }

    // The counts file: what is read back, and what starts from zero with one
    // line on stderr.
    void countsFileReading_data() {
        QTest::addColumn<QByteArray>("content"); // "-": no file; "/": a folder in its place
        QTest::addColumn<QString>("red");        // the red counts read, as "n1 n2 ... n6"
        QTest::addColumn<bool>("toldOnStderr");
        const QByteArray known = R"({"yellow":[1,2,3,4,5,6],"red":[7,8,9,10,11,12],
                                     "blue":[0,0,0,0,0,1],"green":[2,0,0,0,0,0]})";
        QTest::newRow("good") << known << "7 8 9 10 11 12" << false;
        QTest::newRow("from the future, unknown keys")
            << QByteArray(R"({"format":7,"purple":[1,1,1,1,1,1],"red":[7,8,9,10,11,12],)"
                          R"("history":{"x":1}})")
            << "7 8 9 10 11 12" << false;
        QTest::newRow("missing: not an error") << QByteArray("-") << "0 0 0 0 0 0" << false;
        QTest::newRow("a folder in its place") << QByteArray("/") << "0 0 0 0 0 0" << true;
        QTest::newRow("empty") << QByteArray() << "0 0 0 0 0 0" << true;
        QTest::newRow("blank") << QByteArray(" \n") << "0 0 0 0 0 0" << true;
        QTest::newRow("cut off") << known.left(40) << "0 0 0 0 0 0" << true;
        QTest::newRow("not JSON") << QByteArray("\xff\xd8\xff\xe0 jpeg?") << "0 0 0 0 0 0" << true;
        QTest::newRow("an array") << QByteArray("[1,2,3]") << "0 0 0 0 0 0" << true;
        QTest::newRow("five counts")
            << QByteArray(R"({"red":[1,2,3,4,5]})") << "0 0 0 0 0 0" << true;
        QTest::newRow("a negative count")
            << QByteArray(R"({"red":[1,2,3,4,5,-6]})") << "0 0 0 0 0 0" << true;
        QTest::newRow("a fraction")
            << QByteArray(R"({"red":[1,2,3,4,5,6.5]})") << "0 0 0 0 0 0" << true;
        QTest::newRow("a word") << QByteArray(R"({"red":[1,2,3,4,5,"6"]})") << "0 0 0 0 0 0"
                                << true;
    }
    void countsFileReading() {
        QFETCH(QByteArray, content);
        QFETCH(QString, red);
        QFETCH(bool, toldOnStderr);
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        if (content == "/") {
            QVERIFY(QDir(dir.path()).mkdir("face-counts.json"));
        } else if (content != "-") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        StderrCapture capture;
        const FaceCounts counts = CountsFile(path).load();
        const QStringList told = capture.lines();
        QStringList read;
        for (quint64 n : counts.tally(DieColour::Red))
            read.append(QString::number(n));
        QCOMPARE(read.join(' '), red);
#ifdef Q_OS_UNIX
        QCOMPARE(told.size(), toldOnStderr ? 1 : 0);
        if (toldOnStderr)
            QVERIFY2(told[0].contains(path) && told[0].contains("zero"), qPrintable(told[0]));
#else
        Q_UNUSED(told);
        Q_UNUSED(toldOnStderr);
#endif
    }

    // Written and read back whole; the folder is made on the first save, and
    // nothing but the counts file ends up in it (the lock is gone again). A first
    // start and its first save say nothing.
    void countsFileRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kravix-dice/face-counts.json");
        StderrCapture capture;
        CountsFile file(path);
        FaceCounts counts = file.load();
        counts.tally(DieColour::Yellow) = tally({1, 2, 3, 4, 5, 6});
        counts.tally(DieColour::Green) = tally({9007199254740991ull, 0, 0, 0, 0, 3});
        QCOMPARE(file.save(counts), counts);
        QCOMPARE(CountsFile(path).load(), counts);
        QCOMPARE(
            QDir(dir.filePath("kravix-dice")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{"face-counts.json"});
        QCOMPARE(capture.lines(), QStringList());
    }

    // A save that cannot be made says so once and leaves what was there.
    void countsFileSaveFails() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CountsFile file(dir.filePath("not-a-folder/face-counts.json"));
        StderrCapture capture;
        QVERIFY(!file.save(FaceCounts{}));
        QVERIFY(!file.save(FaceCounts{}));
        const QStringList told = capture.lines();
#ifdef Q_OS_UNIX
        QCOMPARE(told.size(), 1);
#endif
        QVERIFY(QFileInfo(dir.filePath("not-a-folder")).isFile());
    }

    // A damaged file is told once, when read at the start, and replaced by the
    // next save: its counts start from zero.
    void damagedFileIsReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(R"({"red": [1, 2, 3)");
        damaged.close();
        StderrCapture capture;
        CountsFile file(path);
        FaceCounts counts = file.load();
        ++counts.tally(DieColour::Red)[5];
        const std::optional<FaceCounts> saved = file.save(counts);
        QVERIFY(saved);
        QCOMPARE(tallyText(saved->tally(DieColour::Red)), QStringLiteral("0 0 0 0 0 1"));
        QCOMPARE(CountsFile(path).load(), *saved);
        const QStringList told = capture.lines();
#ifdef Q_OS_UNIX
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("start from zero") && told[0].contains(path),
                 qPrintable(told[0]));
#endif
    }

    // A file that is there but cannot be read starts the counts from zero with
    // one line, and is never replaced: once it can be read again the throws
    // counted meanwhile are added to the counts it held.
    void unreadableFileIsKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        FaceCounts old;
        old.tally(DieColour::Red) = tally({1, 2, 3, 4, 5, 6});
        QVERIFY(CountsFile(path).save(old));
        const QByteArray before = bytesOf(path);
        PermissionsApply permissions;
        if (!PermissionsApply::stop())
            QSKIP("permission bits stop no read here");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        CountsFile file(path);
        StderrCapture capture;
        FaceCounts counts = file.load();
        QCOMPARE(counts, FaceCounts{});
        ++counts.tally(DieColour::Red)[0];
        QVERIFY(!file.save(counts));
        ++counts.tally(DieColour::Red)[0];
        QVERIFY(!file.save(counts));
        const QStringList told = capture.lines();
        QVERIFY2(file.saveFailure().startsWith("Face counts not saved to " + path +
                                               ": it cannot "
                                               "be read ("),
                 qPrintable(file.saveFailure()));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(bytesOf(path), before);
        const std::optional<FaceCounts> saved = file.save(counts);
        QVERIFY(saved);
        QCOMPARE(tallyText(saved->tally(DieColour::Red)), QStringLiteral("3 2 3 4 5 6"));
        QCOMPARE(file.saveFailure(), QString());
        QCOMPARE(told.size(), 2); // why the counts start from zero; why they were not saved
        QVERIFY2(told[0].contains("start from zero") && told[0].contains(path),
                 qPrintable(told[0]));
        QVERIFY2(told[1].contains("not saved"), qPrintable(told[1]));
    }

    // Copies of the program throwing in turns into one file: each save adds
    // to what the others saved, and each copy then shows the file's counts.
    void copiesCountInTurns_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("red");
        QTest::newRow("two copies, 300 throws each") << 2 << "100 100 100 100 100 100";
        QTest::newRow("three copies, 300 throws each") << 3 << "150 150 150 150 150 150";
    }
    void copiesCountInTurns() {
        QFETCH(int, copies);
        QFETCH(QString, red);
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        std::vector<std::unique_ptr<CountingCopy>> programs;
        for (int i = 0; i < copies; ++i) {
            programs.push_back(std::make_unique<CountingCopy>(path));
            QCOMPARE(programs.back()->started, "ready " + QStringList(24, "0").join(' '));
        }
        quint64 thrown = 0;
        for (int round = 0; round < 300; ++round) {
            for (int i = 0; i < copies; ++i) {
                const int face = 1 + (round + i) % 6; // 50 of each face per copy
                QString outcome;
                const FaceCounts shown = countsIn(
                    programs[std::size_t(i)]->send(QString("throw red %1 1").arg(face)), &outcome);
                ++thrown;
                QCOMPARE(outcome, QStringLiteral("saved"));
                QCOMPARE(throwCount(shown.tally(DieColour::Red)), thrown);
            }
        }
        const FaceCounts file = CountsFile(path).load();
        QCOMPARE(tallyText(file.tally(DieColour::Red)), red);
        for (DieColour colour : {DieColour::Yellow, DieColour::Blue, DieColour::Green})
            QCOMPARE(throwCount(file.tally(colour)), quint64(0));
        for (const auto &program : programs)
            QCOMPARE(program->toldOnStderr(), QString());
    }

    // Three copies throwing at once, each at its own random pace, lose no throw.
    void copiesCountAtRandom() {
#ifdef Q_OS_WIN
        // Under Wine, the line a copy writes after several seconds of saving
        // without a word sometimes never reaches this test once the machine is
        // busy, though every save was made; nor does any later line. Bursts of
        // about a second each, all three copies at once, stay clear of that.
        constexpr int rounds = 10;
#else
        constexpr int rounds = 1;
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        CountingCopy first(path), second(path), third(path);
        for (int round = 0; round < rounds; ++round) {
            first.sendOnly(QString("burst red %1 %2").arg(300 / rounds).arg(11 + round));
            second.sendOnly(QString("burst red %1 %2").arg(240 / rounds).arg(22 + round));
            third.sendOnly(QString("burst blue %1 %2").arg(180 / rounds).arg(33 + round));
            for (CountingCopy *copy : {&first, &second, &third}) {
                QString outcome;
                countsIn(copy->reply(), &outcome);
                QCOMPARE(outcome, QStringLiteral("saved"));
            }
        }
        const FaceCounts file = CountsFile(path).load();
        QCOMPARE(tallyText(file.tally(DieColour::Red)), QStringLiteral("90 90 90 90 90 90"));
        QCOMPARE(tallyText(file.tally(DieColour::Blue)), QStringLiteral("30 30 30 30 30 30"));
        QCOMPARE(tallyText(file.tally(DieColour::Yellow)), QStringLiteral("0 0 0 0 0 0"));
        QCOMPARE(tallyText(file.tally(DieColour::Green)), QStringLiteral("0 0 0 0 0 0"));
    }

    // While another copy holds the lock, a save waits, then fails and keeps its
    // throws for the next save; a lock left by a copy killed while holding it
    // stops no one.
    void lockHeldByAnotherCopy() {
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        CountsFile file(path);
        FaceCounts counts = file.load();
        {
            CountingCopy holder(path);
            QCOMPARE(holder.send("lock"), QStringLiteral("locked"));
            StderrCapture capture;
            ++counts.tally(DieColour::Red)[0];
            QVERIFY(!file.save(counts));
            QCOMPARE(file.saveFailure(), "Face counts not saved to " + path +
                                             ": another copy of the program kept it locked");
            QVERIFY(!QFile::exists(path));
            QCOMPARE(holder.send("unlock"), QStringLiteral("unlocked"));
            ++counts.tally(DieColour::Red)[1];
            const std::optional<FaceCounts> saved = file.save(counts);
            QVERIFY(saved);
            QCOMPARE(tallyText(saved->tally(DieColour::Red)), QStringLiteral("1 1 0 0 0 0"));
            const QStringList told = capture.lines();
#ifdef Q_OS_UNIX
            QCOMPARE(told.size(), 1);
#endif
        }
        CountingCopy killed(path);
        QCOMPARE(killed.send("lock"), QStringLiteral("locked"));
        killed.process().kill();
        QVERIFY(killed.process().waitForFinished(30000));
        QVERIFY(QFile::exists(file.lockPath())); // left behind
        CountingCopy next(path);
        QString outcome;
        const FaceCounts shown = countsIn(next.send("throw red 3 1"), &outcome);
        QCOMPARE(outcome, QStringLiteral("saved"));
        QCOMPARE(tallyText(shown.tally(DieColour::Red)), QStringLiteral("1 1 1 0 0 0"));
        QVERIFY(!QFile::exists(file.lockPath()));
    }

    // A save that fails part-way, here at a file size limit, leaves the file
    // as it was, whole and readable; one who had it open reads the old bytes.
    void failedSaveLeavesTheOldFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("the write fails") << "error";
        QTest::newRow("the process is killed") << "signal";
    }
    void failedSaveLeavesTheOldFile() {
#ifndef Q_OS_UNIX
        QSKIP("file size limits are POSIX");
#else
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        {
            CountingCopy copy(path);
            QString outcome;
            countsIn(copy.send("throw red 1 9"), &outcome);
            QCOMPARE(outcome, QStringLiteral("saved"));
            const QByteArray before = bytesOf(path);
            QFile reader(path);
            QVERIFY(reader.open(QIODevice::ReadOnly));
            QCOMPARE(copy.send(QString("limit %1 %2").arg(before.size()).arg(how)),
                     QStringLiteral("limited"));
            // The tenth throw makes the file a byte longer than it may grow.
            const QString answer = copy.send("throw red 1 1");
            if (how == "error") {
                countsIn(answer, &outcome);
                QCOMPARE(outcome, QStringLiteral("failed"));
            } else {
                QCOMPARE(answer, QString());
                QCOMPARE(copy.process().exitStatus(), QProcess::CrashExit);
            }
            QCOMPARE(bytesOf(path), before);
            QCOMPARE(reader.readAll(), before);
        }
        CountingCopy next(path);
        QCOMPARE(tallyText(countsIn(next.started).tally(DieColour::Red)),
                 QStringLiteral("9 0 0 0 0 0"));
        QString outcome;
        const FaceCounts shown = countsIn(next.send("throw red 1 1"), &outcome);
        QCOMPARE(outcome, QStringLiteral("saved"));
        QCOMPARE(tallyText(shown.tally(DieColour::Red)), QStringLiteral("10 0 0 0 0 0"));
        QCOMPARE(next.toldOnStderr(), QString());
#endif
    }

    // Another copy's save, read back, keeps the throws this copy has not saved
    // yet: they are shown on top of the file's counts and saved later, once.
    void rereadKeepsUnsavedThrows() {
        QTemporaryDir dir;
        const QString path = dir.filePath("face-counts.json");
        CountsFile mine(path), other(path);
        FaceCounts counts = mine.load();
        FaceCounts others = other.load();
        counts.tally(DieColour::Red) = tally({2, 0, 0, 0, 0, 0}); // not saved yet
        others.tally(DieColour::Red) = tally({0, 3, 0, 0, 0, 0});
        QVERIFY(other.save(others));
        const std::optional<FaceCounts> shown = mine.reread(counts);
        QVERIFY(shown);
        QCOMPARE(tallyText(shown->tally(DieColour::Red)), QStringLiteral("2 3 0 0 0 0"));
        const std::optional<FaceCounts> saved = mine.save(*shown);
        QVERIFY(saved);
        QCOMPARE(tallyText(saved->tally(DieColour::Red)), QStringLiteral("2 3 0 0 0 0"));
        QCOMPARE(CountsFile(path).load(), *saved);
    }

    // The counts live in the configuration folder of the program.
    void countsFileLocation() {
        QCOMPARE(CountsFile::defaultPath(),
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                     "/face-counts.json");
    }

    // F9 opens the "Throw Log" tool window from both windows, brings it to the
    // front when open, and needs no modifier.
    void f9OpensTheLog_data() {
        QTest::addColumn<bool>("fromOverview");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("main window") << false << 0 << true;
        QTest::newRow("overview") << true << 0 << true;
        QTest::newRow("Shift+F9") << false << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F9") << false << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+F9") << true << int(Qt::AltModifier) << false;
    }
    void f9OpensTheLog() {
        QFETCH(bool, fromOverview);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        LoggedWindow w;
        QWidget *from = w.form.get();
        if (fromOverview) {
            w.overview->showOverview();
            QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
            from = w.overview.get();
        }
        QTest::keyClick(from->windowHandle(), Qt::Key_F9, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.log->window() && w.log->window()->isVisible(), opens);
        QCOMPARE(w.status(), QString()); // no throw, no status
        QVERIFY(w.sleeps.waits.empty());
        if (!opens)
            return;
        QWidget *window = w.log->window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Throw Log"));
        QCOMPARE(window->windowType(), Qt::Tool);
        QVERIFY(!window->isModal());
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Again, from behind the main window: the same window comes to the front.
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F9);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(w.log->window(), window);
    }

    void f9BlockedByModalBox() {
        LoggedWindow w;
        QMessageBox box(QMessageBox::Critical, "t", "modal", QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(box.windowHandle(), Qt::Key_F9);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F9);
        QVERIFY(!w.log->window());
    }

    // The nine keys stay as they are, in their order; F9 comes after them, then F8.
    void hiddenMenuItems() {
        WindowFixture w;
        QStringList items;
        for (QAction *action : child<QMenu>(w.form, "Roll1")->actions())
            items.append(action->objectName() + ' ' + action->shortcut().toString());
        QCOMPARE(items, (QStringList{"N11 F1", "N21 F2", "N31 F3", "N41 F4", "N51 F5", "N61 F6",
                                     "hide1 F12", "Show1 F11", "dice1 F10", "ShowThrowLog F9",
                                     "ShowFacesAndSounds F8"}));
        QVERIFY(!child<QMenu>(w.form, "Roll1")->menuAction()->isVisible());
        // Without a log wired in, F9 does nothing at all.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F9);
        QCOMPARE(w.status(), QString());
    }

    // A card's throw is named by its status text; its dice, in throw order,
    // by colour and face as the dice show them.
    void rowsNameTheThrows() {
        LoggedWindow w;
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(w.log->model().rowCount(), 1);
        QCOMPARE(w.newest().name, QStringLiteral("Zombie Throw"));
        QCOMPARE(w.newest().result, dieInWords(child<StretchImage>(w.form, "RedDie")) + ", " +
                                        dieInWords(child<StretchImage>(w.form, "BlueDie1")));
        QCOMPARE(w.newest().faces.size(), std::size_t(2));
        QVERIFY(!w.newest().failed);

        QTest::keyClick(w.form->windowHandle(), Qt::Key_F4); // a hidden die, shown and thrown
        QCOMPARE(w.newest().name, QStringLiteral("Blue die 2 (F4)"));
        QCOMPARE(w.newest().result, dieInWords(child<StretchImage>(w.form, "BlueDie2")));

        QTest::mouseClick(child<CardButton>(w.form, "DemonThrow"),
                          Qt::LeftButton); // red, blue 1, blue 2
        QCOMPARE(w.newest().name, QStringLiteral("Pinky Demon Throw"));
        QCOMPARE(w.newest().result, dieInWords(child<StretchImage>(w.form, "RedDie")) + ", " +
                                        dieInWords(child<StretchImage>(w.form, "BlueDie1")) + ", " +
                                        dieInWords(child<StretchImage>(w.form, "BlueDie2")));
        QCOMPARE(w.log->model().rowCount(), 3);
        QCOMPARE(w.log->rows()[2].name, QStringLiteral("Zombie Throw")); // oldest last

        // The names of the six single dice.
        const char *const names[] = {"Yellow die (F1)", "Red die (F2)",     "Blue die 1 (F3)",
                                     "Blue die 2 (F4)", "Green die 1 (F5)", "Green die 2 (F6)"};
        StretchImage *dice[] = {
            child<StretchImage>(w.form, "YellowDie"), child<StretchImage>(w.form, "RedDie"),
            child<StretchImage>(w.form, "BlueDie1"),  child<StretchImage>(w.form, "BlueDie2"),
            child<StretchImage>(w.form, "GreenDie1"), child<StretchImage>(w.form, "GreenDie2")};
        child<QToolButton>(w.form, "SpeedButton2")->click();
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(dice[i], Qt::LeftButton);
            QCOMPARE(w.newest().name, QString::fromLatin1(names[i]));
            QCOMPARE(w.newest().result, dieInWords(dice[i]));
        }
    }

    // Both blue dice count as blue, both green as green; the counts add up to
    // the dice thrown, and are saved after each throw.
    void countsAddUp() {
        LoggedWindow w;
        QTest::mouseClick(child<CardButton>(w.form, "CyberdemonThrow"), Qt::LeftButton); // all six
        QTest::mouseClick(child<CardButton>(w.form, "ArchVileThrow"),
                          Qt::LeftButton); // yellow, blue 1, green 1, 2
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F3);
        const FaceCounts &counts = w.log->counts();
        QCOMPARE(throwCount(counts.tally(DieColour::Yellow)), quint64(2));
        QCOMPARE(throwCount(counts.tally(DieColour::Red)), quint64(1));
        QCOMPARE(throwCount(counts.tally(DieColour::Blue)), quint64(4));
        QCOMPARE(throwCount(counts.tally(DieColour::Green)), quint64(4));
        // The last throw's face is among them.
        const int blue =
            child<StretchImage>(w.form, "BlueDie1")->pictureSource().at(15).digitValue();
        QVERIFY(counts.tally(DieColour::Blue)[std::size_t(blue - 1)] >= 1);
        QCOMPARE(CountsFile(w.countsPath).load(), counts);
#ifdef Q_OS_UNIX
        QCOMPARE(w.firstStartTold, QStringList()); // no file yet is no error
#endif
    }

    // A throw that ends in an error is listed as failed with the error text and
    // counts no face.
    void failedThrowIsListed() {
        LoggedWindow w;
        w.folder.remove("dice/blue_side_3.jpg");
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors.size(), 1);
        QCOMPARE(w.newest().name, QStringLiteral("Zombie Throw"));
        QVERIFY(w.newest().failed);
        QVERIFY2(w.newest().result.startsWith("Failed: Cannot open file \"") &&
                     w.newest().result.contains("blue_side_3.jpg"),
                 qPrintable(w.newest().result));
        QVERIFY(w.newest().faces.empty());
        QCOMPARE(w.log->counts(), FaceCounts{});
        QVERIFY(!QFile::exists(w.countsPath));
    }

    // The small pictures are the pictures the dice showed, not read again: a
    // face file changed afterwards leaves them as they were.
    void picturesComeFromTheDice() {
        LoggedWindow w;
        QTest::mouseClick(child<CardButton>(w.form, "FistThrow"), Qt::LeftButton);
        const QString words = dieInWords(child<StretchImage>(w.form, "RedDie"));
        const int face = words.back().digitValue();
        writeJpeg(w.folder.path(QStringLiteral("dice/red_side_%1.jpg").arg(face)), QSize(16, 16),
                  Qt::white);
        const QImage picture = w.newest().faces.at(0).thumbnail->at(QSize(24, 24));
        QVERIFY(!picture.isNull());
        const QColor shown = picture.pixelColor(12, 12);
        const QColor expected = testFaceColour("red", face);
        QVERIFY2(std::abs(shown.red() - expected.red()) < 8 &&
                     std::abs(shown.green() - expected.green()) < 8 &&
                     std::abs(shown.blue() - expected.blue()) < 8,
                 qPrintable(shown.name() + " for " + expected.name()));
    }

    // A face loaded again with the same bytes shares its small picture.
    void picturesAreShared() {
        LoggedWindow w;
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        const int first = w.newest().faces[0].face;
        do
            QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        while (w.newest().faces[0].face != first && w.log->model().rowCount() < 60);
        const int rows = w.log->model().rowCount();
        const std::deque<LogRow> &logged = w.log->rows();
        QCOMPARE(w.newest().faces[0].face, first);
        QCOMPARE(w.newest().faces[0].thumbnail, logged[std::size_t(rows - 1)].faces[0].thumbnail);
        // Another face has a picture of its own.
        if (rows > 2)
            QVERIFY(logged[1].faces[0].thumbnail != w.newest().faces[0].thumbnail);
    }

    // A die clicked while a card's dice roll is thrown after they landed; the
    // card's row keeps the faces its own throw gave.
    void dieThrownInsideACardThrow() {
        LoggedWindow w;
        w.game.generator().seed(5u);
        QString redAfterCard;
        SleepRecorder sleeps([&](int) {
            if (sleeps.waits.size() == 13) { // blue's first frame: red has landed
                redAfterCard = dieInWords(child<StretchImage>(w.form, "RedDie"));
                postClick(child<StretchImage>(w.form, "RedDie"));
            }
        });
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(w.log->model().rowCount(), 2);
        QCOMPARE(w.log->rows()[1].name, QStringLiteral("Red die (F2)"));
        QCOMPARE(w.log->rows()[1].result, dieInWords(child<StretchImage>(w.form, "RedDie")));
        QVERIFY2(redAfterCard != dieInWords(child<StretchImage>(w.form, "RedDie")),
                 "this seed lands red twice alike");
        QCOMPARE(w.newest().name, QStringLiteral("Zombie Throw"));
        QCOMPARE(w.newest().result,
                 redAfterCard + ", " + dieInWords(child<StretchImage>(w.form, "BlueDie1")));
        QCOMPARE(throwCount(w.log->counts().tally(DieColour::Red)), quint64(2));
    }

    // The log keeps the newest 1,000 throws.
    void logIsCapped() {
        QTemporaryDir dir;
        StderrCapture quiet;
        int minute = 0;
        ThrowLog log(CountsFile(dir.filePath("c.json")),
                     [&] { return QTime(0, 0).addSecs(minute * 60); });
        for (minute = 0; minute < 1005; ++minute)
            log.throwFinished({QStringLiteral("Throw %1").arg(minute), {}, std::nullopt});
        QCOMPARE(log.model().rowCount(), 1000);
        QCOMPARE(log.rows()[0].name, QStringLiteral("Throw 1004"));
        QCOMPARE(log.rows()[999].name, QStringLiteral("Throw 5"));
    }

    // Faces, statuses, sounds, frames and error boxes of a seeded sequence are
    // the same with no log, with the log closed and with it open.
    void theLogChangesNothing() {
        Observed without;
        {
            WindowFixture w;
            without = playSequence(w);
        }
        QCOMPARE(without.statuses.size(), 6);
        QVERIFY(without.sounds.size() >= 5);
        for (bool open : {false, true}) {
            LoggedWindow w;
            if (open) {
                QTest::keyClick(w.form->windowHandle(), Qt::Key_F9);
                QVERIFY(w.log->window()->isVisible());
            }
            const Observed with = playSequence(w);
            QCOMPARE(with.faces, without.faces);
            QCOMPARE(with.statuses, without.statuses);
            QCOMPARE(with.visible, without.visible);
            QCOMPARE(with.sounds, without.sounds);
            QCOMPARE(with.waits, without.waits);
            QCOMPARE(with.errors, without.errors);
            QCOMPARE(w.log->model().rowCount(), 7); // six throws and the die clicked in the BFG's
        }
    }

    // Opening the log, adding rows to it, copying and painting draw no random number.
    void theLogDrawsNothing() {
        LoggedWindow w;
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        const RandomGenerator before = w.game.generator();
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F9);
        QVERIFY(QTest::qWaitForWindowExposed(w.log->window()));
        w.log->throwFinished({QStringLiteral("Red die (F2)"), {{2, w.game.face(2)}}, std::nullopt});
        LogWindow{w.log->window()}.copyButton->click();
        w.log->window()->grab();
        RandomGenerator after = w.game.generator();
        RandomGenerator expected = before;
        for (int i = 0; i < 8; ++i)
            QCOMPARE(after.draw(1u << 30), expected.draw(1u << 30));
    }

    // The counts outlive the program; a reset asks first and clears them only
    // on Yes.
    void countsSurviveAndReset() {
        LoggedWindow w;
        QTest::mouseClick(child<CardButton>(w.form, "BFGThrow"), Qt::LeftButton);
        const FaceCounts counts = w.log->counts();
        {
            StderrCapture capture;
            ThrowLog next{CountsFile(w.countsPath)};
            QCOMPARE(next.counts(), counts);
            QVERIFY(capture.lines().isEmpty());
        }
        w.log->showWindow();
        LogWindow{w.log->window()}.resetButton->click();
        QCOMPARE(w.boxes.questions.size(), 1);
        QCOMPARE(w.log->counts(), counts); // answered No
        {
            const ScopedHook<dialogs::Answer> yes(dialogs::answer,
                                                  [](const QString &) { return true; });
            LogWindow{w.log->window()}.resetButton->click();
        }
        QCOMPARE(w.boxes.questions.size(), 2);
        QCOMPARE(w.log->counts(), FaceCounts{});
        QCOMPARE(CountsFile(w.countsPath).load(), FaceCounts{});
        QCOMPARE(LogWindow{w.log->window()}.fairness->item(0, 7)->text(), QStringLiteral("0"));
        QCOMPARE(w.log->model().rowCount(), 1); // the log stays
    }

    // A save that fails shows one line under the fairness table until a save
    // succeeds, and says so once on stderr; the throws counted meanwhile are
    // saved with the next throw that can be. A reset that cannot clear the
    // file clears nothing.
    void readOnlyFolder() {
        LoggedWindow w;
        w.log->showWindow();
        const LogWindow window{w.log->window()};
        QVERIFY(window.saveFailure->isHidden());
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        QCOMPARE(throwCount(w.countsInFile().tally(DieColour::Red)), quint64(1));
        const QString folder = QFileInfo(w.countsPath).absolutePath();
        PermissionsApply permissions;
        if (!PermissionsApply::stop())
            QSKIP("permission bits stop no write here");
        QVERIFY(setWritable(folder, false));
        const auto writableAgain = qScopeGuard([&] { setWritable(folder, true); });
        const QString failure =
            "face counts not saved to " + w.countsPath + ": its folder cannot be written";
        StderrCapture capture;
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        QVERIFY(window.saveFailure->isVisible());
        QCOMPARE(window.saveFailure->text(), "F" + failure.mid(1));
        QCOMPARE(throwCount(w.log->counts().tally(DieColour::Red)), quint64(3));
        QCOMPARE(window.fairness->item(1, 7)->text(), QStringLiteral("3"));
        QCOMPARE(throwCount(w.countsInFile().tally(DieColour::Red)), quint64(1));
        {
            const ScopedHook<dialogs::Answer> yes(dialogs::answer,
                                                  [](const QString &) { return true; });
            window.resetButton->click();
        }
        QCOMPARE(throwCount(w.log->counts().tally(DieColour::Red)), quint64(3));
        QCOMPARE(throwCount(w.countsInFile().tally(DieColour::Red)), quint64(1));
        QVERIFY(window.saveFailure->isVisible());

        QVERIFY(setWritable(folder, true));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        QVERIFY(window.saveFailure->isHidden());
        QCOMPARE(throwCount(w.countsInFile().tally(DieColour::Red)), quint64(4));
        QCOMPARE(w.log->counts(), w.countsInFile());
        const QStringList told = capture.lines();
#ifdef Q_OS_UNIX
        QCOMPARE(told, QStringList{"kravix-dice: " + failure});
#endif
    }

    // Throws that could not be saved are tried once more when the program
    // closes: kept if the folder is back by then, else told on stderr, face by
    // face. (Saves fail here because the counts folder is replaced by a file:
    // permission bits stop no one running as root.)
    void lastSaveAtQuit_data() {
        QTest::addColumn<bool>("folderBack");
        QTest::newRow("the folder is back before the close") << true;
        QTest::newRow("saves still fail at the close") << false;
    }
    void lastSaveAtQuit() {
        QFETCH(bool, folderBack);
        StderrCapture capture;
        const auto w = std::make_unique<LoggedWindow>();
        const QString path = w->countsPath;
        const QString folder = QFileInfo(path).absolutePath();
        const auto faceOfRed = [&] { return dieInWords(die(w->form, 2)).back().digitValue(); };
        QTest::keyClick(w->form->windowHandle(), Qt::Key_F2);
        FaceTally all{};
        ++all[std::size_t(faceOfRed() - 1)];
        QCOMPARE(CountsFile(path).load().tally(DieColour::Red), all);
        QVERIFY(QDir().rename(folder, folder + ".away"));
        QFile blocker(folder); // where the folder was, a file
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FaceTally unsaved{};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w->form->windowHandle(), Qt::Key_F2);
            ++unsaved[std::size_t(faceOfRed() - 1)];
            ++all[std::size_t(faceOfRed() - 1)];
        }
        QCOMPARE(throwCount(w->log->counts().tally(DieColour::Red)), quint64(4));
        if (folderBack) {
            QVERIFY(QFile::remove(folder));
            QVERIFY(QDir().rename(folder + ".away", folder));
        }
        w->log.reset(); // the program closes: the throw log goes first
        const QStringList told = capture.lines();
        if (folderBack)
            QCOMPARE(CountsFile(path).load().tally(DieColour::Red), all);
#ifdef Q_OS_UNIX
        const QString failed =
            "kravix-dice: face counts not saved to " + path + ": its folder cannot be made";
        if (folderBack)
            QCOMPARE(told, QStringList{failed});
        else
            QCOMPARE(told, (QStringList{failed,
                                        "kravix-dice: 3 thrown faces lost at quit, not saved to " +
                                            path + ": its folder cannot be made; faces 1-6: red " +
                                            tallyText(unsaved)}));
#endif
        if (!folderBack) {
            QFile::remove(folder);
            QCOMPARE(
                throwCount(
                    CountsFile(folder + ".away/face-counts.json").load().tally(DieColour::Red)),
                quint64(1));
        }
    }

    // Reset clears the file for every copy: one that was open goes on adding
    // only its later throws, and each shows the file's counts after its save.
    void resetWithAnotherCopyOpen() {
        LoggedWindow w;
        w.log->showWindow();
        const LogWindow window{w.log->window()};
        CountingCopy other(w.countsPath);
        QCOMPARE(tallyText(countsIn(other.send("throw red 2 5")).tally(DieColour::Red)),
                 QStringLiteral("0 5 0 0 0 0"));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F1);
        QCOMPARE(tallyText(w.log->counts().tally(DieColour::Red)), QStringLiteral("0 5 0 0 0 0"));
        QCOMPARE(throwCount(w.log->counts().tally(DieColour::Yellow)), quint64(1));
        QCOMPARE(window.fairness->item(1, 7)->text(), QStringLiteral("5"));
        {
            const ScopedHook<dialogs::Answer> yes(dialogs::answer,
                                                  [](const QString &) { return true; });
            window.resetButton->click();
        }
        QCOMPARE(w.countsInFile(), FaceCounts{});
        QString outcome;
        const FaceCounts shown = countsIn(other.send("throw red 4 1"), &outcome);
        QCOMPARE(outcome, QStringLiteral("saved"));
        QCOMPARE(tallyText(shown.tally(DieColour::Red)), QStringLiteral("0 0 0 1 0 0"));
        QCOMPARE(throwCount(shown.tally(DieColour::Yellow)), quint64(0));
        QCOMPARE(w.countsInFile(), shown);
        // This window follows the file without a throw of its own.
        QTRY_COMPARE(w.log->counts(), shown);
        QCOMPARE(window.fairness->item(1, 7)->text(), QStringLiteral("1"));

        // The other copy resets: this window shows it, and goes on with its later
        // throws only.
        QCOMPARE(other.send("throw green 6 2").left(6), QStringLiteral("saved "));
        QTRY_COMPARE(throwCount(w.log->counts().tally(DieColour::Green)), quint64(2));
        QCOMPARE(other.send("reset"), "saved " + QStringList(24, "0").join(' '));
        QTRY_COMPARE(w.log->counts(), FaceCounts{});
        QCOMPARE(window.fairness->item(3, 7)->text(), QStringLiteral("0"));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F1);
        QCOMPARE(throwCount(w.log->counts().tally(DieColour::Yellow)), quint64(1));
        QCOMPARE(throwCount(w.log->counts().tally(DieColour::Red)), quint64(0));
        QCOMPARE(w.log->counts(), w.countsInFile());
        QCOMPARE(window.fairness->item(0, 7)->text(), QStringLiteral("1"));
        QCOMPARE(window.fairness->item(1, 7)->text(), QStringLiteral("0"));
        QCOMPARE(other.toldOnStderr(), QString());
    }

    // Copy: one throw a line, newest first, then a line per colour.
    void copy() {
        LoggedWindow w;
        w.log->showWindow();
        QTest::mouseClick(child<CardButton>(w.form, "FistThrow"), Qt::LeftButton);
        w.folder.remove("dice/yellow_side_2.jpg");
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F1);
        QTest::mouseClick(LogWindow{w.log->window()}.copyButton, Qt::LeftButton);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        const QString red = dieInWords(child<StretchImage>(w.form, "RedDie"));
        QCOMPARE(lines.size(), 8);
        QVERIFY2(lines[0].startsWith("12:04:31\tYellow die (F1)\tFailed: Cannot open file \""),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], "12:04:31\tFist Throw\t" + red);
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[3],
                 QStringLiteral(
                     "Yellow: faces 1-6: 0, 0, 0, 0, 0, 0; 0 throws; Too few throws to judge"));
        const int face = red.back().digitValue();
        QStringList counts(6, "0");
        counts[face - 1] = "1";
        QCOMPARE(lines[4], "Red: faces 1-6: " + counts.join(", ") +
                               "; 1 throw; chi-square 5.00; Too few throws to judge");
        QCOMPARE(lines[7], QString());
    }

    // The window shows the counts of each colour and names every control.
    void windowShowsCountsAndNamesControls() {
        LoggedWindow w;
        w.log->showWindow();
        const LogWindow window{w.log->window()};
        for (int i = 0; i < 6; ++i)
            QTest::mouseClick(child<CardButton>(w.form, "CyberdemonThrow"), Qt::LeftButton);
        const QStringList colours{"Yellow", "Red", "Blue", "Green"};
        const int throws[] = {6, 6, 12, 12};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(window.fairness->item(row, 0)->text(), colours[row]);
            int sum = 0;
            for (int face = 1; face <= 6; ++face)
                sum += window.fairness->item(row, face)->text().toInt();
            QCOMPARE(sum, throws[row]);
            QCOMPARE(window.fairness->item(row, 7)->text().toInt(), throws[row]);
            QCOMPARE(window.fairness->item(row, 10)->text(),
                     QStringLiteral("Too few throws to judge"));
        }
        QCOMPARE(window.rows->model()->rowCount(), 6);
        for (QWidget *control : window.window->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window.window))
                continue;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        // Screen readers read the faces as words.
        const QModelIndex faces = window.rows->model()->index(0, FacesColumn);
        QCOMPARE(faces.data(Qt::AccessibleTextRole).toString(), w.newest().result);
        // They read every cell of a row as text.
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(window.rows);
        QVERIFY(view && view->tableInterface());
        const QStringList cells{"12:04:31", "Cyberdemon throw", w.newest().result,
                                w.newest().result};
        for (int column = 0; column < 4; ++column)
            QCOMPARE(view->tableInterface()->cellAt(0, column)->text(QAccessible::Name),
                     cells[column]);
    }
};

QTEST_MAIN(TestThrowLog)
#include "tst_throwlog.moc"
