#include "Startup.h"

#include <QTest>

// Which Qt platform plugins the program asks for on a Linux desktop.
class TestPlatformPlugin : public QObject {
    Q_OBJECT
private slots:
    void order_data() {
        QTest::addColumn<QByteArray>("userChoice");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("expected");
        // A Wayland session with XWayland: X11 first, so the windows keep their places.
        QTest::newRow("X server at hand")
            << QByteArray() << QByteArray(":0") << QByteArray("xcb;wayland");
        // No X server at all: Wayland first, X11 only as the last try.
        QTest::newRow("no X server") << QByteArray() << QByteArray() << QByteArray("wayland;xcb");
        // Whatever the user set stays untouched.
        QTest::newRow("user chose wayland")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("user chose offscreen")
            << QByteArray("offscreen") << QByteArray() << QByteArray();
        QTest::newRow("user chose a list")
            << QByteArray("wayland;xcb") << QByteArray(":1") << QByteArray();
    }
    void order() {
        QFETCH(QByteArray, userChoice);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, expected);
        QCOMPARE(platformPluginOrder(userChoice, display), expected);
    }
};

QTEST_APPLESS_MAIN(TestPlatformPlugin)
#include "tst_platformplugin.moc"
