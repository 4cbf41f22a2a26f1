// Drawing at a device pixel ratio above 1: the dice and the card pictures are decoded at the
// size they cover in device pixels, while every control keeps its logical geometry.
//
// CTest runs this suite twice, with QT_SCALE_FACTOR=1 and QT_SCALE_FACTOR=2 (see
// desktop.cmake); the ratio the window really gets is checked against that variable first, so
// a scale factor that did not take effect fails instead of testing ratio 1 twice.

#include "Game.h"
#include "TestSupport.h"

#include "JpegPicture.h"
#include "StretchImage.h"
#include "Unit1.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

constexpr int DieSize = 48;        // a die in the dice row, logical pixels
constexpr int StripeFaceSize = 96; // the test face, pixels: one stripe per pixel column
constexpr int LightStripe = 250;   // grey level of the even columns
constexpr int DarkStripe = 5;      // grey level of the odd columns
constexpr int SameTolerance = 2;   // largest channel difference counted as the same pixel

// The ratio the harness asked for.
qreal requestedRatio() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// A baseline JPEG of one-pixel vertical stripes, full-resolution chroma, quality 100: as
// close to lossless as baseline JPEG gets, so each column keeps its own grey.
void writeStripeFace(const QString &path) {
    writeJpegRows(path, QSize(StripeFaceSize, StripeFaceSize), 100, Chroma::Full,
                  [](int, unsigned char *row) {
                      for (int x = 0; x < StripeFaceSize; ++x, row += 3)
                          row[0] = row[1] = row[2] =
                              static_cast<unsigned char>(x % 2 == 0 ? LightStripe : DarkStripe);
                  });
}

// How strongly neighbouring columns differ: the mean grey difference between column 2k and
// column 2k + 1. An enlargement to twice the size makes each such pair from one source
// column, so for it this stays near zero.
double pairContrast(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    int pairs = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x + 1 < grey.width(); x += 2, ++pairs)
            sum += std::abs(int(line[x]) - int(line[x + 1]));
    }
    return pairs ? sum / pairs : 0;
}

QImage pixelsOf(QWidget *widget) {
    return widget->grab().toImage();
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

    // A face folder whose yellow faces are all the striped test face, so the yellow die
    // shows it whatever face it starts on.
    std::unique_ptr<FaceFolder> m_folder;
    std::unique_ptr<BoxRecorder> m_boxes;
    RecordingSoundOutput m_sound;
    std::unique_ptr<Game> m_game;
    std::unique_ptr<TForm1> m_form;
    qreal m_ratio = 1;

private slots:
    void initTestCase() {
        m_folder = std::make_unique<FaceFolder>();
        for (int face = 1; face <= 6; ++face)
            writeStripeFace(m_folder->path(QStringLiteral("dice/yellow_side_%1.jpg").arg(face)));
        m_boxes = std::make_unique<BoxRecorder>();
        m_game = std::make_unique<Game>(m_sound);
        m_form = std::make_unique<TForm1>(*m_game);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_ratio = m_form->devicePixelRatioF();
    }

    void cleanupTestCase() {
        m_form.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    void windowHasTheRequestedRatio() {
        QCOMPARE(m_ratio, requestedRatio());
        QCOMPARE(child<StretchImage>(m_form, "YellowDie")->devicePixelRatioF(), requestedRatio());
    }

    void layoutKeepsItsLogicalGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("main window client area") << QString() << QRect(0, 0, 845, 633);
        QTest::newRow("yellow die") << QStringLiteral("YellowDie") << QRect(64, 16, 48, 48);
        QTest::newRow("second green die") << QStringLiteral("GreenDie2") << QRect(712, 16, 48, 48);
        QTest::newRow("monster card picture") << QStringLiteral("Image1") << QRect(2, 8, 423, 529);
        QTest::newRow("weapon card picture") << QStringLiteral("Image2") << QRect(432, 0, 417, 545);
        QTest::newRow("first monster card button")
            << QStringLiteral("ZombieThrow") << QRect(8, 16, 91, 119);
    }
    void layoutKeepsItsLogicalGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget *widget = name.isEmpty() ? m_form.get() : m_form->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        if (name.isEmpty())
            QCOMPARE(QRect(QPoint(0, 0), widget->size()), geometry);
        else
            QCOMPARE(widget->geometry(), geometry);
    }

    void dieIsDrawnFromPixelsDecodedAtDeviceSize() {
        const QImage grab = pixelsOf(child<StretchImage>(m_form, "YellowDie"));
        const QSize deviceSize = QSize(DieSize, DieSize) * m_ratio;
        QCOMPARE(grab.size(), deviceSize);
        const JpegPicture face =
            JpegPicture::loadFile(child<StretchImage>(m_form, "YellowDie")->pictureSource());
        QCOMPARE(face.size(), QSize(StripeFaceSize, StripeFaceSize));
        const int difference = largestDifference(grab, face.decode(deviceSize));
        QVERIFY2(difference >= 0 && difference <= SameTolerance,
                 qPrintable(QStringLiteral("grab differs from the %1-pixel decode by %2")
                                .arg(deviceSize.width())
                                .arg(difference)));
    }

    void ratioTwoShowsDetailAnEnlargementCannot() {
        if (m_ratio < 2)
            QSKIP("needs a device pixel ratio of 2 (QT_SCALE_FACTOR=2)");
        const QImage grab = pixelsOf(child<StretchImage>(m_form, "YellowDie"));
        QCOMPARE(grab.size(), QSize(2 * DieSize, 2 * DieSize));

        // What a die drawn from 48 decoded pixels would look like, both ways of enlarging.
        const QImage logical =
            JpegPicture::loadFile(child<StretchImage>(m_form, "YellowDie")->pictureSource())
                .decode(QSize(DieSize, DieSize));
        const QImage blocky =
            logical.scaled(grab.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage smooth =
            logical.scaled(grab.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        // The face's stripes are one source pixel wide: only 96 real pixels hold them.
        const double stripes = LightStripe - DarkStripe;
        QVERIFY2(pairContrast(grab) > 0.8 * stripes,
                 qPrintable(QStringLiteral("stripes in the grab: %1").arg(pairContrast(grab))));
        QVERIFY2(
            pairContrast(blocky) < 0.1 * stripes,
            qPrintable(
                QStringLiteral("stripes in the blocky enlargement: %1").arg(pairContrast(blocky))));
        QVERIFY2(
            pairContrast(smooth) < 0.1 * stripes,
            qPrintable(
                QStringLiteral("stripes in the smooth enlargement: %1").arg(pairContrast(smooth))));
        QVERIFY(largestDifference(grab, blocky) > stripes / 2);
        QVERIFY(largestDifference(grab, smooth) > stripes / 2);
    }

    void cardsArePaintedAtDeviceSize_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("monster cards") << QStringLiteral("Image1");
        QTest::newRow("weapon cards") << QStringLiteral("Image2");
    }
    void cardsArePaintedAtDeviceSize() {
        QFETCH(QString, name);
        auto *image = m_form->findChild<StretchImage *>(name);
        QVERIFY(image);
        const QImage grab = pixelsOf(image);
        const QSize deviceSize = image->size() * m_ratio;
        QCOMPARE(grab.size(), deviceSize);

        QFile resource(image->pictureSource());
        QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(image->pictureSource()));
        const JpegPicture card = JpegPicture::fromData(resource.readAll());
        QImage painted(deviceSize, QImage::Format_RGB32);
        QPainter painter(&painted);
        card.paint(painter, deviceSize);
        painter.end();
        const int difference = largestDifference(grab, painted);
        QVERIFY2(difference >= 0 && difference <= SameTolerance,
                 qPrintable(QStringLiteral("grab differs from the card painted at %1 x %2 by %3")
                                .arg(deviceSize.width())
                                .arg(deviceSize.height())
                                .arg(difference)));
    }

    void noErrorBox() { QCOMPARE(m_boxes->errors, QStringList()); }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
