#include "Startup.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Where the main window starts: its frame centred in the screen's available area, wherever that
// area begins. A panel at the top or on the left moves the area's origin, and so does a second
// monitor to the left of the first.
namespace {
// Whether `rect` lies inside `area` with its margins to the area's edges, left and right, top and
// bottom, at most a pixel apart.
bool centredIn(const QRect &rect, const QRect &area) {
    const int left = rect.left() - area.left(), right = area.right() - rect.right();
    const int top = rect.top() - area.top(), bottom = area.bottom() - rect.bottom();
    return left > 0 && top > 0 && qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1;
}

QString describe(const QRect &rect) {
    return QStringLiteral("at %1,%2, %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredInArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        // The frame's size: the 845 x 633 client area with a border and a title bar.
        const QSize framed(850, 660);
        QTest::newRow("whole screen") << QRect(0, 0, 1920, 1080) << framed << QPoint(535, 210);
        QTest::newRow("panel at the top") << QRect(0, 32, 1920, 1048) << framed << QPoint(535, 226);
        QTest::newRow("panel on the left")
            << QRect(64, 0, 1856, 1080) << framed << QPoint(567, 210);
        QTest::newRow("monitor left of the first")
            << QRect(-1920, 0, 1920, 1080) << framed << QPoint(-1385, 210);
        QTest::newRow("monitor above the first")
            << QRect(0, -1024, 1280, 1024) << framed << QPoint(215, -842);
        // A frame larger than the area stands out of it by as much on either side.
        QTest::newRow("frame wider and taller, panel at the top")
            << QRect(0, 32, 800, 568) << framed << QPoint(-25, -14);
        QTest::newRow("frame wider, panel on the left")
            << QRect(64, 0, 800, 1080) << framed << QPoint(39, 210);
        QTest::newRow("frame taller, monitor left of the first")
            << QRect(-1920, 0, 1920, 600) << framed << QPoint(-1385, -30);
    }
    void centredInArea() {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(centredFramePosition(available, frame), expected);
    }

    // The program's own start, on a screen: the window centred in the screen's available area,
    // which starts at (64, 32), before it is shown and once it is framed.
    void windowInOffsetArea() {
        QWidget window;
        window.setFixedSize(845, 633);
        const QRect area = window.screen()->availableGeometry();
        QCOMPARE(area, QRect(64, 32, 1856, 1048)); // the screen of main() below

        centreOnScreenOnceFramed(&window);
        QVERIFY2(centredIn(window.geometry(), area), qPrintable(describe(window.geometry())));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.frameGeometry().size() != window.size(), "the window has no frame");
        QTRY_VERIFY2(centredIn(window.frameGeometry(), area),
                     qPrintable(describe(window.frameGeometry())));
    }
};

int main(int argc, char *argv[]) {
    // Qt's offscreen platform with one screen whose area starts at (64, 32), as the area a panel
    // at the top and one on the left leave, its windows framed. (Its windows cannot stand left
    // of the origin: the platform moves a window right by its frame there.)
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(R"({"windowFrameMargins": true, "screens": [{"name": "panels", "x": 64,)"
                   R"( "y": 32, "width": 1856, "height": 1048}]})") < 0)
        qFatal("cannot write the screen configuration");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
