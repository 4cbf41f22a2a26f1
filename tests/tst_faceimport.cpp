#include "FaceImport.h"
#include "HostileFiles.h"
#include "JpegPicture.h"
#include "PictureFiles.h"
#include "PlatformError.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

// Faces made from pictures a player brings: what is accepted comes out as a
// 256 x 256 baseline JPEG that the program's own loader reads, right side up;
// what is refused is named with its reason.
namespace {

constexpr QRgb Red = 0xffff0000, Green = 0xff00ff00, Blue = 0xff0000ff, White = 0xffffffff,
               Yellow = 0xffffff00;

// The four quadrants of a face, probed at their middles: top left, top right,
// bottom left, bottom right.
struct Quadrants {
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

bool near(QRgb a, QRgb b) {
    constexpr int tolerance = 24; // JPEG at quality 90, away from edges
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString hex(QRgb colour) {
    return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

// A picture whose centre square has `marker` in its top-left quarter and `rest`
// elsewhere; outside the centre square everything is `outside`.
QImage centreMarked(QSize size, QRgb marker, QRgb rest, QRgb outside) {
    const int side = qMin(size.width(), size.height());
    const QRect square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    QImage image = markedPicture(size, square, QColor::fromRgba(rest), QColor::fromRgba(outside));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(square.topLeft(), square.size() / 2), QColor::fromRgba(marker));
    return image;
}

// A picture of 60 x 180 whose top third is green, whose bottom third is yellow,
// and whose middle third, its centre square, is red in its top-left quarter and
// blue elsewhere.
QImage tallPicture() {
    QImage image = centreMarked(QSize(60, 180), Red, Blue, Green);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 120, 60, 60), QColor::fromRgba(Yellow));
    return image;
}

// Compares the middles of the face's four quadrants with `expected`.
void compareQuadrants(const QImage &pixels, const Quadrants &expected) {
    const QList<std::pair<QPoint, QRgb>> probes{{{64, 64}, expected.topLeft},
                                                {{192, 64}, expected.topRight},
                                                {{64, 192}, expected.bottomLeft},
                                                {{192, 192}, expected.bottomRight}};
    for (const auto &[point, colour] : probes)
        QVERIFY2(near(pixels.pixel(point), colour),
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(hex(pixels.pixel(point)), hex(colour))));
}

} // namespace

Q_DECLARE_METATYPE(Placed)

class TestFaceImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString put(const QString &name, const QByteArray &bytes) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }

private slots:
    void accepted_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Quadrants>("expected");
        const QImage marked = centreMarked(QSize(240, 240), Red, Blue, Blue);
        // Transparent but for the centre square's top-left quarter; the bands
        // left and right of the centre square are cropped away.
        QImage transparent = centreMarked(QSize(400, 200), Red, 0x00000000, Blue);
        QTest::newRow("PNG with transparency, flattened onto white")
            << encodedPicture(transparent, "png") << "clear.png"
            << Quadrants{Red, White, White, White};
        QTest::newRow("PNG half transparent over white")
            << encodedPicture(markedPicture(QSize(64, 64), QRect(), {}, QColor(0, 0, 0, 128)),
                              "png")
            << "shade.png" << Quadrants{0xff7f7f7f, 0xff7f7f7f, 0xff7f7f7f, 0xff7f7f7f};
        QTest::newRow("JPEG whose EXIF turns it 90 degrees clockwise")
            << jpegWithOrientation(centreMarked(QSize(240, 240), Red, Green, Green), 6)
            << "phone.jpg" << Quadrants{Green, Red, Green, Green};
        QTest::newRow("JPEG photo, large, decoded small")
            << jpegWithOrientation(centreMarked(QSize(3000, 2000), Red, Blue, Green), 1)
            << "photo.jpg" << Quadrants{Red, Blue, Blue, Blue};
        QTest::newRow("WebP") << encodedPicture(marked, "webp") << "face.webp"
                              << Quadrants{Red, Blue, Blue, Blue};
        QTest::newRow("BMP") << encodedPicture(marked, "bmp") << "face.bmp"
                             << Quadrants{Red, Blue, Blue, Blue};
        QTest::newRow("TIFF") << encodedPicture(marked, "tiff") << "face.tif"
                              << Quadrants{Red, Blue, Blue, Blue};
        QTest::newRow("picture of 3 x 1: its middle pixel")
            << encodedPicture(markedPicture(QSize(3, 1), QRect(1, 0, 1, 1), Green, Red), "png")
            << "strip.png" << Quadrants{Green, Green, Green, Green};
        QTest::newRow("animated GIF: its first frame")
            << twoFrameGif(Qt::red, Qt::blue) << "blink.gif" << Quadrants{Red, Red, Red, Red};
        QTest::newRow("PNG named .jpg: read by its content")
            << encodedPicture(marked, "png") << "face.jpg" << Quadrants{Red, Blue, Blue, Blue};
    }
    void accepted() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(Quadrants, expected);
        const QByteArray face = faceFromPicture(put(name, bytes));

        const JpegFrame frame = jpegFrame(face);
        QCOMPARE(frame.marker, 0xc0); // baseline
        QCOMPARE(frame.precision, 8);
        const JpegPicture picture = JpegPicture::fromData(face);
        QCOMPARE(picture.size(), QSize(256, 256));
        compareQuadrants(picture.decode(QSize(256, 256)), expected);
    }

    // A tall picture gives the middle third of its height, neither its top nor
    // its bottom: a plain PNG, and phone photos stored wide whose EXIF turns
    // them upright. Each photo is stored turned back against its tag, as the
    // camera wrote it.
    void tallPictureGivesItsCentre_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        const QImage tall = tallPicture();
        QTest::newRow("PNG of 60 x 180") << encodedPicture(tall, "png") << "tall.png";
        QTest::newRow("JPEG of 180 x 60 whose EXIF turns it clockwise")
            << jpegWithOrientation(tall.transformed(QTransform().rotate(-90)), 6) << "phone6.jpg";
        QTest::newRow("JPEG of 180 x 60 whose EXIF turns it anticlockwise")
            << jpegWithOrientation(tall.transformed(QTransform().rotate(90)), 8) << "phone8.jpg";
    }
    void tallPictureGivesItsCentre() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const JpegPicture picture = JpegPicture::fromData(faceFromPicture(put(name, bytes)));
        QCOMPARE(picture.size(), QSize(256, 256));
        compareQuadrants(picture.decode(QSize(256, 256)), Quadrants{Red, Blue, Blue, Blue});
    }

    void refused_data() {
        QTest::addColumn<Placed>("placed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString prefix = QStringLiteral("Cannot use \"%1\" as a face: ");
        QTest::newRow("not a picture")
            << Placed::Bytes << QByteArray("a shopping list, not a picture") << "notes.png"
            << prefix.arg("notes.png") + "it is not a picture this program can read.";
        QTest::newRow("empty file")
            << Placed::Bytes << QByteArray() << "empty.png"
            << prefix.arg("empty.png") + "it is not a picture this program can read.";
        QTest::newRow("PNG header claiming 20000 x 20000")
            << Placed::Bytes << pngClaiming(20000, 20000) << "huge.png"
            << prefix.arg("huge.png") + "it has 20000 × 20000 pixels, more than 100 megapixels.";
        QTest::newRow("PNG header claiming 10001 x 10000")
            << Placed::Bytes << pngClaiming(10001, 10000) << "over.png"
            << prefix.arg("over.png") + "it has 10001 × 10000 pixels, more than 100 megapixels.";
        QByteArray noisy = encodedPicture(
            markedPicture(QSize(200, 200), QRect(0, 0, 100, 200), Qt::darkCyan, Qt::yellow), "png");
        noisy.truncate(noisy.size() / 2);
        QTest::newRow("cut-off PNG") << Placed::Bytes << noisy << "cut.png"
                                     << prefix.arg("cut.png") + "the picture is damaged";
        QTest::newRow("missing file") << Placed::Missing << QByteArray() << "gone.png"
                                      << prefix.arg("gone.png") + "there is no such file.";
        QTest::newRow("named pipe") << Placed::NamedPipe << QByteArray() << "pipe.png"
                                    << prefix.arg("pipe.png") + "it is not a regular file.";
        QTest::newRow("folder") << Placed::Directory << QByteArray() << "folder.png"
                                << prefix.arg("folder.png") + "it is not a regular file.";
    }
    void refused() {
        QFETCH(Placed, placed);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(name);
        if (placed == Placed::Bytes)
            put(name, bytes);
        else if (placed != Placed::Missing && !placeSpecial(placed, path))
            QSKIP("this system cannot make one");
        try {
            faceFromPicture(path);
            QFAIL("the picture was accepted");
        } catch (const PlatformError &error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }

    // Larger than 128 MiB: refused from its size, before it is read (the file
    // is sparse, so it costs no disk).
    void fileOver128MiB() {
        const QString path =
            put("big.png", encodedPicture(QImage(8, 8, QImage::Format_RGB32), "png"));
        QFile file(path);
        QVERIFY(file.resize((128LL << 20) + 1));
        try {
            faceFromPicture(path);
            QFAIL("the picture was accepted");
        } catch (const PlatformError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral(
                         "Cannot use \"big.png\" as a face: the file is larger than 128 MiB."));
        }
        // Exactly 128 MiB is not too large: it is read and found to be a PNG
        // with trailing bytes.
        QVERIFY(file.resize(128LL << 20));
        QCOMPARE(JpegPicture::fromData(faceFromPicture(path)).size(), QSize(256, 256));
    }
};

QTEST_MAIN(TestFaceImport)
#include "tst_faceimport.moc"
