// Faces as they are on a Windows player's disk: under a path with a drive
// letter, in a folder the ANSI code page cannot spell, open in another
// program, or replaced by a pipe or a device. Each goes through the program's
// own loading, and the texts are those the error box shows.

#include "WindowFixture.h"

#include "JpegPicture.h"
#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <future>
#include <optional>
#include <windows.h>

namespace {

constexpr QSize FaceSize(20, 10);                       // pixels of the face each case writes
constexpr auto PipePatience = std::chrono::seconds(10); // far above a refusal's time

// Loads a face through the program's reading, returning the error box's reason
// (the text after the path), or nothing when the face loads.
std::optional<QString> loadFailure(const QString &path) {
    try {
        const JpegPicture picture = JpegPicture::loadFile(path);
        if (picture.size() != FaceSize)
            return QStringLiteral("loaded with the wrong size");
        return std::nullopt;
    } catch (const PlatformError &error) {
        const QString separator = QStringLiteral("\". ");
        const QString &message = error.message();
        if (!message.startsWith(QStringLiteral("Cannot open file \"")) ||
            !message.contains(separator))
            return message;
        return message.section(separator, 1);
    }
}

// A handle another program keeps on a file, closed at the end of the case.
class HeldFile {
public:
    HeldFile(const QString &path, DWORD access, DWORD share)
        : m_handle(
              CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                          access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() {
        if (isOpen())
            CloseHandle(m_handle);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

} // namespace

class TestWindowsFiles : public QObject {
    Q_OBJECT

private slots:
    // Without a "dice" folder the error box names the face by its full Windows
    // path: drive letter, backslashes.
    void errorBoxNamesTheWindowsPath() {
        WindowFixture w(false);
        QCOMPARE(w.boxes.errors.size(), 1);
        const QString message = w.boxes.errors[0];
        static const QRegularExpression windowsPath(QStringLiteral(
            // No raw string here: moc's reader loses the test class after one.
            "^Cannot open file \"[A-Z]:\\\\([^\\\\/\"]+\\\\)*dice\\\\yellow_side_[1-6]\\.jpg\"\\. "
            "No such file or directory\\.$"));
        QVERIFY2(windowsPath.match(message).hasMatch(), qPrintable(message));
        const QString folder = QDir::toNativeSeparators(QDir::currentPath()) + "\\dice\\";
        QVERIFY2(message.startsWith("Cannot open file \"" + folder), qPrintable(message));
    }

    // The reasons a Windows player reads: the C library's own texts.
    void reasons_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing face") << "remove"
                                      << "No such file or directory";
        QTest::newRow("folder in its place") << "folder"
                                             << "Is a directory";
    }
    void reasons() {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        FaceFolder folder;
        const QString face = QStringLiteral("dice/red_side_1.jpg");
        folder.remove(face);
        if (setup == "folder")
            QVERIFY(QDir().mkpath(face));
        QCOMPARE(loadFailure(face).value_or("loaded"), reason);
    }

    // A face that another program holds open is read, whatever that program
    // does with it, as long as it lets others read; one locked against
    // readers gives "Permission denied".
    void heldOpenByAnotherProgram_data() {
        QTest::addColumn<quint32>("access");
        QTest::addColumn<quint32>("share");
        QTest::addColumn<QString>("reason"); // empty: the face loads
        const quint32 all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        QTest::newRow("open for reading")
            << quint32(GENERIC_READ) << quint32(FILE_SHARE_READ) << "";
        QTest::newRow("open for writing") << quint32(GENERIC_READ | GENERIC_WRITE)
                                          << quint32(FILE_SHARE_READ | FILE_SHARE_WRITE) << "";
        QTest::newRow("open for writing and deleting")
            << quint32(GENERIC_WRITE | DELETE) << all << "";
        QTest::newRow("locked against everyone")
            << quint32(GENERIC_READ) << quint32(0) << "Permission denied";
    }
    void heldOpenByAnotherProgram() {
        QFETCH(quint32, access);
        QFETCH(quint32, share);
        QFETCH(QString, reason);
        FaceFolder folder;
        const QString face = QStringLiteral("dice/red_side_1.jpg");
        writeJpeg(folder.path(face), FaceSize, Qt::red);
        const HeldFile held(folder.path(face), access, share);
        QVERIFY(held.isOpen());
        QCOMPARE(loadFailure(face).value_or(""), reason);
    }

    // A folder name in letters outside the ANSI code page.
    void unicodeFolder() {
        FaceFolder folder;
        const QString name = QStringLiteral(u"W\u00fcrfel \u9ab0\u5b50 \u0417\u0430\u0440\u0438");
        QVERIFY(QDir().mkdir(name));
        // Written under a plain name, then renamed: the writer is not the point here.
        writeJpeg(folder.path("plain.jpg"), FaceSize, Qt::green);
        QVERIFY(QFile::rename(folder.path("plain.jpg"), folder.path(name + "/face.jpg")));
        QCOMPARE(loadFailure(name + "/face.jpg").value_or(""), QString());
    }

    // A pipe or a device in place of a face is refused at once; reading one
    // would wait for data that never comes (a pipe whose writer is silent) or
    // read nothing forever.
    void pipeOrDeviceIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("named pipe, silent writer") << R"(\\.\pipe\kravix-dice-silent-face)";
        QTest::newRow("NUL device") << "NUL";
    }
    void pipeOrDeviceIsRefused() {
        QFETCH(QString, path);
        HANDLE writer = INVALID_HANDLE_VALUE;
        if (path.startsWith(R"(\\.\pipe\)")) {
            writer = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(path.utf16()),
                                      PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                      4096, 0, nullptr);
            QVERIFY(writer != INVALID_HANDLE_VALUE);
        }
        auto loading = std::async(std::launch::async, [path] { return loadFailure(path); });
        const bool ended = loading.wait_for(PipePatience) == std::future_status::ready;
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer); // ends a blocked read, so that the case can fail cleanly
        QVERIFY2(ended, "the load waited for the pipe");
        QCOMPARE(loading.get().value_or("loaded"), QStringLiteral("Not a regular file"));
    }
};

QTEST_MAIN(TestWindowsFiles)
#include "tst_windows_files.moc"
