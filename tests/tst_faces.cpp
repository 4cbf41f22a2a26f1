/*
 * Checks dice faces and cards from file to painted pixels, along with the random draws behind the
 * dice. Tests write small JPEGs into a temporary folder, load them by relative path into a
 * StretchImage or straight into JpegPicture, and compare pixels, messages and source names with
 * what the bytes should show. Loading and painting are judged separately, since a file can load
 * well and fail only when painted. Widget tests wait until the window is exposed before they
 * repaint, and repaint before they read the painted source or grab pixels. The remaining tests
 * cover the decode cache, its digests and the decoder's scaling, ink and chroma handling.
 */
#include "DecodeCache.h"
#include "FacePath.h"
#include "FileOutput.h"
#include "HandlerGuard.h"
#include "JpegPicture.h"
#include "JpegWriter.h"
#include "PaintErrors.h"
#include "Random.h"
#include "StretchImage.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// JPEG is lossy, so each channel may be off by 3: 250 matches 247 but not 246. Alpha is not
// compared.
bool closeTo(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
           qAbs(a.blue() - b.blue()) <= 3;
}
// Writes a 16 x 16 CMYK JPEG of one colour, its four bytes as given, marked
// as Adobe's (inverted inks) or not.
void writeCmykJpeg(const QString &path, const unsigned char (&cmyk)[4], bool adobeMarker) {
    constexpr int side = 16;
    std::vector<std::uint8_t> samples;
    // Appends the same four bytes once for each of the 256 pixels, giving 1024 interleaved
    // samples.
    for (int i = 0; i < side * side; ++i)
        samples.insert(samples.end(), cmyk, cmyk + 4);
    JpegOptions options;
    // The highest quality keeps rounding loss small enough for the narrow tolerance of closeTo.
    options.quality = 100;
    options.adobeMarker = adobeMarker;
    writeBytes(path, encodeCmykJpeg(side, side, samples, options));
}
// What loading and painting `bytes` shows with no cache at all, at 48 x 48: the
// load error, else the painting error, else the pixels.
struct Outcome {
    // One of the three is filled for each outcome: an error at either stage leaves pixels null,
    // and pixels come only with both errors empty.
    QString loadError;
    QString paintError;
    QImage pixels;
};
// The nested try blocks tell the stages apart: an error from fromData lands in loadError, one from
// decode in paintError. As no widget or DecodeCache takes part, the result can serve as the
// reference for a widget that has already decoded something.
Outcome uncachedOutcome(const QByteArray &bytes) {
    Outcome outcome;
    try {
        const JpegPicture picture = JpegPicture::fromData(bytes);
        try {
            outcome.pixels = picture.decode(QSize(48, 48));
        } catch (const PlatformError &e) {
            outcome.paintError = e.message();
        }
    } catch (const PlatformError &e) {
        outcome.loadError = e.message();
    }
    return outcome;
}
// Resolves against the current directory at the moment of the call, so it must run while the
// folder that the relative path belongs to is current.
QString fullPath(const QString &relative) {
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(relative));
}
} // namespace

// Qt Test runs each private slot as a test, and a slot with a partner ending in _data once for
// each row of it. Tests build their own folder, widget, cache or generator, so none depends on
// what an earlier one left behind.
class TestFaces : public QObject {
    Q_OBJECT
private slots:
    void facePaths() {
        QCOMPARE(facePath(DieColour::Yellow, 1), QStringLiteral("dice/yellow_side_1.jpg"));
        QCOMPARE(facePath(DieColour::Green, 6), QStringLiteral("dice/green_side_6.jpg"));
    }

    // The same seed gives the same draws; pinned so a change of generator or
    // of the bounded draw shows up.
    void seededDrawsAreExact() {
        RandomGenerator random;
        random.seed(20071218);
        QList<int> faces;
        // A draw of 6 gives 0 to 5, and adding 1 makes it a face: the first draws 0, 2 and 3
        // become faces 1, 3 and 4.
        for (int i = 0; i < 12; ++i)
            faces.append(int(random.draw(6)) + 1);
        QCOMPARE(faces, (QList<int>{1, 3, 4, 3, 5, 1, 1, 2, 6, 6, 6, 5}));
    }

    // A chi-squared test of the draws for each bound. The seed is fixed, so the result is the same
    // at every run and cannot fail by chance now and then.
    void boundedDrawsAreUniform() {
        RandomGenerator random;
        random.seed(1);
        for (std::uint32_t bound : {1u, 2u, 3u, 4u, 6u}) {
            std::vector<int> counts(bound, 0);
            // Divisible by each of the bounds, so the expected count is a whole number, such as
            // 10000 for a bound of 6.
            const int n = 60000;
            for (int i = 0; i < n; ++i) {
                const std::uint32_t v = random.draw(bound);
                // QVERIFY leaves the test on failure, so a draw out of range is reported before it
                // can index past the end of counts.
                QVERIFY(v < bound);
                ++counts[v];
            }
            // Each count adds its squared deviation over the expected count. With a bound of 6, a
            // face drawn 10100 times instead of 10000 adds 100 * 100 / 10000 = 1. A bound of 1
            // gives 0, as its single count is exactly 60000.
            double chi2 = 0;
            for (int c : counts)
                chi2 += (c - double(n) / bound) * (c - double(n) / bound) / (double(n) / bound);
            QVERIFY2(chi2 < 25.0, qPrintable(QString("bound %1 chi2 %2").arg(bound).arg(chi2)));
        }
    }

    // Each row names the stage at which the file fails. A row with a loadError has an empty
    // paintError, because the widget then goes on showing its earlier picture, which paints
    // without error.
    void loadFailures_data() {
        QTest::addColumn<QString>("file"); // under dice/, replaced as `setup` says
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("loadError"); // %1 = full path
        QTest::addColumn<QString>("paintError");
        QTest::addColumn<bool>("paints");
        QTest::newRow("missing file") << "red_side_3.jpg"
                                      << "remove"
                                      << "Cannot open file \"%1\". No such file or directory"
                                      << "" << false;
        QTest::newRow("missing folder") << "red_side_3.jpg"
                                        << "no folder"
                                        << "Cannot open file \"%1\". No such file or directory"
                                        << "" << false;
        QTest::newRow("directory in its place") << "red_side_3.jpg"
                                                << "directory"
                                                << "Cannot open file \"%1\". Is a directory"
                                                << "" << false;
        QTest::newRow("not a JPEG") << "red_side_3.jpg"
                                    << "text"
                                    << "JPEG error #53"
                                    << "" << false;
        QTest::newRow("start and end markers only") << "red_side_3.jpg"
                                                    << "soi eoi"
                                                    << "JPEG error #51"
                                                    << "" << false;
        // Empty bytes pass the load, and the error comes only once the decoder runs for painting.
        QTest::newRow("empty file fails when painted") << "red_side_3.jpg"
                                                       << "empty"
                                                       << ""
                                                       << "JPEG error #42" << false;
        // libjpeg treats data that ends early as a warning and fills in the rest, so this file
        // counts as painted.
        QTest::newRow("cut off in its data shows partly") << "red_side_3.jpg"
                                                          << "cut"
                                                          << ""
                                                          << "" << true;
    }
    void loadFailures() {
        QFETCH(QString, file);
        QFETCH(QString, setup);
        QFETCH(QString, loadError);
        QFETCH(QString, paintError);
        QFETCH(bool, paints);

        FaceFolder folder;
        const QString relative = "dice/" + file;
        // Serves twice: as the good picture shown before the bad load, and as the source of the
        // cut-off file.
        writeNoisyJpeg(folder.path("big.jpg"), QSize(200, 200));
        if (setup == "remove")
            folder.remove(relative);
        else if (setup == "no folder")
            QDir(folder.path("dice")).removeRecursively();
        else if (setup == "directory") {
            folder.remove(relative);
            QDir().mkpath(folder.path(relative));
        } else if (setup == "text")
            folder.write(relative, "not a picture at all\n");
        else if (setup == "soi eoi")
            folder.write(relative, QByteArray::fromHex("ffd8ffd9"));
        else if (setup == "empty")
            folder.write(relative, {});
        else if (setup == "cut") {
            // Keep the header and half of the image data.
            const QByteArray whole = fileBytes(folder.path("big.jpg"));
            // The bytes ff da start the scan, so everything before them is header. With the scan
            // at 600 in a file of 10600 bytes, the cut keeps 600 + 5000 = 5600.
            const qsizetype scan = whole.indexOf(QByteArray::fromHex("ffda"));
            QVERIFY(scan > 0);
            folder.write(relative, whole.left(scan + (whole.size() - scan) / 2));
        }

        StretchImage die;
        die.resize(48, 48);
        // A good picture comes first, so that a failed load has something to leave in place.
        die.loadFile(folder.path("big.jpg"));
        die.show();
        QVERIFY(QTest::qWaitForWindowExposed(&die));
        repaintNow(&die);
        const QString before = die.pictureSource();

        QString caught;
        try {
            die.loadFile(relative);
        } catch (const PlatformError &e) {
            caught = e.message();
        }
        // Where no load error is expected the pattern is empty, the replacement changes nothing,
        // and caught must be empty too.
        QCOMPARE(caught, QString(loadError).replace("%1", fullPath(relative)));
        // A load that throws must leave the source as it was. A load that succeeds switches the
        // source at once, even if painting the new picture will fail.
        QCOMPARE(die.pictureSource(), loadError.isEmpty() ? relative : before);

        caught.clear();
        try {
            repaintNow(&die);
        } catch (const PlatformError &e) {
            caught = e.message();
        }
        QCOMPARE(caught, paintError);
        if (!paintError.isEmpty()) {
            // The failed picture draws nothing new and reports no more.
            QVERIFY(die.paintedSource() != relative);
            // Outside any try block on purpose: a second report of the same painting error would
            // escape and fail the test.
            repaintNow(&die);
        }
        // After a load error the painted source is still big.jpg, so the comparison is false, as
        // it is after a painting error.
        QCOMPARE(die.paintedSource() == relative, paints);
    }

    // A picture painted as it is decoded, as a card is, fails as a face does:
    // with libjpeg's code, leaving the picture unpainted.
    void cardPaintingFailsWithTheDecodersCode() {
        StretchImage card;
        card.resize(90, 120);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Making a picture from no bytes does not throw; the error waits for the repaint below.
        card.setPicture(JpegPicture::fromData({}), QStringLiteral("empty card"));
        QString caught;
        try {
            repaintNow(&card);
        } catch (const PlatformError &e) {
            caught = e.message();
        }
        QCOMPARE(caught, QStringLiteral("JPEG error #42"));
        // Nothing was painted on this widget before, so the painted source stays empty.
        QCOMPARE(card.paintedSource(), QString());
    }

    // Every load reads the file anew: a face replaced on disk shows from its next load.
    void replacedFileShowsAtNextLoad() {
        FaceFolder folder;
        StretchImage die;
        die.resize(48, 48);
        die.show();
        QVERIFY(QTest::qWaitForWindowExposed(&die));
        die.loadFile("dice/blue_side_2.jpg");
        repaintNow(&die);
        QVERIFY(closeTo(die.grab().toImage().pixelColor(24, 24), testFaceColour("blue", 2)));
        // Same path, new content: a picture remembered by its path alone would still show the old
        // blue face below.
        writeJpeg(folder.path("dice/blue_side_2.jpg"), QSize(16, 16), QColor(250, 250, 250));
        die.loadFile("dice/blue_side_2.jpg");
        repaintNow(&die);
        QVERIFY(closeTo(die.grab().toImage().pixelColor(24, 24), QColor(250, 250, 250)));
    }

    // A face file loaded again after a good load shows exactly what it would
    // show if nothing had been decoded before, at every load: its new picture,
    // its partial picture, or the same error each time.
    void aFaceSeenBeforeShowsItsBytesOfNow_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the same bytes again") << "none";
        QTest::newRow("replaced by bytes of the same length and time") << "same length";
        QTest::newRow("replaced by another picture") << "other";
        QTest::newRow("cut off in its data") << "cut in data";
        QTest::newRow("cut off in its header") << "cut in header";
        QTest::newRow("cut off to nothing") << "empty";
        QTest::newRow("not a picture any more") << "text";
    }
    void aFaceSeenBeforeShowsItsBytesOfNow() {
        QFETCH(QString, change);
        FaceFolder folder;
        const QString relative = "dice/green_side_4.jpg";
        const QString path = folder.path(relative);
        writeNoisyJpeg(path, QSize(200, 200));
        const QByteArray good = fileBytes(path);
        // Taken before the file is rewritten, so that the row with equal length can put the old
        // time back.
        const QDateTime modified = QFileInfo(path).lastModified();
        const qsizetype scan = good.indexOf(QByteArray::fromHex("ffda"));
        QVERIFY(scan > 0);

        StretchImage die;
        die.resize(48, 48);
        die.show();
        QVERIFY(QTest::qWaitForWindowExposed(&die));
        // This first good load and repaint give the widget a decoded picture of the old bytes.
        // Without them the later loads could not show whether an old result is wrongly reused.
        die.loadFile(relative);
        repaintNow(&die);
        QCOMPARE(die.paintedSource(), relative);

        QByteArray now = good;
        if (change == "same length") {
            // A coarser first quantization table: every block's colours shift.
            const qsizetype table = good.indexOf(QByteArray::fromHex("ffdb"));
            QVERIFY(table > 0);
            // After the two marker bytes come two of length and one of table number, so offset 5
            // is the first table entry, which scales each block's average colour. It is multiplied
            // by 4 and capped at 255: 3 becomes 12, and 100 becomes 255. The file's length does
            // not change.
            now[table + 5] = char(std::min(255, 4 * uchar(now[table + 5])));
        } else if (change == "other")
            writeGradientJpeg(folder.path("other.jpg"), QSize(64, 64)),
                now = fileBytes(folder.path("other.jpg"));
        else if (change == "cut in data")
            now = good.left(scan + (good.size() - scan) / 2);
        else if (change == "cut in header")
            now = good.left(scan / 2);
        else if (change == "empty")
            now.clear();
        else if (change == "text")
            now = "not a picture at all\n";
        folder.write(relative, now);
        // With length and modification time both equal to the old file's, only the content can
        // reveal the change.
        if (change == "same length") {
            QCOMPARE(now.size(), good.size());
            QFile file(path);
            // ReadWrite does not truncate the file, and setFileTime needs it open.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        const Outcome expected = uncachedOutcome(now);
        // Makes sure the changed bytes really look different. If both pictures had the same
        // pixels, a widget showing the old one would pass unnoticed.
        if (change != "none" && expected.loadError.isEmpty() && expected.paintError.isEmpty())
            QVERIFY(expected.pixels != uncachedOutcome(good).pixels);

        // Three loads, because the first may fill a cache that the later ones read; an error must
        // come back each time as well.
        for (int load = 1; load <= 3; ++load) {
            const QString which = QStringLiteral("load %1").arg(load);
            Outcome seen;
            try {
                die.loadFile(relative);
                try {
                    repaintNow(&die);
                    // QImage's comparison also looks at the format, so the grabbed pixels are
                    // brought to RGB32 first.
                    seen.pixels = die.grab().toImage().convertToFormat(QImage::Format_RGB32);
                } catch (const PlatformError &e) {
                    seen.paintError = e.message();
                }
            } catch (const PlatformError &e) {
                seen.loadError = e.message();
            }
            QVERIFY2(seen.loadError == expected.loadError,
                     qPrintable(which + ": " + seen.loadError));
            QVERIFY2(seen.paintError == expected.paintError,
                     qPrintable(which + ": " + seen.paintError));
            // After an error both images are null, and two null images compare equal.
            QVERIFY2(seen.pixels == expected.pixels, qPrintable(which + ": other pixels"));
        }
    }

    // The cache holds a bounded number of pictures and lets the least recently
    // used one go first; a picture is found only by its exact bytes and size.
    void decodeCacheKeepsTheRecentlyUsed() {
        DecodeCache cache;
        const auto digestNumber = [](int i) { return digestOf(QByteArray::number(i)); };
        QImage picture(2, 2, QImage::Format_RGB32);
        for (int i = 0; i < 96; ++i) {
            // The red channel carries the entry's number, so a picture found under the wrong key
            // shows.
            picture.fill(QColor(i, 0, 0));
            cache.insert(digestNumber(i), QSize(48, 48), picture);
        }
        QCOMPARE(cache.size(), std::size_t(96));
        // Besides checking the first entry, this lookup counts as a use and moves 0 ahead of 1 to
        // 95 in recency. The next insert depends on that.
        QCOMPARE(QColor(cache.find(digestNumber(0), QSize(48, 48)).pixel(0, 0)), QColor(0, 0, 0));
        // The 97th picture goes beyond the 96 held, so one entry has to leave.
        cache.insert(digestNumber(1000), QSize(48, 48), picture);
        QCOMPARE(cache.size(), std::size_t(96));
        // 0 was used last of all but 1000: 1 went instead.
        QVERIFY(!cache.find(digestNumber(0), QSize(48, 48)).isNull());
        QVERIFY(cache.find(digestNumber(1), QSize(48, 48)).isNull());
        QCOMPARE(QColor(cache.find(digestNumber(95), QSize(48, 48)).pixel(0, 0)), QColor(95, 0, 0));
        // The bytes are known but not at this size; a miss comes back as a null image.
        QVERIFY(cache.find(digestNumber(95), QSize(96, 96)).isNull());
        QVERIFY(cache.find(digestOf("95 "), QSize(48, 48)).isNull());
    }

    // Equal bytes give equal digests; one changed byte, or one byte more, another.
    void digestFollowsEveryByte() {
        FaceFolder folder(false);
        writeNoisyJpeg(folder.path("n.jpg"), QSize(200, 200));
        const QByteArray bytes = fileBytes(folder.path("n.jpg"));
        // The constructor copies the bytes into a buffer of its own, so equal digests must come
        // from the content and not from the address.
        QCOMPARE(digestOf(bytes), digestOf(QByteArray(bytes.constData(), bytes.size())));
        for (qsizetype at : {qsizetype(0), bytes.size() / 2, bytes.size() - 1}) {
            QByteArray changed = bytes;
            // Flips the lowest bit, the smallest change a byte can have, at the first, the middle
            // and the last position.
            changed[at] = char(changed[at] ^ 1);
            QVERIFY2(!(digestOf(changed) == digestOf(bytes)), qPrintable(QString::number(at)));
        }
        // An added zero byte must count too, so a digest that merely pads its input with zeros
        // would fail here.
        QVERIFY(!(digestOf(bytes + '\0') == digestOf(bytes)));
    }

    // Decoding at the painted size: the result is the target size whatever the
    // picture's size and proportions.
    void decodesAtThePaintedSize_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("target");
        QTest::newRow("large to die") << QSize(1600, 1200) << QSize(48, 48);
        QTest::newRow("small to die") << QSize(16, 16) << QSize(48, 48);
        QTest::newRow("exact") << QSize(96, 96) << QSize(96, 96);
        QTest::newRow("stretched wide") << QSize(449, 525) << QSize(417, 545);
        QTest::newRow("odd sizes") << QSize(333, 77) << QSize(50, 31);
    }
    void decodesAtThePaintedSize() {
        QFETCH(QSize, picture);
        QFETCH(QSize, target);
        FaceFolder folder(false);
        writeJpeg(folder.path("p.jpg"), picture, QColor(200, 40, 40));
        const QImage image = JpegPicture::loadFile("p.jpg").decode(target);
        QCOMPARE(image.size(), target);
        // The picture has a single colour, so its middle keeps that colour however far the
        // proportions are stretched.
        const QColor centre = image.pixelColor(target.width() / 2, target.height() / 2);
        QVERIFY(qAbs(centre.red() - 200) < 8 && qAbs(centre.green() - 40) < 8);
    }

    // Every row and column in its place, whether libjpeg's rows are the
    // picture, are averaged, or are enlarged.
    void decodesWithEveryRowInPlace_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("target");
        QTest::newRow("rows as decoded") << QSize(512, 512) << QSize(512, 512);
        QTest::newRow("averaged, a card") << QSize(534, 730) << QSize(423, 529);
        QTest::newRow("averaged, wide and short") << QSize(4000, 300) << QSize(1200, 100);
        QTest::newRow("enlarged") << QSize(20, 20) << QSize(48, 48);
    }
    void decodesWithEveryRowInPlace() {
        QFETCH(QSize, picture);
        QFETCH(QSize, target);
        FaceFolder folder(false);
        writeGradientJpeg(folder.path("g.jpg"), picture);
        const QImage gathered = JpegPicture::loadFile("g.jpg").decode(target);
        QCOMPARE(gathered.size(), target);
        // Each output pixel shows the middle of the block of the picture it stands for.
        for (int y = 0; y < target.height(); y += 7) {
            for (int x = 0; x < target.width(); x += 13) {
                const QColor c = gathered.pixelColor(x, y);
                // Red grows down the picture and green across it, so a pixel's colour tells where
                // it came from. Row 49 of 100 should have a red of 255 * 49.5 / 100, cut to 126.
                // In the 48-pixel target one row is worth about 5.3, so a shift of two rows
                // exceeds the tolerance of 10.
                const int red = int(255 * (y + 0.5) / target.height());
                const int green = int(255 * (x + 0.5) / target.width());
                QVERIFY2(qAbs(c.red() - red) <= 10 && qAbs(c.green() - green) <= 10,
                         qPrintable(QStringLiteral("(%1, %2): %3, %4 against %5, %6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(c.red())
                                        .arg(c.green())
                                        .arg(red)
                                        .arg(green)));
            }
        }
    }

    // Adobe applications store CMYK inks inverted and mark their files; a file
    // without the mark holds the ink amounts themselves.
    void cmykInksByAdobeMarker_data() {
        QTest::addColumn<bool>("adobeMarker");
        QTest::addColumn<QColor>("colour");
        // Each channel is its byte times the black byte over 255: 40 * 200 / 255 gives 31, 80
        // gives 62 and 120 gives 94.
        QTest::newRow("marked: bytes are 255 minus the inks") << true << QColor(31, 62, 94);
        // The bytes are inverted first: (255 - 40) * (255 - 200) / 255 = 215 * 55 / 255 gives 46,
        // and likewise 175 gives 37 and 135 gives 29.
        QTest::newRow("unmarked: bytes are the inks") << false << QColor(46, 37, 29);
    }
    void cmykInksByAdobeMarker() {
        QFETCH(bool, adobeMarker);
        QFETCH(QColor, colour);
        FaceFolder folder(false);
        // Inverted, these are inks of 215, 175, 135 and 55 of black; plain, 40, 80, 120 and 200.
        const unsigned char bytes[4] = {40, 80, 120, 200};
        writeCmykJpeg(folder.path("c.jpg"), bytes, adobeMarker);
        const QImage image = JpegPicture::loadFile("c.jpg").decode(QSize(8, 8));
        QVERIFY2(closeTo(image.pixelColor(4, 4), colour),
                 qPrintable(image.pixelColor(4, 4).name()));
    }

    // One-pixel columns of red and blue keep their colours at full chroma
    // resolution; at halved chroma, as cameras write it, each pair of columns
    // shares one colour. Both kinds of test picture must be what they say, or
    // the tests built on them check less than they claim.
    void chromaResolutionReachesThePixels_data() {
        QTest::addColumn<bool>("fullChroma");
        QTest::addColumn<int>(
            "lowest"); // bounds of the largest channel difference from the columns
        QTest::addColumn<int>("highest");
        QTest::newRow("4:4:4 keeps one-pixel colour columns") << true << 0 << 8;
        // The lower bound proves that chroma really was halved. By the JPEG colour formulas,
        // sharing one colour between a red and a blue column lowers the blue column's 230 to about
        // 106, a difference of some 124.
        QTest::newRow("4:2:0 blends each pair of columns") << false << 64 << 255;
    }
    void chromaResolutionReachesThePixels() {
        QFETCH(bool, fullChroma);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        const QColor columns[2] = {QColor(230, 20, 20), QColor(20, 20, 230)};
        QImage written(16, 16, QImage::Format_RGB32);
        for (int y = 0; y < written.height(); ++y)
            for (int x = 0; x < written.width(); ++x)
                written.setPixelColor(x, y, columns[x % 2]);
        FaceFolder folder(false);
        // Quality 100 leaves chroma resolution as the one large source of loss. The callback fills
        // row y with three bytes per pixel, in the order red, green, blue.
        writeJpegRows(folder.path("c.jpg"), written.size(), 100,
                      fullChroma ? Chroma::Full : Chroma::Halved, [&](int y, unsigned char *row) {
                          for (int x = 0; x < written.width(); ++x, row += 3) {
                              const QColor c = written.pixelColor(x, y);
                              row[0] = static_cast<unsigned char>(c.red());
                              row[1] = static_cast<unsigned char>(c.green());
                              row[2] = static_cast<unsigned char>(c.blue());
                          }
                      });
        const int difference =
            largestDifference(JpegPicture::loadFile("c.jpg").decode(written.size()), written);
        QVERIFY2(difference >= lowest && difference <= highest,
                 qPrintable(QStringLiteral("largest difference %1").arg(difference)));
    }
};

// Supplies main and the application object that the widgets need.
QTEST_MAIN(TestFaces)
#include "tst_faces.moc"
