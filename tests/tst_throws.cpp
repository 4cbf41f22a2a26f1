// The 26 card throws, checked row by row against the table written out in
// ExpectedTables.h: what the player sees and hears, and the order in which the
// throw does its steps, watched through the sound output, the frame wait and
// the error box.

#include "WindowFixture.h"

#include "ExpectedTables.h"
#include "StretchImage.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QSet>

Q_DECLARE_METATYPE(ExpectedThrow)

namespace {
const ExpectedSlot &slotOf(int slot) {
    return ExpectedSlots[slot - 1];
}

QAbstractButton *buttonOf(TForm1 &form, const char *name) {
    return child<QGroupBox>(&form, "GroupBox2")->findChild<QAbstractButton *>(QLatin1String(name));
}

// Each row as a data row named after its button.
void addThrowRows() {
    QTest::addColumn<ExpectedThrow>("row");
    for (const ExpectedThrow &row : ExpectedThrows)
        QTest::newRow(row.button) << row;
}

// Counts the paintings of some controls.
struct PaintCounter : QObject {
    explicit PaintCounter(std::initializer_list<QWidget *> controls) {
        for (QWidget *control : controls)
            control->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// Every text the status bar shows, in order.
struct StatusHistory {
    explicit StatusHistory(QStatusBar *bar) {
        QObject::connect(bar, &QStatusBar::messageChanged, bar,
                         [this](const QString &text) { texts.append(text); });
    }
    QStringList texts;
};

// Runs `input` when the message loop next runs: input that waits in the queue.
void queue(QObject *context, std::function<void()> input) {
    QTimer::singleShot(0, context, std::move(input));
}
} // namespace

class TestThrows : public QObject {
    Q_OBJECT
private slots:
    // Each card's button: its rectangle in the attack area, flat, no caption,
    // no picture, never the focus.
    void buttons_data() { addThrowRows(); }
    void buttons() {
        QFETCH(ExpectedThrow, row);
        WindowFixture w;
        QAbstractButton *button = buttonOf(*w.form, row.button);
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), child<QGroupBox>(w.form, "GroupBox2"));
        QCOMPARE(button->geometry(), row.geometry);
        QCOMPARE(button->text(), QString());
        QVERIFY(button->icon().isNull());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->isVisible() && button->isEnabled());
        // The button lies over the cards: a click at its middle reaches it.
        QCOMPARE(child<QGroupBox>(w.form, "GroupBox2")->childAt(row.geometry.center()), button);
    }

    // A click on each card, sound on and off, over several seeds so that every
    // variant comes up: its sounds (with their modes), exactly its dice visible,
    // each on the face drawn for it, its status text; the variant index is
    // drawn first, then one face per die in throw order, and nothing else draws.
    void everyRow_data() {
        QTest::addColumn<ExpectedThrow>("row");
        QTest::addColumn<bool>("soundOn");
        for (const ExpectedThrow &row : ExpectedThrows) {
            QTest::newRow(qPrintable(QStringLiteral("%1, sound on").arg(row.button)))
                << row << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, sound off").arg(row.button)))
                << row << false;
        }
    }
    void everyRow() {
        QFETCH(ExpectedThrow, row);
        QFETCH(bool, soundOn);
        WindowFixture w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(soundOn);
        const bool variants = !row.chained && row.sounds.size() > 1;
        QSet<QString> variantsHeard;
        for (quint32 seed = 1; seed <= 40; ++seed) {
            w.game.generator().seed(seed);
            RandomGenerator reference;
            reference.seed(seed);
            QStringList sounds;
            std::vector<PlayMode> modes;
            if (soundOn && row.chained) {
                sounds = {expectedWav(row.sounds[0]), expectedWav(row.sounds[1])};
                modes = {PlayMode::Wait, PlayMode::NoWait};
            } else if (soundOn) {
                const auto index = variants ? reference.draw(quint32(row.sounds.size())) : 0;
                sounds = {expectedWav(row.sounds[qsizetype(index)])};
                modes = {PlayMode::NoWait};
            }
            QStringList faces;
            for (int slot : row.dice)
                faces.append(expectedFace(slotOf(slot).colour, int(reference.draw(6)) + 1));

            w.sound.played.clear();
            child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("previous"));
            QTest::mouseClick(buttonOf(*w.form, row.button), Qt::LeftButton);

            QCOMPARE(w.sound.paths(), sounds);
            for (std::size_t i = 0; i < modes.size(); ++i)
                QCOMPARE(w.sound.played[i].mode, modes[i]);
            QCOMPARE(w.visibleSlots(), row.dice);
            for (qsizetype i = 0; i < row.dice.size(); ++i)
                QCOMPARE(die(w.form, row.dice[i])->pictureSource(), faces[i]);
            QCOMPARE(w.status(), QString::fromLatin1(row.status));
            QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
            QCOMPARE(w.boxes.errors, QStringList());
            QCOMPARE(w.game.generator().draw(1000), reference.draw(1000)); // nothing else drew
            if (!sounds.isEmpty())
                variantsHeard.insert(sounds[0]);
            if (!variants || !soundOn)
                break;
            if (variantsHeard.size() == row.sounds.size())
                break;
        }
        if (variants && soundOn)
            QCOMPARE(variantsHeard.size(), row.sounds.size()); // every variant came up
    }

    // The steps of a throw in their order, as the sound output and the frame
    // wait see them: the sound plays while the dice and the area are as before;
    // by the first frame the other dice are gone and the area is locked; each
    // die rolls its twelve frames in throw order; the status text is the old
    // one until the last frame is over.
    void stepOrder_data() { addThrowRows(); }
    void stepOrder() {
        QFETCH(ExpectedThrow, row);
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("previous"));
        const QList<int> allDice{1, 2, 3, 4, 5, 6};

        QList<QList<int>> visibleAtPlay;
        QList<bool> areaEnabledAtPlay;
        w.sound.onPlay = [&] {
            visibleAtPlay.append(w.visibleSlots());
            areaEnabledAtPlay.append(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
        };
        QList<int> visibleAtFirstWait;
        bool lockedAtEveryWait = true;
        QStringList statusesAtWait, frames;
        int waits = 0;
        w.sleeps.onWait = [&](int) {
            if (waits == 0)
                visibleAtFirstWait = w.visibleSlots();
            lockedAtEveryWait &= !child<QGroupBox>(w.form, "GroupBox2")->isEnabled() &&
                                 !child<QCheckBox>(w.form, "CheckBox2")->isEnabled() &&
                                 !child<QStatusBar>(w.form, "StatusBar1")->isEnabled();
            statusesAtWait.append(w.status());
            const int die = waits / 12;
            frames.append(die < row.dice.size() ? ::die(w.form, row.dice[die])->paintedSource()
                                                : QStringLiteral("a frame too many"));
            ++waits;
        };
        QTest::mouseClick(buttonOf(*w.form, row.button), Qt::LeftButton);

        QCOMPARE(visibleAtPlay, QList<QList<int>>(row.chained ? 2 : 1, allDice));
        QCOMPARE(areaEnabledAtPlay, QList<bool>(row.chained ? 2 : 1, true));
        QCOMPARE(visibleAtFirstWait, row.dice);
        QVERIFY(lockedAtEveryWait);
        QStringList expectedFrames;
        for (int slot : row.dice)
            for (int pass = 0; pass < 2; ++pass)
                for (int face = 1; face <= 6; ++face)
                    expectedFrames.append(expectedFace(slotOf(slot).colour, face));
        QCOMPARE(frames, expectedFrames);
        QCOMPARE(w.sleeps.waits, std::vector<int>(std::size_t(12 * row.dice.size()), 40));
        QCOMPARE(statusesAtWait,
                 QStringList(QList<QString>(12 * row.dice.size(), QStringLiteral("previous"))));
        QCOMPARE(w.status(), QString::fromLatin1(row.status));
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
    }

    // Whether the last die's final face is painted by the throw itself or by
    // the message loop at its end, told apart by a face that fails when
    // painted: painted at once, the failure ends the throw before its status
    // text; painted by the loop, it is reported and the throw goes on to its
    // end. The earlier dice are always painted at once.
    void lastFacePainted_data() { addThrowRows(); }
    void lastFacePainted() {
        QFETCH(ExpectedThrow, row);
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("previous"));
        const char *colour = slotOf(row.dice.back()).colour;
        // After the last frame every face of the last die's colour becomes an
        // empty file, which loads but fails when painted.
        const int frames = 12 * int(row.dice.size());
        w.sleeps.onWait = [&](int) {
            if (int(w.sleeps.waits.size()) == frames)
                for (int n = 1; n <= 6; ++n)
                    w.folder.write(expectedFace(colour, n), {});
        };
        QTest::mouseClick(buttonOf(*w.form, row.button), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(w.boxes.errors, QStringList{"JPEG error #42."});
        QCOMPARE(w.status(),
                 row.lastFaceAtOnce ? QStringLiteral("previous") : QString::fromLatin1(row.status));
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
    }

    // Input made while the waited-for first sound plays (rocket launcher, BFG)
    // is handled inside the dice's vanishing, not at the end of the throw: F11
    // there shows all six dice again before the first frame, and they stay.
    void inputDuringWaitingSound_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("byKey"); // F11, or a click on the show-all button
        for (const ExpectedThrow &row : ExpectedThrows)
            if (row.chained) {
                QTest::newRow(qPrintable(QStringLiteral("%1, F11").arg(row.button)))
                    << row.button << row.status << true;
                QTest::newRow(qPrintable(QStringLiteral("%1, show-all click").arg(row.button)))
                    << row.button << row.status << false;
            }
    }
    void inputDuringWaitingSound() {
        QFETCH(QString, button);
        QFETCH(QString, status);
        QFETCH(bool, byKey);
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("previous"));
        w.sound.onPlay = [&] {
            if (w.sound.played.size() != 1)
                return;
            QCOMPARE(w.sound.played[0].mode, PlayMode::Wait);
            if (byKey)
                queue(w.form.get(), [&] { QTest::keyClick(w.form->windowHandle(), Qt::Key_F11); });
            else
                postClick(child<QToolButton>(w.form, "SpeedButton2"));
        };
        QList<int> visibleAtFirstWait;
        QStringList statusesAtWait;
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 1)
                visibleAtFirstWait = w.visibleSlots();
            statusesAtWait.append(w.status());
        };
        QTest::mouseClick(buttonOf(*w.form, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(visibleAtFirstWait, (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(!statusesAtWait.isEmpty());
        QCOMPARE(statusesAtWait, QStringList(QList<QString>(statusesAtWait.size(),
                                                            QStringLiteral("Showing all dice"))));
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(w.status(), status);
    }

    // Input made during the animation waits until the dice have all rolled and
    // runs before the status text is written, inside the throw: a die throw
    // run there plays to its end, then the row's text replaces its own.
    void inputDuringAnimation_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QList<int>>("visibleAfter");
        QTest::addColumn<QStringList>("statusHistory");
        QTest::addColumn<int>("waits");
        QTest::newRow("click on the red die")
            << "RedDie" << QList<int>{2, 3} << QStringList{"Single die throw (red)", "Zombie Throw"}
            << 36;
        QTest::newRow("F2") << "F2" << QList<int>{2, 3}
                            << QStringList{"Single die throw (red)", "Zombie Throw"} << 36;
        QTest::newRow("F1 shows the hidden yellow die")
            << "F1" << QList<int>{1, 2, 3}
            << QStringList{"Single die throw (yellow)", "Zombie Throw"} << 36;
        QTest::newRow("F11") << "F11" << QList<int>{1, 2, 3, 4, 5, 6}
                             << QStringList{"Showing all dice", "Zombie Throw"} << 24;
        QTest::newRow("F12") << "F12" << QList<int>{}
                             << QStringList{"Hiding all dice", "Zombie Throw"} << 24;
    }
    void inputDuringAnimation() {
        QFETCH(QString, input);
        QFETCH(QList<int>, visibleAfter);
        QFETCH(QStringList, statusHistory);
        QFETCH(int, waits);
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage(QStringLiteral("previous"));
        StatusHistory history(child<QStatusBar>(w.form, "StatusBar1"));
        QStringList statusesAtWait;
        QList<int> visibleAtLastThrowFrame;
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 1) {
                if (input.startsWith('F'))
                    queue(w.form.get(), [&] {
                        QTest::keyClick(w.form->windowHandle(),
                                        Qt::Key(Qt::Key_F1 + input.mid(1).toInt() - 1));
                    });
                else
                    postClick(w.form->findChild<QWidget *>(input));
            }
            if (w.sleeps.waits.size() == 24)
                visibleAtLastThrowFrame = w.visibleSlots();
            statusesAtWait.append(w.status());
        };
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(int(w.sleeps.waits.size()), waits);
        // Nothing ran before the zombie's own dice had rolled.
        QCOMPARE(visibleAtLastThrowFrame, (QList<int>{2, 3}));
        QCOMPARE(statusesAtWait, QStringList(QList<QString>(waits, QStringLiteral("previous"))));
        QCOMPARE(history.texts, statusHistory);
        QCOMPARE(w.visibleSlots(), visibleAfter);
        QCOMPARE(w.status(), QStringLiteral("Zombie Throw"));
    }

    // Clicks on the locked attack area are lost: a second card, the "Sound FX"
    // box and the status bar, which lie inside it.
    void clicksOnTheLockedAreaAreLost() {
        WindowFixture w;
        bool posted = false;
        w.sleeps.onWait = [&](int) {
            if (!posted) {
                posted = true;
                postClick(child<CardButton>(w.form, "CyberdemonThrow"));
                postClick(child<CardButton>(w.form, "FistThrow"));
                postClick(child<QCheckBox>(w.form, "CheckBox2"));
                postClick(child<QStatusBar>(w.form, "StatusBar1"));
            }
        };
        StatusHistory history(child<QStatusBar>(w.form, "StatusBar1"));
        QTest::mouseClick(child<CardButton>(w.form, "FistThrow"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(w.sound.played.size(), std::size_t(1));
        QCOMPARE(w.sleeps.waits.size(), std::size_t(12));
        QCOMPARE(w.visibleSlots(), QList<int>{2});
        QCOMPARE(history.texts, QStringList{"Fist Throw"});
        QVERIFY(child<QCheckBox>(w.form, "CheckBox2")->isChecked());
        // Unlocked again, the box takes a click.
        QTest::mouseClick(child<QCheckBox>(w.form, "CheckBox2"), Qt::LeftButton);
        QVERIFY(!child<QCheckBox>(w.form, "CheckBox2")->isChecked());
    }

    // A face missing in the middle of a throw ends it there: dice already rolled
    // keep their pictures, the rest their old ones, the status stays, and the
    // attack area takes clicks again.
    void missingFaceInTheMiddleOfAThrow() {
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage("previous");
        w.folder.remove("dice/blue_side_2.jpg");
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(
            w.boxes.errors,
            QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                            .arg(QDir::toNativeSeparators(w.folder.path("dice/blue_side_2.jpg")))});
        QVERIFY(
            child<StretchImage>(w.form, "RedDie")->pictureSource().startsWith("dice/red_side_"));
        QCOMPARE(child<StretchImage>(w.form, "BlueDie1")->pictureSource(),
                 QStringLiteral("dice/blue_side_1.jpg"));
        QCOMPARE(w.status(), QStringLiteral("previous"));
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
        QTest::mouseClick(child<CardButton>(w.form, "FistThrow"), Qt::LeftButton);
        QCOMPARE(w.status(), QStringLiteral("Fist Throw"));
    }

    // The throw takes the focus from the "Sound FX" box and does not give it
    // back; activating the main window again does.
    void focusLeavesTheSoundBoxUntilReactivation() {
        WindowFixture w;
        QCOMPARE(QApplication::focusWidget(), child<QCheckBox>(w.form, "CheckBox2"));
        QTest::mouseClick(child<CardButton>(w.form, "FistThrow"), Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != child<QCheckBox>(w.form, "CheckBox2"));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(child<QCheckBox>(w.form, "CheckBox2")->isChecked());

        QTest::keyClick(w.form->windowHandle(), Qt::Key_F10);
        QVERIFY(QTest::qWaitForWindowActive(w.overview.get()));
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QCOMPARE(QApplication::focusWidget(), child<QCheckBox>(w.form, "CheckBox2"));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(!child<QCheckBox>(w.form, "CheckBox2")->isChecked());
    }

    // While locked the area looks the same: cards, status bar and switch alike.
    // Locking and unlocking it repaint no card: each painting of a card decodes
    // it again.
    void lockedAreaLooksTheSame() {
        WindowFixture w;
        child<QStatusBar>(w.form, "StatusBar1")->showMessage("Zombie Throw");
        QCoreApplication::processEvents();
        const QImage before = child<QGroupBox>(w.form, "GroupBox2")->grab().toImage();
        PaintCounter paints{child<StretchImage>(w.form, "Image1"),
                            child<StretchImage>(w.form, "Image2")};
        child<QGroupBox>(w.form, "GroupBox2")->setEnabled(false);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        const QImage locked = child<QGroupBox>(w.form, "GroupBox2")->grab().toImage();
        paints.count = 0;
        child<QGroupBox>(w.form, "GroupBox2")->setEnabled(true);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        QCOMPARE(locked, before);
    }

    // The About button: the keen sound without waiting, then the 14 lines in a
    // plain box; without sound, the box alone.
    void aboutMessage() {
        WindowFixture w;
        QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton3"), Qt::LeftButton);
        QCOMPARE(w.sound.paths(), QStringList{"wav/keen.wav"});
        QCOMPARE(w.sound.played[0].mode, PlayMode::NoWait);
        QCOMPARE(w.boxes.plain.size(), 1);
        const QStringList lines = w.boxes.plain[0].split('\n');
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines[0], "Kravix: The Boardgame & Expansion - Dice Simulator, v1.3");
        QCOMPARE(lines[1], "build date: 2007/12/18");
        QCOMPARE(lines[12], "A version of this dice simulator excluding the expansion");
        QCOMPARE(lines[13], "weapons and monsters is also available");
        for (int empty : {2, 5, 11})
            QCOMPARE(lines[empty], QString());
        for (int written : {3, 4, 6, 7, 8, 9, 10})
            QVERIFY2(!lines[written].isEmpty(), qPrintable(QString::number(written + 1)));
        QCOMPARE(w.status(), QString());
        QCOMPARE(w.sleeps.waits.size(), std::size_t(0));

        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false);
        const quint32 next = RandomGenerator(w.game.generator()).draw(1000);
        QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton3"), Qt::LeftButton);
        QCOMPARE(w.sound.played.size(), std::size_t(1));
        QCOMPARE(w.boxes.plain.size(), 2);
        QCOMPARE(w.boxes.plain[1], w.boxes.plain[0]);
        QCOMPARE(w.game.generator().draw(1000), next);
    }
};

QTEST_MAIN(TestThrows)
#include "tst_throws.moc"
