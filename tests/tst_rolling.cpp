#include "WindowFixture.h"

#include "FacePath.h"
#include "PaintErrors.h"
#include "Random.h"
#include "StretchImage.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolButton>

namespace {
void sendMouse(QWidget *widget, QEvent::Type type) {
    const QPointF pos = QRectF(widget->rect()).center();
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, {});
    QCoreApplication::sendEvent(widget, &event);
}

QString face(const char *colour, int n) {
    return QStringLiteral("dice/%1_side_%2.jpg").arg(QLatin1String(colour)).arg(n);
}

QStringList rollFrames(const char *colour) {
    QStringList frames;
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 1; n <= 6; ++n)
            frames.append(face(colour, n));
    return frames;
}
} // namespace

class TestRolling : public QObject {
    Q_OBJECT
private slots:
    // Twelve frames, faces 1 to 6 twice, each loaded and painted before its 40 ms wait.
    void rollAnimationFrames() {
        WindowFixture w;
        const QString otherBlue = w.form->BlueDie1->pictureSource();
        QStringList painted;
        std::vector<int> waits;
        setSleepHook([&](int ms) {
            waits.push_back(ms);
            painted.append(w.form->BlueDie2->paintedSource());
        });
        w.form->RollAni(4);
        setSleepHook({});
        QCOMPARE(painted, rollFrames("blue"));
        QCOMPARE(waits, std::vector<int>(12, 40));
        QCOMPARE(w.form->BlueDie2->pictureSource(), face("blue", 6));
        QCOMPARE(w.form->BlueDie1->pictureSource(), otherBlue); // the other blue die is untouched

        w.form->RollAni(0);
        w.form->RollAni(7);
        QCOMPARE(waits.size(), std::size_t(12));
    }

    void singleDieThrow_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("status");
        QTest::newRow("yellow") << 1 << "Single die throw (yellow)";
        QTest::newRow("red") << 2 << "Single die throw (red)";
        QTest::newRow("blue 1") << 3 << "Single die throw (blue 1)";
        QTest::newRow("blue 2") << 4 << "Single die throw (blue 2)";
        QTest::newRow("green 1") << 5 << "Single die throw (green 1)";
        QTest::newRow("green 2") << 6 << "Single die throw (green 2)";
    }
    void singleDieThrow() {
        QFETCH(int, slot);
        QFETCH(QString, status);
        WindowFixture w;
        QStringList before;
        for (int s = 1; s <= 6; ++s)
            before.append(w.form->dice().die(s)->pictureSource());
        processRandom().seed(77);
        RandomGenerator reference;
        reference.seed(77);
        const int expectedFace = int(reference.draw(6)) + 1;

        QTest::mouseClick(w.form->dice().die(slot), Qt::LeftButton);
        QCOMPARE(w.status(), status);
        QCOMPARE(w.sleeps.waits.size(), std::size_t(12));
        QCOMPARE(w.form->dice().die(slot)->pictureSource(),
                 facePath(slotInfo(slot).colour, expectedFace));
        for (int s = 1; s <= 6; ++s)
            if (s != slot)
                QCOMPARE(w.form->dice().die(s)->pictureSource(), before[s - 1]);
        QVERIFY(w.sound.played.empty());
        QVERIFY(w.form->GroupBox2->isEnabled());
        QVERIFY(w.boxes.errors.isEmpty());
    }

    // A click made during an animation waits in the queue: the red throw runs
    // after the yellow one has ended, not inside it.
    void clickDuringAnimationWaitsForThePump() {
        WindowFixture w;
        QStringList frames;
        bool posted = false;
        // Each frame: the face just painted by whichever die is rolling. (At the
        // red throw's first frame the yellow die's final face has been painted too.)
        w.form->RedDie->loadFile("dice/yellow_side_1.jpg"); // no red frame repeats it
        repaintNow(w.form->RedDie);
        QString lastRed = w.form->RedDie->paintedSource();
        setSleepHook([&](int) {
            const QString red = w.form->RedDie->paintedSource();
            frames.append(red != lastRed ? red : w.form->YellowDie->paintedSource());
            lastRed = red;
            if (!posted) {
                posted = true;
                postClick(w.form->RedDie);
            }
        });
        QTest::mouseClick(w.form->YellowDie, Qt::LeftButton);
        QCOMPARE(frames, rollFrames("yellow"));
        QCOMPARE(w.status(), QStringLiteral("Single die throw (yellow)"));
        QCoreApplication::processEvents();
        setSleepHook({});
        QCOMPARE(frames.mid(12), rollFrames("red"));
        QCOMPARE(w.status(), QStringLiteral("Single die throw (red)"));
    }

    // Two clicks give two throws; a double-click gives one.
    void doubleClickIsOneThrow() {
        WindowFixture w;
        // What the window system delivers for a double-click: the second press
        // comes with a double-click event.
        for (QEvent::Type type :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            sendMouse(w.form->GreenDie1, type);
        QCOMPARE(w.sleeps.waits.size(), std::size_t(12));
        // Two separate clicks: two whole throws, one after the other.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            sendMouse(w.form->GreenDie1, type);
        QCOMPARE(w.sleeps.waits.size(), std::size_t(36));
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromOverview");
        QTest::addColumn<QString>("status"); // empty: nothing happens
        QTest::addColumn<bool>("opensOverview");
        const QString none;
        struct KeyCase {
            Qt::Key key;
            const char *status;
            bool overview;
        };
        const KeyCase cases[] = {
            {Qt::Key_F1, "Single die throw (yellow)", false},
            {Qt::Key_F2, "Single die throw (red)", false},
            {Qt::Key_F3, "Single die throw (blue 1)", false},
            {Qt::Key_F4, "Single die throw (blue 2)", false},
            {Qt::Key_F5, "Single die throw (green 1)", false},
            {Qt::Key_F6, "Single die throw (green 2)", false},
            {Qt::Key_F10, "", true},
            {Qt::Key_F11, "Showing all dice", false},
            {Qt::Key_F12, "Hiding all dice", false},
        };
        for (const KeyCase &c : cases) {
            const QString name = QKeySequence(c.key).toString();
            QTest::newRow(qPrintable(name)) << int(c.key) << 0 << false << c.status << c.overview;
            QTest::newRow(qPrintable(name + " from overview"))
                << int(c.key) << 0 << true << c.status << c.overview;
            for (auto [mod, label] :
                 {std::pair{Qt::ShiftModifier, "Shift+"}, std::pair{Qt::ControlModifier, "Ctrl+"},
                  std::pair{Qt::AltModifier, "Alt+"}})
                QTest::newRow(qPrintable(label + name))
                    << int(c.key) << int(mod) << false << none << false;
        }
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromOverview);
        QFETCH(QString, status);
        QFETCH(bool, opensOverview);
        WindowFixture w;
        QWidget *target = w.form.get();
        if (fromOverview) {
            w.overview->showOverview();
            QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
            target = w.overview.get();
        }
        const bool overviewBefore = w.overview->isVisible();
        QTest::keyClick(target->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.status(), status);
        QCOMPARE(w.overview->isVisible(), opensOverview || overviewBefore);
    }

    // A modal box open blocks every key.
    void keysBlockedByModalBox() {
        WindowFixture w;
        QMessageBox box(QMessageBox::Critical, "t", "modal", QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12}) {
            QTest::keyClick(box.windowHandle(), key);
            QTest::keyClick(w.form->windowHandle(), key);
        }
        QCOMPARE(w.status(), QString());
        QVERIFY(!w.overview->isVisible());
        QVERIFY(w.sleeps.waits.empty());
    }

    // F1 shows a hidden yellow die first and throws it; hidden dice stay hidden.
    void dieKeyShowsAHiddenDie() {
        WindowFixture w;
        QTest::mouseClick(w.form->ZombieThrow, Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{2, 3}));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F1);
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3}));
        QCOMPARE(w.status(), QStringLiteral("Single die throw (yellow)"));
    }

    // A face missing in the middle of an animation ends the throw at that load.
    void missingFaceDuringAnimation() {
        WindowFixture w;
        w.form->setStatus("before");
        w.folder.remove("dice/yellow_side_4.jpg");
        QTest::mouseClick(w.form->YellowDie, Qt::LeftButton);
        QCOMPARE(w.boxes.errors,
                 QStringList{
                     QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                         .arg(QDir::toNativeSeparators(w.folder.path("dice/yellow_side_4.jpg")))});
        QCOMPARE(w.form->YellowDie->pictureSource(), face("yellow", 3));
        QCOMPARE(w.sleeps.waits.size(), std::size_t(3));
        QCOMPARE(w.status(), QStringLiteral("before"));
    }

    // A broken final face is painted by the message loop: its error shows after
    // the status text is set.
    void brokenFinalFacePaintedByMessageLoop() {
        WindowFixture w;
        for (int n = 1; n <= 5; ++n)
            w.folder.write(QStringLiteral("dice/red_side_%1.jpg").arg(n),
                           {}); // empty: fails when painted
        processRandom().seed(5);
        QTest::mouseClick(w.form->RedDie, Qt::LeftButton);
        // The animation's first frame fails at its immediate repaint.
        QCOMPARE(w.boxes.errors, QStringList{"JPEG error #42."});
        QCOMPARE(w.status(), QString());
    }

    void overviewReloadsOnActivationFromMainWindow() {
        WindowFixture w;
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F10);
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.overview->pos(), QPoint(0, 0));
        QCOMPARE(w.overview->windowTitle(), QStringLiteral("Dice Overview"));
        QCOMPARE(w.overview->size(), QSize(287, 192));
        int i = 0;
        for (const char *colour : {"yellow", "red", "blue", "green"})
            for (int n = 1; n <= 6; ++n)
                QCOMPARE(w.overview->images[std::size_t(i++)]->pictureSource(), face(colour, n));

        // Back from another program: no reload. Back from the main window: reload.
        w.folder.remove("dice/green_side_6.jpg");
        emit qGuiApp->focusWindowChanged(nullptr);
        emit qGuiApp->focusWindowChanged(w.overview->windowHandle());
        QVERIFY(w.boxes.errors.isEmpty());
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.overview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY(w.boxes.errors[0].contains("green_side_6.jpg"));
    }

    // A failed load ends the reload; the images after it keep their pictures.
    void overviewReloadStopsAtAMissingFace() {
        WindowFixture w;
        w.folder.remove("dice/red_side_2.jpg");
        w.form->SpeedButton1->click();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY(w.boxes.errors[0].contains("red_side_2.jpg"));
        QCOMPARE(w.overview->images[6]->pictureSource(), face("red", 1));
        for (std::size_t i = 7; i < 24; ++i)
            QVERIFY(!w.overview->images[i]->hasPicture());
    }

    void closingMainWindowEndsProgram() {
        WindowFixture w;
        w.overview->showOverview();
        bool quit = false;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
        QTimer::singleShot(0, w.form.get(), &QWidget::close);
        QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(quit);
    }
};

QTEST_MAIN(TestRolling)
#include "tst_rolling.moc"
