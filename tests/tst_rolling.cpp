#include "WindowFixture.h"

#include "ExpectedTables.h"

#include "FacePath.h"
#include "PaintErrors.h"
#include "Random.h"
#include "StretchImage.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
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
        const QString otherBlue = child<StretchImage>(w.form, "BlueDie1")->pictureSource();
        QStringList painted;
        std::vector<int> waits;
        w.sleeps.onWait = [&](int ms) {
            waits.push_back(ms);
            painted.append(child<StretchImage>(w.form, "BlueDie2")->paintedSource());
        };
        w.form->RollAni(4);
        QCOMPARE(painted, rollFrames("blue"));
        QCOMPARE(waits, std::vector<int>(12, 40));
        QCOMPARE(child<StretchImage>(w.form, "BlueDie2")->pictureSource(), face("blue", 6));
        QCOMPARE(child<StretchImage>(w.form, "BlueDie1")->pictureSource(),
                 otherBlue); // the other blue die is untouched

        w.form->RollAni(0);
        w.form->RollAni(7);
        QCOMPARE(waits.size(), std::size_t(12));
    }

    // A click on each die: its twelve frames, a final face drawn from the
    // generator, its status text; no sound, the area never locked, the other
    // dice (one of them hidden) untouched.
    void singleDieThrow_data() {
        QTest::addColumn<int>("slot");
        for (const ExpectedSlot &s : ExpectedSlots)
            QTest::newRow(s.image) << s.slot;
    }
    void singleDieThrow() {
        QFETCH(int, slot);
        const ExpectedSlot &expected = ExpectedSlots[slot - 1];
        WindowFixture w;
        auto *die = w.form->findChild<StretchImage *>(QLatin1String(expected.image));
        QVERIFY(die);
        const int hiddenSlot = slot == 1 ? 6 : 1;
        w.form->findChild<StretchImage *>(QLatin1String(ExpectedSlots[hiddenSlot - 1].image))
            ->hide();
        QMap<QString, QString> before;
        for (const ExpectedSlot &s : ExpectedSlots)
            before[s.image] = w.form->findChild<StretchImage *>(s.image)->pictureSource();
        w.game.generator().seed(77);
        RandomGenerator reference;
        reference.seed(77);
        const int finalFace = int(reference.draw(6)) + 1;
        QStringList frames;
        bool locked = false;
        w.sleeps.onWait = [&](int) {
            frames.append(die->paintedSource());
            locked |= !child<QGroupBox>(w.form, "GroupBox2")->isEnabled();
        };

        QTest::mouseClick(die, Qt::LeftButton);
        QCOMPARE(frames, rollFrames(expected.colour));
        QCOMPARE(w.sleeps.waits, std::vector<int>(12, 40));
        QCOMPARE(die->pictureSource(), face(expected.colour, finalFace));
        QCOMPARE(w.status(), QLatin1String(expected.throwStatus));
        for (const ExpectedSlot &s : ExpectedSlots)
            if (s.slot != slot)
                QCOMPARE(w.form->findChild<StretchImage *>(s.image)->pictureSource(),
                         before[s.image]);
        QList<int> visible{1, 2, 3, 4, 5, 6};
        visible.removeOne(hiddenSlot);
        QCOMPARE(w.visibleSlots(), visible);
        QVERIFY(w.sound.played.empty());
        QVERIFY(!locked);
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
        QVERIFY(w.boxes.errors.isEmpty());
        QCOMPARE(w.game.generator().draw(1000), reference.draw(1000)); // one draw, no more
    }

    // A die throw first lets pending input run: a click queued before it
    // starts its own throw there, which ends before this one rolls.
    void queuedClickRunsBeforeTheThrow() {
        WindowFixture w;
        QStringList statuses;
        connect(child<QStatusBar>(w.form, "StatusBar1"), &QStatusBar::messageChanged, this,
                [&](const QString &text) { statuses.append(text); });
        QStringList frames;
        w.sleeps.onWait = [&](int) {
            frames.append(child<StretchImage>(w.form, "GreenDie1")->paintedSource() + " " +
                          child<StretchImage>(w.form, "YellowDie")->paintedSource());
        };
        postClick(child<StretchImage>(w.form, "GreenDie1"));
        QTest::mouseClick(child<StretchImage>(w.form, "YellowDie"), Qt::LeftButton);
        QCOMPARE(statuses,
                 (QStringList{"Single die throw (green 1)", "Single die throw (yellow)"}));
        QCOMPARE(frames.size(), 24);
        QVERIFY2(frames[11].startsWith(face("green", 6) + " "), qPrintable(frames[11]));
        QVERIFY2(frames[12].endsWith(" " + face("yellow", 1)), qPrintable(frames[12]));
    }

    // A click made during an animation waits in the queue: the red throw runs
    // after the yellow one has ended, not inside it.
    void clickDuringAnimationWaitsForThePump() {
        WindowFixture w;
        QStringList frames;
        bool posted = false;
        // Each frame: the face just painted by whichever die is rolling. (At the
        // red throw's first frame the yellow die's final face has been painted too.)
        child<StretchImage>(w.form, "RedDie")
            ->loadFile("dice/yellow_side_1.jpg"); // no red frame repeats it
        repaintNow(child<StretchImage>(w.form, "RedDie"));
        QString lastRed = child<StretchImage>(w.form, "RedDie")->paintedSource();
        w.sleeps.onWait = [&](int) {
            const QString red = child<StretchImage>(w.form, "RedDie")->paintedSource();
            frames.append(
                red != lastRed ? red : child<StretchImage>(w.form, "YellowDie")->paintedSource());
            lastRed = red;
            if (!posted) {
                posted = true;
                postClick(child<StretchImage>(w.form, "RedDie"));
            }
        };
        QTest::mouseClick(child<StretchImage>(w.form, "YellowDie"), Qt::LeftButton);
        QCOMPARE(frames, rollFrames("yellow"));
        QCOMPARE(w.status(), QStringLiteral("Single die throw (yellow)"));
        QCoreApplication::processEvents();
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
            sendMouse(child<StretchImage>(w.form, "GreenDie1"), type);
        QCOMPARE(w.sleeps.waits.size(), std::size_t(12));
        // Two separate clicks: two whole throws, one after the other.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            sendMouse(child<StretchImage>(w.form, "GreenDie1"), type);
        QCOMPARE(w.sleeps.waits.size(), std::size_t(36));
    }

    // The hidden menu: one hidden item whose items, in order, carry the nine
    // keys as shortcuts, followed by the throw log's F9 and the "Faces and Sounds"
    // window's F8. No entry ever shows.
    void keyMenu() {
        WindowFixture w;
        QVERIFY(!child<QMenuBar>(w.form, "MainMenu1")->isVisible());
        QVERIFY(!child<QMenu>(w.form, "Roll1")->menuAction()->isVisible());
        const QList<QAction *> items = child<QMenu>(w.form, "Roll1")->actions();
        QCOMPARE(items.size(), ExpectedKeys.size() + 2);
        QCOMPARE(items[ExpectedKeys.size()]->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(items.last()->shortcut(), QKeySequence(Qt::Key_F8));
        for (qsizetype i = 0; i < ExpectedKeys.size(); ++i) {
            const ExpectedKey &k = ExpectedKeys[i];
            QCOMPARE(items[i]->objectName(), QLatin1String(k.item));
            QCOMPARE(items[i]->shortcut(), QKeySequence(k.key));
            QVERIFY(items[i]->isEnabled());
        }
        QCOMPARE(w.form->geometry().size(), QSize(845, 633)); // no menu bar takes room
    }

    // Each key, from either window, without and with a modifier: what the
    // player sees happen. Only the plain key counts.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromOverview");
        QTest::addColumn<QString>("status"); // empty: no status text
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("raisesOverview");
        const QList<int> all{1, 2, 3, 4, 5, 6};
        for (const ExpectedKey &k : ExpectedKeys) {
            QString status;
            QList<int> visible = all;
            int frames = 0;
            switch (k.command) {
            case KeyCommand::DieThrow:
                status = QLatin1String(ExpectedSlots[k.slot - 1].throwStatus);
                frames = 12;
                break;
            case KeyCommand::HideAll:
                status = QStringLiteral("Hiding all dice");
                visible = {};
                break;
            case KeyCommand::ShowAll:
                status = QStringLiteral("Showing all dice");
                break;
            case KeyCommand::Overview:
                break;
            }
            const bool overview = k.command == KeyCommand::Overview;
            const QString name = QKeySequence(k.key).toString();
            QTest::newRow(qPrintable(name))
                << int(k.key) << 0 << false << status << visible << frames << overview;
            QTest::newRow(qPrintable(name + " from overview"))
                << int(k.key) << 0 << true << status << visible << frames << overview;
            for (auto [mod, label] :
                 {std::pair{Qt::ShiftModifier, "Shift+"}, std::pair{Qt::ControlModifier, "Ctrl+"},
                  std::pair{Qt::AltModifier, "Alt+"}})
                QTest::newRow(qPrintable(label + name))
                    << int(k.key) << int(mod) << false << QString() << all << 0 << false;
        }
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromOverview);
        QFETCH(QString, status);
        QFETCH(QList<int>, visible);
        QFETCH(int, frames);
        QFETCH(bool, raisesOverview);
        WindowFixture w;
        QWidget *target = w.form.get();
        if (fromOverview) {
            w.overview->showOverview();
            QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
            target = w.overview.get();
        }
        // Brought to the front (or opened): the overview is raised.
        struct RaiseCounter : QObject {
            bool eventFilter(QObject *, QEvent *event) override {
                raises += event->type() == QEvent::ZOrderChange;
                return false;
            }
            int raises = 0;
        } raised;
        w.overview->installEventFilter(&raised);
        const bool overviewBefore = w.overview->isVisible();
        QTest::keyClick(target->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(w.status(), status);
        QCOMPARE(w.visibleSlots(), visible);
        QCOMPARE(int(w.sleeps.waits.size()), frames);
        QCOMPARE(raised.raises > 0, raisesOverview);
        QCOMPARE(w.overview->isVisible(), raisesOverview || overviewBefore);
        if (raisesOverview)
            QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        // A key never opens a menu.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!child<QMenuBar>(w.form, "MainMenu1")->isVisible());
        QVERIFY(!child<QMenuBar>(w.form, "MainMenu1")->activeAction());
        QCOMPARE(w.boxes.errors, QStringList());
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
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{2, 3}));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F1);
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3}));
        QCOMPARE(w.status(), QStringLiteral("Single die throw (yellow)"));
    }

    // A face missing in the middle of an animation ends the throw at that load.
    void missingFaceDuringAnimation() {
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage("before");
        w.folder.remove("dice/yellow_side_4.jpg");
        QTest::mouseClick(child<StretchImage>(w.form, "YellowDie"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors,
                 QStringList{
                     QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                         .arg(QDir::toNativeSeparators(w.folder.path("dice/yellow_side_4.jpg")))});
        QCOMPARE(child<StretchImage>(w.form, "YellowDie")->pictureSource(), face("yellow", 3));
        QCOMPARE(w.sleeps.waits.size(), std::size_t(3));
        QCOMPARE(w.status(), QStringLiteral("before"));
    }

    // A broken final face is painted by the message loop: its error shows after
    // the status text is set.
    void brokenFinalFacePaintedByMessageLoop() {
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("before"));
        // After the last frame every red face becomes an empty file, which
        // loads but fails when painted: only the final face is one of those.
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 12)
                for (int n = 1; n <= 6; ++n)
                    w.folder.write(face("red", n), {});
        };
        QString statusAtError;
        w.boxes.onBox = [&] { statusAtError = w.status(); };
        QTest::mouseClick(child<StretchImage>(w.form, "RedDie"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors, QStringList()); // the handler did not paint it
        QCOMPARE(w.status(), QStringLiteral("Single die throw (red)"));
        QTRY_COMPARE(w.boxes.errors, QStringList{"JPEG error #42."});
        QCOMPARE(statusAtError, QStringLiteral("Single die throw (red)"));
        QCOMPARE(w.sleeps.waits.size(), std::size_t(12));
    }

    // A frame that fails when painted ends the throw at its immediate repaint,
    // before its wait: no status text.
    void brokenFrameEndsTheThrow() {
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("before"));
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 3) // after face 3: face 4 is empty
                w.folder.write(face("red", 4), {});
        };
        QTest::mouseClick(child<StretchImage>(w.form, "RedDie"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors, QStringList{"JPEG error #42."});
        QCOMPARE(w.sleeps.waits.size(), std::size_t(3));
        QCOMPARE(w.status(), QStringLiteral("before"));
        QCOMPARE(child<StretchImage>(w.form, "RedDie")->pictureSource(), face("red", 4));
    }

    void overviewReloadsOnActivationFromMainWindow() {
        WindowFixture w;
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F10);
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.overview->pos(), QPoint(0, 0));
        QCOMPARE(w.overview->windowTitle(), QStringLiteral("Dice Overview"));
        QCOMPARE(w.overview->size(), QSize(287, 192));
        QVERIFY(w.overview->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!w.overview->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!w.overview->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(w.overview->minimumSize(), w.overview->maximumSize());
        // Image1 to Image24: rows yellow, red, blue, green; faces 1 to 6 left to right.
        int i = 0;
        for (const char *colour : {"yellow", "red", "blue", "green"})
            for (int n = 1; n <= 6; ++n) {
                auto *image =
                    w.overview->findChild<StretchImage *>(QStringLiteral("Image%1").arg(i + 1));
                QVERIFY(image);
                QCOMPARE(image->geometry(), QRect((n - 1) * 48, (i / 6) * 48, 48, 48));
                QCOMPARE(image->pictureSource(), face(colour, n));
                ++i;
            }
        // The loads follow that order: one missing face stops the rest.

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

    // Back from a modal window that took the focus, the overview does not
    // load its faces again.
    void overviewNotReloadedAfterModalBox() {
        WindowFixture w;
        w.overview->showOverview();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.boxes.errors, QStringList());
        w.folder.remove("dice/yellow_side_1.jpg");
        QMessageBox box(QMessageBox::Information, "modal", "modal", QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.accept();
        if (!QTest::qWaitForWindowActive(w.overview.get(), 500))
            w.overview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCoreApplication::processEvents();
        QCOMPARE(w.boxes.errors, QStringList());
        // A return from the main window still reloads.
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.overview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.boxes.errors.size(), 1);
    }

    // A later activation that fails keeps the earlier activation's pictures
    // after the failing face: nothing is cleared before the reload.
    void overviewKeepsEarlierPicturesAfterAFailure() {
        WindowFixture w;
        w.overview->showOverview();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCoreApplication::processEvents();
        w.folder.remove("dice/red_side_2.jpg");
        const QColor replaced(20, 230, 40);
        for (int n = 1; n <= 6; ++n)
            writeJpeg(w.folder.path(face("green", n)), QSize(16, 16), replaced);
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.overview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY(w.boxes.errors[0].contains("red_side_2.jpg"));
        for (std::size_t i = 7; i < 24; ++i)
            QVERIFY2(w.overview->images[i]->hasPicture(), qPrintable(QString::number(i + 1)));
        // The green row still shows the faces of the first activation.
        const QImage shown = w.overview->grab().toImage();
        for (int n = 1; n <= 6; ++n) {
            const QColor pixel = shown.pixelColor((n - 1) * 48 + 20, 3 * 48 + 24);
            const QColor first = testFaceColour("green", n);
            QVERIFY2(qAbs(pixel.green() - first.green()) < 10 &&
                         qAbs(pixel.blue() - first.blue()) < 10,
                     qPrintable(QStringLiteral("green %1: %2").arg(n).arg(pixel.name())));
        }
    }

    // A failed load ends the reload; the images after it keep their pictures.
    void overviewReloadStopsAtAMissingFace() {
        WindowFixture w;
        w.folder.remove("dice/red_side_2.jpg");
        child<QToolButton>(w.form, "SpeedButton1")->click();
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
