#include "JpegPicture.h"
#include "cards.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace artgen;

namespace {

// Relative luminance of an sRGB pixel, as the web's accessibility guidelines define it.
double luminance(QRgb pixel) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double contrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How a marker's letter stands out from the marker, read from the pixels inside the marker's
// rounded, lighter edge. The letter is what the pixels farthest from their median show, lighter or
// darker: the mean of the three farthest, so that no single pixel of compression noise decides.
// The marker is what the quarter of the pixels farthest the other way shows: a bold letter may
// cover half the marker, so the median can be the letter's edge.
struct Reading {
    double marker, letter;
    double ratio() const { return contrastRatio(marker, letter); }
};

Reading readMarker(const QImage &picture, const QRectF &marker) {
    const QRect inside = marker.adjusted(1.5, 1.5, -1.5, -1.5).toAlignedRect() & picture.rect();
    std::vector<double> levels;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            levels.push_back(luminance(picture.pixel(x, y)));
    if (levels.size() < 16)
        return {0, 0};
    std::sort(levels.begin(), levels.end());
    const std::size_t n = levels.size();
    const double median = levels[n / 2];
    const double darkest = (levels[0] + levels[1] + levels[2]) / 3;
    const double lightest = (levels[n - 1] + levels[n - 2] + levels[n - 3]) / 3;
    if (lightest - median >= median - darkest)
        return {levels[n / 4], lightest}; // a light letter on a dark marker
    return {levels[n - 1 - n / 4], darkest};
}

QString colour(DieColour colour) {
    const std::string_view name = colourName(colour);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QImage decoded(const QByteArray &jpeg) {
    const JpegPicture picture = JpegPicture::fromData(jpeg);
    return picture.decode(picture.size()).convertToFormat(QImage::Format_RGB32);
}

// The cards as committed, the pictures the program shows.
QImage committed(const CardSheet &sheet) {
    QFile file(QStringLiteral(KRAVIX_CARDS_DIR "/") + sheet.fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return decoded(file.readAll());
}

// The cards as the art tool draws them now, encoded as it would commit them.
QImage drawnAfresh(const CardSheet &sheet) {
    const std::vector<std::uint8_t> bytes = encodeSheet(sheet);
    return decoded(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

} // namespace

// The letters Y, R, B and G on the cards' dice markers are what players who cannot tell the
// colours apart read. Each must stand out from its marker by 4.5:1 at least, the contrast asked
// of normal text. Fonts differ between systems, so the pictures are judged by their contrast,
// not compared byte for byte.
class TestCardMarkers : public QObject {
    Q_OBJECT
private slots:
    void lettersStandOut_data() {
        QTest::addColumn<bool>("monsters");
        QTest::addColumn<bool>("afresh");
        QTest::newRow("monsters, committed") << true << false;
        QTest::newRow("weapons, committed") << false << false;
        QTest::newRow("monsters, drawn afresh") << true << true;
        QTest::newRow("weapons, drawn afresh") << false << true;
    }
    void lettersStandOut() {
        QFETCH(bool, monsters);
        QFETCH(bool, afresh);
        const CardSheet &sheet = monsters ? monsterSheet() : weaponSheet();
        const QImage picture = afresh ? drawnAfresh(sheet) : committed(sheet);
        QCOMPARE(picture.size(), sheet.pictureSize);
        QStringList faint;
        double weakest = 100;
        for (const CardLayout &card : sheet.cards) {
            const std::vector<DiceMarker> markers = diceMarkers(sheet, card);
            QCOMPARE(markers.size(), card.dice.size());
            for (std::size_t i = 0; i < markers.size(); ++i) {
                const Reading reading = readMarker(picture, markers[i].rect);
                weakest = std::min(weakest, reading.ratio());
                if (reading.ratio() < 4.5)
                    faint.append(QStringLiteral("%1, %2 marker %3: %4:1")
                                     .arg(card.name, colour(markers[i].colour))
                                     .arg(i + 1)
                                     .arg(reading.ratio(), 0, 'f', 2));
            }
        }
        qInfo("weakest letter: %.2f:1", weakest);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestCardMarkers)
#include "tst_cardmarkers.moc"
