#include "HandlerGuard.h"
#include "PaintErrors.h"
#include "TestSupport.h"

#include <QTest>
#include <QWidget>

namespace {
// A widget whose every painting fails.
class FailingWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { paint_errors::report(this, "JPEG error #42"); }
};
} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void errorBoxAddsFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decoder code gains one") << "JPEG error #53"
                                                << "JPEG error #53.";
        QTest::newRow("ends in full stop") << "Done."
                                           << "Done.";
        QTest::newRow("ends in closing quote") << "file \"x\""
                                               << "file \"x\"";
        QTest::newRow("ends in closing bracket") << "(x)"
                                                 << "(x)";
        QTest::newRow("ends in letter") << "No such file or directory"
                                        << "No such file or directory.";
        QTest::newRow("ends in slash, after '.'") << "a/"
                                                  << "a/.";
        QTest::newRow("ends in comma, before '.'") << "a,"
                                                   << "a,";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxAddsFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(dialogs::errorBoxText(message), shown);
    }

    // The guard takes the error the handler raised, shows it in the error box
    // with its full stop, and returns to its caller; a handler that raises
    // nothing shows no box.
    void guardShowsTheErrorAndReturns() {
        BoxRecorder boxes;
        QStringList steps;
        guarded([&] {
            steps.append("handler ran");
            throw PlatformError("Cannot open file \"/x\". No such file or directory");
        });
        steps.append("caller goes on");
        QCOMPARE(steps, (QStringList{"handler ran", "caller goes on"}));
        QCOMPARE(boxes.errors, QStringList{"Cannot open file \"/x\". No such file or directory."});
        guarded([&] { steps.append("quiet handler"); });
        QCOMPARE(steps.size(), 3);
        QCOMPARE(boxes.errors.size(), 1);
    }

    // The handler's own immediate repaint throws; a painting by the message
    // loop shows the error box and lets the handler go on.
    void paintErrorByImmediateRepaintVersusMessageLoop() {
        BoxRecorder boxes;
        FailingWidget widget;
        widget.resize(20, 20);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        pumpMessages();
        boxes.errors.clear();

        bool after = false;
        guarded([&] {
            repaintNow(&widget);
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(boxes.errors, QStringList{"JPEG error #42."});

        boxes.errors.clear();
        guarded([&] {
            widget.update();
            pumpMessages();
            after = true;
        });
        QVERIFY(after);
        QCOMPARE(boxes.errors, QStringList{"JPEG error #42."});
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
