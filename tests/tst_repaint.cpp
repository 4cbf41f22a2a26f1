// Repaints of part of a card: each card button's hover frame coming and going, a card's top,
// middle and bottom painted again, the attack area locked and unlocked around a throw. A card
// repainted in part decodes only down to the rows it repaints, so each case is read from the
// window's backing store, the pixels the repaints really left there, and compared with the
// window painted whole.
//
// CTest runs this suite at device pixel ratio 1 and 2 (QT_SCALE_FACTOR, see CMakeLists.txt).

#include "WindowFixture.h"

#include <QBackingStore>
#include <QPainter>
#include <QScreen>

Q_DECLARE_METATYPE(ExpectedThrow)

namespace {

constexpr int AttackAreaTop = 73;            // GroupBox2's top in the window
const QRect MonsterPicture(2, 8, 423, 529);  // Image1 in the attack area
const QRect WeaponPicture(432, 0, 417, 545); // Image2 in the attack area
const QRect StatusBar(1, 540, 843, 19);      // StatusBar1, over the weapon picture's foot
const QPoint AwayFromCards(428, 300);        // the black gap between the pictures
const QColor Garbage(255, 0, 255);           // what no painting leaves: magenta

qreal requestedRatio() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// The pixels the window's backing store holds, in device pixels: what the paintings so far
// left there, without painting anything.
QImage onScreen(QWidget *window) {
    QPaintDevice *store = window->backingStore()->paintDevice();
    if (store->devType() != QInternal::Image)
        qFatal("the backing store is no picture in memory");
    return static_cast<QImage *>(store)->copy().convertToFormat(QImage::Format_RGB32);
}

// The window painted whole into a picture of its own.
QImage paintedWhole(QWidget *window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lets the message loop paint what is due.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A rectangle of the window in its device pixels.
QRect devicePixels(const QRect &inWindow, qreal ratio) {
    return {(QPointF(inWindow.topLeft()) * ratio).toPoint(),
            (QSizeF(inWindow.size()) * ratio).toSize()};
}
// A rectangle of the attack area in the window's device pixels.
QRect areaPixels(const QRect &inArea, qreal ratio) {
    return devicePixels(inArea.translated(0, AttackAreaTop), ratio);
}

// The bounding rectangle of the pixels where `a` and `b` differ within `area`, in device
// pixels; empty where they are the same.
QRect differingPixels(const QImage &a, const QImage &b, const QRegion &area) {
    QRect differing;
    for (const QRect &rect : area.intersected(a.rect()))
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (rowA[x] != rowB[x])
                    differing |= QRect(x, y, 1, 1);
        }
    return differing;
}

// Every pixel of the two card pictures that shows in the window.
QRegion cardPixels(qreal ratio) {
    return QRegion(areaPixels(MonsterPicture, ratio))
        .united(areaPixels(WeaponPicture, ratio))
        .subtracted(areaPixels(StatusBar, ratio));
}

// Lies over part of the window, painting it in garbage, until it goes.
struct Cover : QWidget {
    using QWidget::QWidget;
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Garbage); }
};

QString describe(const QRect &rect) {
    return QStringLiteral("pixels differ in %1 x %2 at %3, %4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

} // namespace

class TestRepaint : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_window;
    QWidget *m_form = nullptr;
    qreal m_ratio = 1;

    void moveMouse(QPoint inArea) { QTest::mouseMove(m_form, inArea + QPoint(0, AttackAreaTop)); }

private slots:
    void initTestCase() {
        m_window = std::make_unique<WindowFixture>();
        m_form = m_window->form.get();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        m_ratio = m_form->devicePixelRatioF();
    }
    void cleanupTestCase() { m_window.reset(); }
    // Each case starts from the window painted whole, the mouse away from the cards.
    void init() {
        moveMouse(AwayFromCards);
        Cover cover(m_form);
        cover.setGeometry(m_form->rect());
        cover.show();
        settle();
        cover.hide();
        settle();
    }

    void windowHasTheRequestedRatio() { QCOMPARE(m_ratio, requestedRatio()); }

    // The grab of the backing store is what the window shows: painted whole at start.
    void backingStoreHoldsTheWindowAsPaintedWhole() {
        const QImage shown = onScreen(m_form);
        QCOMPARE(shown.size(), QSize(845, 633) * m_ratio);
        const QRect differing = differingPixels(shown, paintedWhole(m_form), shown.rect());
        QVERIFY2(differing.isEmpty(), qPrintable(describe(differing)));
    }

    // The mouse onto a card button and off again: on it, the frame shows inside the button
    // alone; off it, the card beneath is painted back as it was, to the pixel.
    void hoverFrameComesAndGoes_data() {
        QTest::addColumn<ExpectedThrow>("row");
        for (const ExpectedThrow &row : ExpectedThrows)
            QTest::newRow(row.button) << row;
    }
    void hoverFrameComesAndGoes() {
        QFETCH(ExpectedThrow, row);
        const QImage before = onScreen(m_form);
        moveMouse(row.geometry.center());
        settle();
        const QImage hovered = onScreen(m_form);
        const QRect framed = differingPixels(before, hovered, before.rect());
        QVERIFY2(!framed.isEmpty(), "no hover frame");
        QVERIFY2(areaPixels(row.geometry, m_ratio).contains(framed), qPrintable(describe(framed)));

        moveMouse(AwayFromCards);
        settle();
        const QImage afterwards = onScreen(m_form);
        const QRect left = differingPixels(before, afterwards, before.rect());
        QVERIFY2(left.isEmpty(), qPrintable(describe(left)));
    }

    // A region of the window painted again, alone, over garbage in the backing store, as when
    // a window that lay over it goes away: it shows what the window painted whole shows there.
    void partOfACardRepaintedShowsTheWholePainting_data() {
        QTest::addColumn<QRect>("region"); // in the window
        const QList<std::pair<const char *, QRect>> cards{{"monster cards", MonsterPicture},
                                                          {"weapon cards", WeaponPicture}};
        for (const auto &[name, inArea] : cards) {
            const QRect card = inArea.translated(0, AttackAreaTop);
            const int third = card.height() / 3;
            QTest::addRow("%s, top", name) << card.adjusted(0, 0, 0, third - card.height());
            QTest::addRow("%s, middle", name)
                << QRect(card.x(), card.y() + third, card.width(), third);
            QTest::addRow("%s, bottom", name) << card.adjusted(0, card.height() - third, 0, 0);
            QTest::addRow("%s, bottom row", name) << card.adjusted(0, card.height() - 1, 0, 0);
            QTest::addRow("%s, whole", name) << card;
        }
        QTest::newRow("lower half of the window") << QRect(0, 317, 845, 316);
    }
    void partOfACardRepaintedShowsTheWholePainting() {
        QFETCH(QRect, region);
        Cover cover(m_form);
        cover.setGeometry(region);
        cover.show();
        settle();
        const QRect device = devicePixels(region, m_ratio) & onScreen(m_form).rect();
        const QImage covered = onScreen(m_form);
        for (const QPoint corner : {device.topLeft(), device.bottomRight()})
            QCOMPARE(covered.pixelColor(corner), Garbage);

        cover.hide();
        settle();
        const QImage shown = onScreen(m_form);
        const QRect differing = differingPixels(shown, paintedWhole(m_form), shown.rect());
        QVERIFY2(differing.isEmpty(), qPrintable(describe(differing)));
    }

    // A card clicked: the attack area is locked while the throw runs, without the hover frame
    // on any card, and unlocked after it; the cards look as before, the frame back under the
    // mouse.
    void cardsLookTheSameAroundAThrow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("zombie, top left") << QStringLiteral("ZombieThrow") << QRect(8, 16, 91, 119);
        QTest::newRow("vagary, monsters' bottom row")
            << QStringLiteral("VagaryThrow") << QRect(272, 405, 91, 120);
        QTest::newRow("grenade, weapons' bottom row")
            << QStringLiteral("GrenadeThrow") << QRect(443, 367, 85, 164);
        QTest::newRow("BFG9000, bottom right")
            << QStringLiteral("BFGThrow") << QRect(750, 368, 82, 164);
    }
    void cardsLookTheSameAroundAThrow() {
        QFETCH(QString, button);
        QFETCH(QRect, geometry);
        auto *area = child<QGroupBox>(m_form, "GroupBox2");
        const QImage atRest = onScreen(m_form);
        moveMouse(geometry.center());
        settle();
        const QImage hovered = onScreen(m_form);
        QVERIFY(differingPixels(atRest, hovered, cardPixels(m_ratio)).isValid());

        QImage duringThrow;
        bool lockedDuringThrow = false;
        m_window->sleeps.onWait = [&](int) {
            if (!duringThrow.isNull())
                return;
            duringThrow = onScreen(m_form);
            lockedDuringThrow = !area->isEnabled();
        };
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                          geometry.center() + QPoint(0, AttackAreaTop));
        m_window->sleeps.onWait = {};
        settle();
        QVERIFY(!duringThrow.isNull());
        QVERIFY(lockedDuringThrow);
        QVERIFY(area->isEnabled());
        const QRect whileLocked = differingPixels(atRest, duringThrow, cardPixels(m_ratio));
        QVERIFY2(whileLocked.isEmpty(), qPrintable("while locked: " + describe(whileLocked)));
        const QRect unlocked = differingPixels(hovered, onScreen(m_form), cardPixels(m_ratio));
        QVERIFY2(unlocked.isEmpty(), qPrintable("unlocked: " + describe(unlocked)));

        moveMouse(AwayFromCards);
        settle();
        const QRect left = differingPixels(atRest, onScreen(m_form), cardPixels(m_ratio));
        QVERIFY2(left.isEmpty(), qPrintable("mouse gone: " + describe(left)));
    }

    void noErrorBox() { QCOMPARE(m_window->boxes.errors, QStringList()); }
};

int main(int argc, char *argv[]) {
    // Qt's offscreen platform with a screen that holds the whole window at ratio 2, so that the
    // mouse reaches every card. The configuration is named by a relative path: the platform's
    // argument cannot hold a drive letter's colon.
    QTemporaryDir dir;
    const QString started = QDir::currentPath();
    QFile file(dir.filePath(QStringLiteral("screens.json")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "large", "width": 1920, "height": 1440}]})") < 0)
        qFatal("cannot write the screen configuration");
    file.close();
    QDir::setCurrent(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    QDir::setCurrent(started);
    TestRepaint test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_repaint.moc"
