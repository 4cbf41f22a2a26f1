/*
 * Builds test input with known content and puts recording callbacks in place of the program's
 * message boxes, frame sleep and clock. The JPEG helpers hand a row-filling callback to
 * writeJpegRows, which gathers the rows in an RGB image before encoding; FaceFolder uses them to
 * fill a temporary folder and makes it the current directory. That directory belongs to the whole
 * process, so nested folders must end in reverse order. The recorders' hooks hold `this`, so a
 * recorder must stay at one address while it lives.
 */
#include "TestSupport.h"

#include "FrameClock.h"
#include "JpegWriter.h"
#include "WavWriter.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

void writeJpegRows(const QString &path, QSize size, int quality, Chroma chroma,
                   const std::function<void(int y, unsigned char *rgbRow)> &fillRow) {
    // The pixels start uninitialised, so `fillRow` has to set all 3 * width bytes of its row.
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        fillRow(y, image.scanLine(y));
    JpegOptions options;
    options.quality = quality;
    options.colour = chroma == Chroma::Full ? JpegColour::YCbCrFull : JpegColour::YCbCr;
    writeJpeg(image, path, options);
}

void writeJpeg(const QString &path, QSize size, QColor colour, int quality) {
    writeJpegRows(path, size, quality, Chroma::Halved, [&](int, unsigned char *row) {
        for (int x = 0; x < size.width(); ++x, row += 3) {
            row[0] = static_cast<unsigned char>(colour.red());
            row[1] = static_cast<unsigned char>(colour.green());
            row[2] = static_cast<unsigned char>(colour.blue());
        }
    });
}

void writeGradientJpeg(const QString &path, QSize size) {
    writeJpegRows(path, size, 95, Chroma::Halved, [&](int y, unsigned char *row) {
        for (int x = 0; x < size.width(); ++x, row += 3) {
            // Dividing by height - 1 makes the last row exactly 255: five rows give 0, 63, 127,
            // 191, 255. The max keeps a one-pixel side from dividing by zero.
            row[0] = static_cast<unsigned char>(y * 255 / std::max(1, size.height() - 1));
            row[1] = static_cast<unsigned char>(x * 255 / std::max(1, size.width() - 1));
            row[2] = 128;
        }
    });
}

void writeNoisyJpeg(const QString &path, QSize size) {
    // The fixed start and the state carried from row to row make the same size give the same
    // pixels.
    std::uint32_t state = 12345;
    writeJpegRows(path, size, 90, Chroma::Halved, [&](int, unsigned char *row) {
        for (int x = 0; x < size.width() * 3; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = static_cast<unsigned char>(state >> 24);
        }
    });
}

int largestDifference(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return -1;
    // One common format lets images of different depth be compared; alpha is left out.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QColor testFaceColour(const QString &colour, int face) {
    static const QStringList colours{"yellow", "red", "blue", "green"};
    // `colour` must be in the list, as indexOf gives -1 otherwise. Blue is 2, so blue face 3
    // becomes (140, 125, 140).
    const int c = int(colours.indexOf(colour));
    return QColor(40 + 50 * c, 20 + 35 * face, 200 - 30 * c);
}

FaceFolder::FaceFolder(bool withFaces) : m_previous(QDir::currentPath()) {
    QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("wav"));
    if (withFaces) {
        dir.mkpath(QStringLiteral("dice"));
        for (const QString colour : {"yellow", "red", "blue", "green"})
            for (int face = 1; face <= 6; ++face)
                writeJpeg(path(QStringLiteral("dice/%1_side_%2.jpg").arg(colour).arg(face)),
                          QSize(16, 16), testFaceColour(colour, face));
    }
    // Changed only after m_previous has stored the old directory.
    QDir::setCurrent(m_dir.path());
}

FaceFolder::~FaceFolder() {
    // Runs before m_dir is destroyed, so the folder is no longer current when it is deleted.
    QDir::setCurrent(m_previous);
}

void FaceFolder::remove(const QString &relative) const {
    QFile::remove(path(relative));
}

void FaceFolder::write(const QString &relative, const QByteArray &bytes) const {
    QFile file(path(relative));
    // On failure QVERIFY marks the test failed and leaves only this function; the caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray toneWav(double seconds, int rateHz) {
    std::vector<std::int16_t> samples(std::size_t(int(rateHz * seconds)));
    // A sawtooth of 40 samples, rising from -3000 to 2850 in steps of 150: about 551 Hz at 22050
    // Hz.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(int(i % 40) * 150 - 3000);
    return monoPcm16Wav(samples, rateHz);
}

void postClick(QWidget *widget) {
    const QPointF pos = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(pos);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, pos, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    // The release reports no button still held. The event queue owns and deletes both events.
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, pos, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

BoxRecorder::BoxRecorder()
    : m_hook(dialogs::sink,
             [this](dialogs::BoxKind kind, const QString &caption, const QString &text) {
                 // A wrong caption fails the test and leaves the lambda, so that box is not
                 // recorded and onBox does not run.
                 QCOMPARE(caption, QStringLiteral("Kravix: The Boardgame - Dice Simulator"));
                 (kind == dialogs::BoxKind::Error      ? errors
                  : kind == dialogs::BoxKind::Question ? questions
                                                       : plain)
                     .append(text);
                 if (onBox)
                     onBox();
             }) {
}

SleepRecorder::SleepRecorder(std::function<void(int)> onWaitHook)
    : onWait(std::move(onWaitHook)), m_hook(sleepHook, [this](int ms) {
          // Stored before the callback, so `waits.size() == 1` inside onWait means the first
          // frame.
          waits.push_back(ms);
          if (onWait)
              onWait(ms);
      }) {
}

FixedClock::FixedClock(std::uint32_t start)
    : value(start), m_hook(clockHook, [this] {
          ++reads;
          // Read anew at every call, so a test may change `value` midway.
          return value;
      }) {
}

QStringList RecordingSoundOutput::paths() const {
    QStringList list;
    for (const Played &p : played)
        list.append(p.path);
    return list;
}

void writeBrokenModule(const QString &folder, const QString &name) {
#ifdef Q_OS_WIN
    const QString suffix = QStringLiteral(".dll");
#else
    const QString suffix = QStringLiteral(".so");
#endif
    QFile fake(QDir(folder).filePath(name + suffix));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write(QByteArray("not a library").repeated(100));
}
