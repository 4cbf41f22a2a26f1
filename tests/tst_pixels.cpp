// What a decoded picture shows once brought to the painted size, from pictures
// made up here, and how CMYK inks become RGB.
#include "JpegPicture.h"
#include "TestSupport.h"

#include <QPainter>
#include <QTest>
#include <climits>
#include <cstring>

namespace {

// The colours of a picture in blocks: `columns` x `rows` blocks, filled row by row.
const QList<QColor> BlockColours{QColor(200, 30, 30),  QColor(30, 180, 40),  QColor(40, 40, 210),
                                 QColor(240, 230, 20), QColor(20, 200, 220), QColor(250, 250, 250),
                                 QColor(10, 10, 10),   QColor(160, 60, 200), QColor(120, 120, 120)};

// The picture painted at `target` band by band, as a card is, over magenta;
// the painting needs the rows above `rowsNeeded`.
QImage paintedInBands(const JpegPicture &picture, QSize target, int rowsNeeded = INT_MAX) {
    QImage painted(target, QImage::Format_RGB32);
    painted.fill(Qt::magenta);
    QPainter painter(&painted);
    picture.paint(painter, target, rowsNeeded);
    return painted;
}

// Writes a picture of `size` split evenly into blocks of BlockColours, at full
// quality and chroma resolution: the picture read back.
JpegPicture blocksPicture(QSize size, int columns, int rows) {
    FaceFolder folder(false);
    writeJpegRows(folder.path("b.jpg"), size, 100, Chroma::Full, [&](int y, unsigned char *row) {
        for (int x = 0; x < size.width(); ++x, row += 3) {
            const QColor c =
                BlockColours[y * rows / size.height() * columns + x * columns / size.width()];
            row[0] = static_cast<unsigned char>(c.red());
            row[1] = static_cast<unsigned char>(c.green());
            row[2] = static_cast<unsigned char>(c.blue());
        }
    });
    return JpegPicture::loadFile("b.jpg");
}

} // namespace

class TestPixels : public QObject {
    Q_OBJECT
private slots:
    // A picture of coloured blocks, shrunk, grown or stretched to the painted
    // size, decoded whole as a die is or painted in bands as a card is, shows
    // each block's colour over the middle of the area it covers there.
    void blocksKeepTheirPlaceAndColour_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("target");

        QTest::newRow("shrunk to a die") << QSize(96, 96) << 2 << 2 << QSize(48, 48);
        QTest::newRow("grown to a die") << QSize(16, 16) << 2 << 2 << QSize(48, 48);
        QTest::newRow("a 12-megapixel photo's shape to a die")
            << QSize(400, 300) << 3 << 3 << QSize(48, 48);
        QTest::newRow("monster card onto its button")
            << QSize(534, 730) << 3 << 3 << QSize(423, 529);
        QTest::newRow("weapon card onto its button")
            << QSize(449, 525) << 3 << 3 << QSize(417, 545);
        QTest::newRow("monster card at twice the pixels")
            << QSize(534, 730) << 3 << 3 << QSize(846, 1058);
        QTest::newRow("wider, shorter") << QSize(24, 80) << 2 << 2 << QSize(58, 14);
        QTest::newRow("narrower, taller") << QSize(90, 30) << 3 << 1 << QSize(12, 60);
    }
    void blocksKeepTheirPlaceAndColour() {
        QFETCH(QSize, picture);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QSize, target);
        const JpegPicture blocks = blocksPicture(picture, columns, rows);
        for (const auto &[way, painted] : {std::pair{"decoded", blocks.decode(target)},
                                           std::pair{"in bands", paintedInBands(blocks, target)}}) {
            QCOMPARE(painted.size(), target);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column) {
                    const QColor expected = BlockColours[row * columns + column];
                    // The middle half of the block's area, away from the blended edges.
                    const int blockWidth = target.width() / columns;
                    const int blockHeight = target.height() / rows;
                    for (int y = row * blockHeight + blockHeight / 4;
                         y < (row + 1) * blockHeight - blockHeight / 4; ++y)
                        for (int x = column * blockWidth + blockWidth / 4;
                             x < (column + 1) * blockWidth - blockWidth / 4; ++x) {
                            const QRgb got = painted.pixel(x, y);
                            QVERIFY2(qAbs(qRed(got) - expected.red()) <= 6 &&
                                         qAbs(qGreen(got) - expected.green()) <= 6 &&
                                         qAbs(qBlue(got) - expected.blue()) <= 6 &&
                                         qAlpha(got) == 255,
                                     qPrintable(QStringLiteral("%1 %2 at %3,%4, expected %5")
                                                    .arg(way)
                                                    .arg(QColor(got).name())
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(expected.name())));
                        }
                }
        }
    }

    // Painting in bands paints what painting the whole decoded picture at once
    // with the same filter paints: no row is left out or painted twice where two
    // bands meet, and no row there loses the blend with its neighbour, which
    // one-pixel stripes of dark and light would show.
    void bandsJoinWithoutSeams_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("target");
        QTest::newRow("monster card onto its button") << QSize(534, 730) << QSize(423, 529);
        QTest::newRow("weapon card onto its button") << QSize(449, 525) << QSize(417, 545);
        QTest::newRow("monster card at twice the pixels") << QSize(534, 730) << QSize(846, 1058);
        QTest::newRow("one band and a row") << QSize(40, PaintBandRows + 1) << QSize(40, 50);
    }
    void bandsJoinWithoutSeams() {
        QFETCH(QSize, picture);
        QFETCH(QSize, target);
        FaceFolder folder(false);
        writeJpegRows(folder.path("r.jpg"), picture, 100, Chroma::Full,
                      [&](int y, unsigned char *row) {
                          std::memset(row, y % 2 ? 220 : 20, std::size_t(picture.width()) * 3);
                      });
        const JpegPicture stripes = JpegPicture::loadFile("r.jpg");
        QImage whole(target, QImage::Format_RGB32);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), target), stripes.decode(picture));
        painter.end();
        const int difference = largestDifference(paintedInBands(stripes, target), whole);
        QVERIFY2(difference >= 0 && difference <= 1, qPrintable(QString::number(difference)));
    }

    // A repaint of a card's top rows (a button's frame there) paints those rows
    // as a whole painting does and stops decoding below them: the bottom of the
    // card is left as it was.
    void paintingTheTopRowsStopsBelowThem() {
        const JpegPicture blocks = blocksPicture(QSize(534, 730), 3, 3);
        const QSize target(423, 529);
        const QImage whole = paintedInBands(blocks, target);
        const QImage top = paintedInBands(blocks, target, 135);
        QCOMPARE(largestDifference(top.copy(0, 0, 423, 135), whole.copy(0, 0, 423, 135)), 0);
        for (int y = 400; y < 529; y += 64)
            QCOMPARE(top.pixelColor(200, y), QColor(Qt::magenta));
    }

    // A repaint under a card button's rectangle paints there exactly what a whole
    // painting does, and nothing outside the painter's clip: the filter's steps
    // along a row must not depend on where the clip starts it.
    void paintingUnderAClipMatchesTheWholePainting_data() {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRect>("clip");
        QTest::newRow("monster card, a bottom-row button")
            << QSize(423, 529) << QRect(58, 397, 91, 120);
        QTest::newRow("weapon card, a bottom-row button")
            << QSize(417, 545) << QRect(11, 367, 85, 164);
        QTest::newRow("monster card at twice the pixels, a bottom-row button")
            << QSize(846, 1058) << QRect(116, 794, 182, 240);
        QTest::newRow("one pixel column") << QSize(423, 529) << QRect(211, 0, 1, 529);
    }
    void paintingUnderAClipMatchesTheWholePainting() {
        QFETCH(QSize, target);
        QFETCH(QRect, clip);
        FaceFolder folder(false);
        // Noise: neighbouring pixels far apart, so any change in the filter's
        // weights shows.
        writeNoisyJpeg(folder.path("n.jpg"), QSize(534, 730));
        const JpegPicture noise = JpegPicture::loadFile("n.jpg");
        const QImage whole = paintedInBands(noise, target);
        QImage clipped(target, QImage::Format_RGB32);
        clipped.fill(Qt::magenta);
        QPainter painter(&clipped);
        painter.setClipRect(clip);
        noise.paint(painter, target, clip.bottom() + 1);
        painter.end();
        QCOMPARE(largestDifference(clipped.copy(clip), whole.copy(clip)), 0);
        QImage outside = clipped;
        QPainter(&outside).fillRect(clip, Qt::magenta);
        QImage untouched(target, QImage::Format_RGB32);
        untouched.fill(Qt::magenta);
        QCOMPARE(largestDifference(outside, untouched), 0);
    }

    // Shrinking takes the mean of what falls on each pixel: one-pixel stripes of
    // dark and light become the grey between them, nowhere a stripe's own colour.
    void shrinkingAveragesStripes() {
        FaceFolder folder(false);
        writeJpegRows(folder.path("s.jpg"), QSize(90, 90), 100, Chroma::Full,
                      [](int, unsigned char *row) {
                          for (int x = 0; x < 90 * 3; ++x)
                              row[x] = static_cast<unsigned char>(x / 3 % 2 ? 200 : 0);
                      });
        const QImage painted = JpegPicture::loadFile("s.jpg").decode(QSize(48, 48));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                QVERIFY2(qAbs(qGray(painted.pixel(x, y)) - 100) <= 20,
                         qPrintable(QStringLiteral("%1 at %2,%3")
                                        .arg(qGray(painted.pixel(x, y)))
                                        .arg(x)
                                        .arg(y)));
    }

    // C, M, Y, K bytes to red, green and blue: each colour is what its ink and
    // the black ink leave of 255, rounded down.
    void cmykToRgb_data() {
        QTest::addColumn<int>("inks"); // CmykInks
        QTest::addColumn<QList<int>>("cmyk");
        QTest::addColumn<QColor>("rgb");

        const int plain = int(CmykInks::Plain), inverted = int(CmykInks::Inverted);
        QTest::newRow("plain: no ink is white")
            << plain << QList<int>{0, 0, 0, 0} << QColor(255, 255, 255);
        QTest::newRow("plain: full cyan")
            << plain << QList<int>{255, 0, 0, 0} << QColor(0, 255, 255);
        QTest::newRow("plain: full magenta")
            << plain << QList<int>{0, 255, 0, 0} << QColor(255, 0, 255);
        QTest::newRow("plain: full yellow")
            << plain << QList<int>{0, 0, 255, 0} << QColor(255, 255, 0);
        QTest::newRow("plain: full black") << plain << QList<int>{0, 0, 0, 255} << QColor(0, 0, 0);
        QTest::newRow("plain: mixed")
            << plain << QList<int>{55, 155, 205, 127} << QColor(100, 50, 25);
        QTest::newRow("inverted: no ink is white")
            << inverted << QList<int>{255, 255, 255, 255} << QColor(255, 255, 255);
        QTest::newRow("inverted: full cyan")
            << inverted << QList<int>{0, 255, 255, 255} << QColor(0, 255, 255);
        QTest::newRow("inverted: full black")
            << inverted << QList<int>{255, 255, 255, 0} << QColor(0, 0, 0);
        QTest::newRow("inverted: mixed")
            << inverted << QList<int>{200, 100, 50, 128} << QColor(100, 50, 25);
        QTest::newRow("inverted: half black on no ink")
            << inverted << QList<int>{255, 255, 255, 128} << QColor(128, 128, 128);
    }
    void cmykToRgb() {
        QFETCH(int, inks);
        QFETCH(QList<int>, cmyk);
        QFETCH(QColor, rgb);

        // Three pixels: the case between two others that must not change it.
        QRgb row[3];
        auto *bytes = reinterpret_cast<unsigned char *>(row);
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < 4; ++i)
                bytes[p * 4 + i] = static_cast<unsigned char>(p == 1 ? cmyk[i] : 0);
        cmykToRgb32(row, 3, CmykInks(inks));
        QCOMPARE(QColor(row[1]), rgb);
        QCOMPARE(qAlpha(row[1]), 255);
        const QColor zeros =
            CmykInks(inks) == CmykInks::Plain ? QColor(255, 255, 255) : QColor(0, 0, 0);
        QCOMPARE(QColor(row[0]), zeros);
        QCOMPARE(QColor(row[2]), zeros);
    }
};

QTEST_APPLESS_MAIN(TestPixels)
#include "tst_pixels.moc"
