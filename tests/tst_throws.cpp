#include "WindowFixture.h"

#include "CardButton.h"
#include "FacePath.h"
#include "Latin1.h"
#include "Random.h"
#include "StretchImage.h"
#include "ThrowTable.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace {
CardButton *buttonOf(TForm1 &form, std::string_view name) {
    return form.findChild<CardButton *>(latin1(name));
}

QString wav(std::string_view name) {
    return QStringLiteral("wav/%1.wav").arg(latin1(name));
}
} // namespace

namespace {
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
} // namespace

class TestThrows : public QObject {
    Q_OBJECT
private slots:
    // Every row: exactly its dice visible afterwards, each on the face drawn for
    // it, its status text, and its sound chosen by the drawn variant index.
    void everyRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("soundOn");
        for (int i = 0; i < ThrowCount; ++i) {
            QTest::newRow(qPrintable(latin1(Throws[std::size_t(i)].button) + " sound on"))
                << i << true;
            QTest::newRow(qPrintable(latin1(Throws[std::size_t(i)].button) + " sound off"))
                << i << false;
        }
    }
    void everyRow() {
        QFETCH(int, row);
        QFETCH(bool, soundOn);
        const ThrowRow &t = Throws[std::size_t(row)];
        WindowFixture w;
        w.form->CheckBox2->setChecked(soundOn);
        w.form->setStatus("previous");
        const quint32 seed = 1000 + quint32(row);
        processRandom().seed(seed);
        RandomGenerator reference;
        reference.seed(seed);

        // Expected sound and draws: the variant index first (sound on only), then one face per die.
        QStringList sounds;
        std::vector<PlayMode> modes;
        if (soundOn) {
            if (t.sound.chained()) {
                sounds = {wav(t.sound.variants[0]), wav(t.sound.then)};
                modes = {PlayMode::Wait, PlayMode::NoWait};
            } else {
                const std::size_t index =
                    t.sound.variantCount > 1 ? reference.draw(quint32(t.sound.variantCount)) : 0;
                sounds = {wav(t.sound.variants[index])};
                modes = {PlayMode::NoWait};
            }
        }
        QList<int> dice;
        QStringList faces;
        for (int i = 0; i < t.diceCount; ++i) {
            const int slot = t.dice[std::size_t(i)];
            dice.append(slot);
            faces.append(facePath(slotInfo(slot).colour, int(reference.draw(6)) + 1));
        }

        // During the animation the status bar still names the previous throw
        // and the attack area is locked.
        bool lockedWhileRolling = true, previousStatus = true;
        setSleepHook([&](int) {
            lockedWhileRolling &= !w.form->GroupBox2->isEnabled();
            previousStatus &= w.status() == "previous";
        });
        QTest::mouseClick(buttonOf(*w.form, t.button), Qt::LeftButton);
        setSleepHook({});

        QCOMPARE(w.sound.paths(), sounds);
        for (std::size_t i = 0; i < modes.size(); ++i)
            QCOMPARE(w.sound.played[i].mode, modes[i]);
        QCOMPARE(w.visibleSlots(), dice);
        for (int i = 0; i < t.diceCount; ++i)
            QCOMPARE(w.form->dice().die(dice[i])->pictureSource(), faces[i]);
        QCOMPARE(w.status(), latin1(t.status));
        QVERIFY(lockedWhileRolling && previousStatus);
        QVERIFY(w.form->GroupBox2->isEnabled());
        QVERIFY(w.boxes.errors.isEmpty());
        // The next draw is the reference's next: nothing else drew.
        QCOMPARE(processRandom().draw(1000), reference.draw(1000));
    }

    void lastFacePaintedAtOnceExceptSevenRows() {
        QStringList deferred;
        for (const ThrowRow &t : Throws)
            if (!t.repaintLastFace)
                deferred.append(latin1(t.button));
        QCOMPARE(deferred, (QStringList{"ImpThrow", "SpiderThrow", "CherubThrow", "SentryBotThrow",
                                        "PistolThrow", "ShotgunThrow", "MachineGunThrow"}));
    }

    // A final face that fails when painted: by the throw's own repaint it ends
    // the throw; painted by the message loop it is reported and the throw ends normally.
    void finalFacePaintingFails_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("painted at once") << "ZombieThrow"
                                         << "previous";
        QTest::newRow("painted by the message loop") << "ImpThrow"
                                                     << "Imp Throw";
    }
    void finalFacePaintingFails() {
        QFETCH(QString, button);
        QFETCH(QString, status);
        WindowFixture w;
        w.form->setStatus("previous");
        // After the last die's last frame every blue face becomes an empty file,
        // which loads but fails when painted.
        const int frames = 24;
        int waits = 0;
        setSleepHook([&](int) {
            if (++waits == frames)
                for (int n = 1; n <= 6; ++n)
                    w.folder.write(facePath(DieColour::Blue, n), {});
        });
        QTest::mouseClick(buttonOf(*w.form, button.toStdString()), Qt::LeftButton);
        setSleepHook({});
        QCOMPARE(w.boxes.errors, QStringList{"JPEG error #42."});
        QCOMPARE(w.status(), status);
        QVERIFY(w.form->GroupBox2->isEnabled());
    }

    // A second click on a card during a throw falls on the locked area and is lost.
    void secondClickDuringThrowIsLost() {
        WindowFixture w;
        bool posted = false;
        setSleepHook([&](int) {
            if (!posted) {
                posted = true;
                postClick(w.form->FistThrow);
                postClick(w.form->CyberdemonThrow);
            }
        });
        QTest::mouseClick(w.form->FistThrow, Qt::LeftButton);
        QCoreApplication::processEvents();
        setSleepHook({});
        QCOMPARE(w.sound.played.size(), std::size_t(1));
        QCOMPARE(w.visibleSlots(), QList<int>{2});
        QCOMPARE(w.status(), QStringLiteral("Fist Throw"));
    }

    // A die click queued during a throw runs at its end, inside it; the throw's
    // status text then replaces the die's.
    void dieClickDuringThrowRunsAtTheEnd() {
        WindowFixture w;
        QStringList statusesAtWait;
        int waits = 0;
        setSleepHook([&](int) {
            if (++waits == 1)
                postClick(w.form->RedDie);
            statusesAtWait.append(w.status());
        });
        QTest::mouseClick(w.form->ZombieThrow, Qt::LeftButton);
        setSleepHook({});
        QCOMPARE(waits, 36); // red, blue 1, then the queued red throw
        QCOMPARE(w.status(), QStringLiteral("Zombie Throw"));
        QCOMPARE(w.visibleSlots(), (QList<int>{2, 3}));
    }

    // Input made while the first sound of a chained cue plays is handled as the dice vanish.
    void inputDuringWaitingSoundHandledWhenDiceVanish() {
        WindowFixture w;
        w.sound.onPlay = [&] {
            if (w.sound.played.size() == 1)
                postClick(w.form->SpeedButton2);
        };
        QTest::mouseClick(w.form->BFGThrow, Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(w.status(), QStringLiteral("BFG9000 throw"));
        w.sound.played.clear();
        w.sound.onPlay = [&] {
            if (w.sound.played.size() == 1)
                postClick(w.form->SpeedButton2);
        };
        QTest::mouseClick(w.form->RocketLauncherThrow, Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3, 4, 5, 6}));
    }

    // A face missing in the middle of a throw ends it there: dice already rolled
    // keep their pictures, the rest their old ones, the status stays, and the
    // attack area takes clicks again.
    void missingFaceInTheMiddleOfAThrow() {
        WindowFixture w;
        w.form->setStatus("previous");
        w.folder.remove("dice/blue_side_2.jpg");
        QTest::mouseClick(w.form->ZombieThrow, Qt::LeftButton);
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY(w.boxes.errors[0].contains("blue_side_2.jpg"));
        QVERIFY(w.form->RedDie->pictureSource().startsWith("dice/red_side_"));
        QCOMPARE(w.form->BlueDie1->pictureSource(), QStringLiteral("dice/blue_side_1.jpg"));
        QCOMPARE(w.status(), QStringLiteral("previous"));
        QVERIFY(w.form->GroupBox2->isEnabled());
        QTest::mouseClick(w.form->FistThrow, Qt::LeftButton);
        QCOMPARE(w.status(), QStringLiteral("Fist Throw"));
    }

    // The throw takes the focus from the "Sound FX" box and does not give it back.
    void throwTakesFocusFromSoundBox() {
        WindowFixture w;
        QCOMPARE(QApplication::focusWidget(), w.form->CheckBox2);
        QTest::mouseClick(w.form->FistThrow, Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != w.form->CheckBox2);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(w.form->CheckBox2->isChecked());
    }

    // While locked the area looks the same: cards, status bar and switch alike.
    // Locking and unlocking it repaint no card: each painting of a card decodes
    // it again.
    void lockedAreaLooksTheSame() {
        WindowFixture w;
        w.form->setStatus("Zombie Throw");
        QCoreApplication::processEvents();
        const QImage before = w.form->GroupBox2->grab().toImage();
        PaintCounter paints{w.form->Image1, w.form->Image2};
        w.form->GroupBox2->setEnabled(false);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        const QImage locked = w.form->GroupBox2->grab().toImage();
        paints.count = 0;
        w.form->GroupBox2->setEnabled(true);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        QCOMPARE(locked, before);
    }

    void aboutMessage() {
        WindowFixture w;
        QTest::mouseClick(w.form->SpeedButton3, Qt::LeftButton);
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

        w.form->CheckBox2->setChecked(false);
        QTest::mouseClick(w.form->SpeedButton3, Qt::LeftButton);
        QCOMPARE(w.sound.played.size(), std::size_t(1));
        QCOMPARE(w.boxes.plain.size(), 2);
    }
};

QTEST_MAIN(TestThrows)
#include "tst_throws.moc"
