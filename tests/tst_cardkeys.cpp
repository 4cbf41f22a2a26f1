// The cards from the keyboard: every card thrown by its letters, as a click
// throws it, in each of the program's windows; the function keys, Space and Tab
// as they were, whatever letters came before; a card's letters during a throw.

#include "WindowFixture.h"

#include "ExpectedTables.h"
#include "FacesAndSoundsWindow.h"
#include "Random.h"
#include "ThrowLog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(ExpectedThrow)

namespace {

const ExpectedThrow &throwOf(const QString &button) {
    for (const ExpectedThrow &row : ExpectedThrows)
        if (QLatin1String(row.button) == button)
            return row;
    qFatal("no card %s", qPrintable(button));
}

// Types `letters` into `window`, one key press and release each; a '+' makes
// the next letter a capital (Shift held), a '^' adds Ctrl, a '@' Alt, a '~'
// repeats the next letter as a key held down, and a '!' is Escape.
void type(QWidget *window, const QString &letters) {
    Qt::KeyboardModifiers held;
    bool repeat = false;
    for (QChar c : letters) {
        if (c == '+' || c == '^' || c == '@') {
            held |=
                c == '+' ? Qt::ShiftModifier : (c == '^' ? Qt::ControlModifier : Qt::AltModifier);
            continue;
        }
        if (c == '~') {
            repeat = true;
            continue;
        }
        const Qt::Key key = c == '!' ? Qt::Key_Escape : Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
        if (repeat) { // a key held down: the window system sends it again
            QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            QKeyEvent press(QEvent::KeyPress, key, held, c.toLower(), true);
            QApplication::sendEvent(to, &press);
        } else {
            QTest::keyClick(window->windowHandle(), key, held);
        }
        held = {};
        repeat = false;
    }
}

QString dieState(WindowFixture &w, int slot) {
    return QAccessible::queryAccessibleInterface(die(w.form, slot))->text(QAccessible::Name);
}

// The faces a throw of `dice` lands on after `seed`, with no sound drawn.
QList<int> facesAfter(quint32 seed, const QList<int> &dice) {
    RandomGenerator reference;
    reference.seed(seed);
    QList<int> faces;
    for (qsizetype i = 0; i < dice.size(); ++i)
        faces.append(int(reference.draw(6)) + 1);
    return faces;
}

} // namespace

class TestCardKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each card's letters throw it as a click does: its sound (with its variant
    // drawn as a click draws it), its dice on their faces, its status text.
    void everyCardByItsKeys_data() {
        QTest::addColumn<ExpectedThrow>("row");
        QTest::addColumn<QString>("keys");
        for (const ExpectedCardKeys &card : ExpectedKeysOfCards)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(card.attacker, card.keys)))
                << throwOf(card.button) << QString::fromLatin1(card.keys);
    }
    void everyCardByItsKeys() {
        QFETCH(ExpectedThrow, row);
        QFETCH(QString, keys);
        QVERIFY(keys.size() <= 3);
        const quint32 seed = 11;
        const auto throwBy = [&](bool keyboard) {
            WindowFixture w;
            w.game.generator().seed(seed);
            if (keyboard)
                type(w.form.get(), keys);
            else
                QTest::mouseClick(w.form->findChild<QWidget *>(row.button), Qt::LeftButton);
            QStringList faces;
            for (int slot : row.dice)
                faces.append(die(w.form, slot)->pictureSource());
            QStringList modes;
            for (const auto &played : w.sound.played)
                modes.append(played.path + (played.mode == PlayMode::Wait ? " wait" : " no wait"));
            return QStringList{w.status(), faces.join(' '), modes.join(", "),
                               QString::number(w.sleeps.waits.size()),
                               QString::number(w.game.generator().draw(1000))} +
                   QStringList{QString::number(w.visibleSlots().size())};
        };
        const QStringList byKeys = throwBy(true);
        QCOMPARE(byKeys[0], QString::fromLatin1(row.status));
        QCOMPARE(byKeys[3], QString::number(12 * row.dice.size()));
        QCOMPARE(byKeys[5], QString::number(row.dice.size()));
        QVERIFY(byKeys[2].contains(QStringLiteral(".wav")));
        QCOMPARE(byKeys, throwBy(false));
    }

    // The letters work in the overview, the throw log and the faces and sounds
    // window as in the main window.
    void keysInEveryWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "Form1";
        QTest::newRow("overview") << "Form2";
        QTest::newRow("throw log") << "ThrowLogWindow";
        QTest::newRow("faces and sounds") << "FacesAndSoundsWindow";
    }
    void keysInEveryWindow() {
        QFETCH(QString, window);
        WindowFixture w;
        QTemporaryDir counts;
        ThrowLog log{CountsFile(counts.filePath("face-counts.json"))};
        QObject::connect(&w.game, &Game::throwFinished, &log, &ThrowLog::throwFinished);
        QWidget *target = w.form.get();
        RecordingSoundOutput sound;
        FacesAndSoundsWindow facesAndSounds(sound, w.pack);
        if (window == "Form2") {
            w.overview->showOverview();
            target = w.overview.get();
        } else if (window == "ThrowLogWindow") {
            log.showWindow();
            target = log.window();
        } else if (window == "FacesAndSoundsWindow") {
            facesAndSounds.show();
            facesAndSounds.activateWindow();
            target = &facesAndSounds;
        }
        QVERIFY(QTest::qWaitForWindowActive(target));
        type(target, "FIS");
        QCOMPARE(w.status(), QStringLiteral("Fist Throw"));
        QCOMPARE(w.visibleSlots(), QList<int>{2});
        QCOMPARE(log.rows().size(), std::size_t(1));
    }

    // How letters come together into a card's keys.
    void typing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status"); // empty: no throw
        QTest::newRow("capitals") << "+F+I+S"
                                  << "Fist Throw";
        QTest::newRow("a capital, then small letters") << "+ZOM"
                                                       << "Zombie Throw";
        QTest::newRow("Ctrl held: nothing") << "^F^I^S"
                                            << "";
        QTest::newRow("Alt held: nothing") << "@F@I@S"
                                           << "";
        QTest::newRow("Ctrl on the last letter: nothing") << "FI^S"
                                                          << "";
        QTest::newRow("a letter that fits no card starts over") << "ZZOM"
                                                                << "Zombie Throw";
        QTest::newRow("a wrong start, then the right keys") << "PINPD"
                                                            << "Pinky Demon Throw";
        QTest::newRow("a letter of no card in between") << "ZOXM"
                                                        << "";
        QTest::newRow("Escape in between") << "ZO!M"
                                           << "";
        QTest::newRow("Escape, then the keys again") << "ZO!ZOM"
                                                     << "Zombie Throw";
        QTest::newRow("a held key types once") << "FI~IS"
                                               << "Fist Throw";
        QTest::newRow("two cards one after the other") << "FISSC"
                                                       << "Soul Cube Throw";
        QTest::newRow("the whole name: the first card, then nothing") << "ZOMBIE"
                                                                      << "Zombie Throw";
    }
    void typing() {
        QFETCH(QString, typed);
        QFETCH(QString, status);
        WindowFixture w;
        type(w.form.get(), typed);
        QCOMPARE(w.status(), status);
        QCOMPARE(w.boxes.errors, QStringList());
    }

    // Card letters typed before a function key change nothing about it: F1 to
    // F6, F10, F11 and F12 do what they always did, with Shift, Ctrl or Alt
    // nothing; and they break the letters off, so none that follows completes
    // a card.
    void specifiedKeysAfterLetters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("overview");
        const std::pair<Qt::Key, const char *> keys[] = {
            {Qt::Key_F1, "Single die throw (yellow)"},
            {Qt::Key_F2, "Single die throw (red)"},
            {Qt::Key_F3, "Single die throw (blue 1)"},
            {Qt::Key_F4, "Single die throw (blue 2)"},
            {Qt::Key_F5, "Single die throw (green 1)"},
            {Qt::Key_F6, "Single die throw (green 2)"},
            {Qt::Key_F10, ""},
            {Qt::Key_F11, "Showing all dice"},
            {Qt::Key_F12, "Hiding all dice"},
        };
        for (const auto &[key, status] : keys) {
            const QString name = QKeySequence(key).toString();
            const int frames = key <= Qt::Key_F6 ? 12 : 0;
            QTest::newRow(qPrintable(name))
                << int(key) << 0 << status << frames << (key == Qt::Key_F10);
            for (auto [mod, label] :
                 {std::pair{Qt::ShiftModifier, "Shift+"}, std::pair{Qt::ControlModifier, "Ctrl+"},
                  std::pair{Qt::AltModifier, "Alt+"}})
                QTest::newRow(qPrintable(label + name)) << int(key) << int(mod) << "" << 0 << false;
        }
    }
    void specifiedKeysAfterLetters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, status);
        QFETCH(int, frames);
        QFETCH(bool, overview);
        WindowFixture w;
        type(w.form.get(), "CY"); // two of the cyberdemon's three letters
        QTest::keyClick(w.form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(w.status(), status);
        QCOMPARE(int(w.sleeps.waits.size()), frames);
        QCOMPARE(w.overview->isVisible(), overview);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!child<QMenuBar>(w.form, "MainMenu1")->isVisible());
        type(w.form.get(), "B"); // the cyberdemon's last letter, after the break
        QCOMPARE(w.status(), status);
        QCOMPARE(int(w.sleeps.waits.size()), frames);
        QVERIFY(w.sound.played.empty());
    }

    // Space still toggles "Sound FX" at start, between letters too, and the box
    // stays the only control Tab reaches; letters never take the focus.
    void spaceAndTabAsBefore() {
        WindowFixture w;
        QCheckBox *box = child<QCheckBox>(w.form, "CheckBox2");
        QCOMPARE(QApplication::focusWidget(), box);
        type(w.form.get(), "ZO");
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(!box->isChecked());
        type(w.form.get(), "M");
        QCOMPARE(w.status(), QString());
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(box->isChecked());
        // A throw by keys takes the focus from the box, as a click does.
        type(w.form.get(), "ZOM");
        QCOMPARE(w.status(), QStringLiteral("Zombie Throw"));
        QVERIFY(QApplication::focusWidget() != box);
        for (QWidget *child : w.form->findChildren<QWidget *>())
            if (child != box)
                QVERIFY2(!(child->focusPolicy() & Qt::TabFocus), qPrintable(child->objectName()));
    }

    // A card's keys pressed while a throw runs wait in the queue and reach the
    // locked attack area, which takes them no more than a click: one throw.
    void cardKeysDuringAThrow_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the same card") << "FIS";
        QTest::newRow("another card") << "ZOM";
        QTest::newRow("two cards") << "ZOMBFG";
    }
    void cardKeysDuringAThrow() {
        QFETCH(QString, typed);
        WindowFixture w;
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 1)
                QTimer::singleShot(0, w.form.get(), [&] { type(w.form.get(), typed); });
        };
        QStringList statuses;
        QObject::connect(child<QStatusBar>(w.form, "StatusBar1"), &QStatusBar::messageChanged,
                         w.form.get(), [&](const QString &text) { statuses.append(text); });
        type(w.form.get(), "FIS");
        QCoreApplication::processEvents();
        QCOMPARE(statuses, QStringList{"Fist Throw"});
        QCOMPARE(w.sound.played.size(), std::size_t(1));
        QCOMPARE(w.sleeps.waits.size(), std::size_t(12));
        QCOMPARE(w.visibleSlots(), QList<int>{2});
        // Unlocked again, the area takes a card's keys.
        w.sleeps.onWait = {};
        type(w.form.get(), "ZOM");
        QCOMPARE(w.status(), QStringLiteral("Zombie Throw"));
    }

    // A die's key during a throw still throws the die, inside the card's throw.
    void dieKeyDuringAKeyedThrow() {
        WindowFixture w;
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 1)
                QTimer::singleShot(0, w.form.get(),
                                   [&] { QTest::keyClick(w.form->windowHandle(), Qt::Key_F1); });
        };
        type(w.form.get(), "FIS");
        QCOMPARE(w.sleeps.waits.size(), std::size_t(24));
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2}));
        QCOMPARE(w.status(), QStringLiteral("Fist Throw"));
    }

    // Behind a modal box the letters do nothing.
    void lettersBlockedByModalBox() {
        WindowFixture w;
        QMessageBox box(QMessageBox::Critical, "t", "modal", QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        type(&box, "FIS");
        type(w.form.get(), "FIS");
        QCOMPARE(w.status(), QString());
        QVERIFY(w.sleeps.waits.empty());
    }

    // A die's accessible name carries what the game says it shows, or "hidden".
    void diceSayTheirFaces_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("dice");
        QTest::newRow("cyberdemon: all six") << "CYB" << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("zombie: red and blue 1") << "ZOM" << QList<int>{2, 3};
        QTest::newRow("fist: red alone") << "FIS" << QList<int>{2};
    }
    void diceSayTheirFaces() {
        QFETCH(QString, keys);
        QFETCH(QList<int>, dice);
        const char *const names[] = {"Yellow die", "Red die",     "Blue die 1",
                                     "Blue die 2", "Green die 1", "Green die 2"};
        WindowFixture w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false); // no sound draws
        w.game.generator().seed(5);
        type(w.form.get(), keys);
        const QList<int> faces = facesAfter(5, dice);
        for (int slot = 1; slot <= 6; ++slot) {
            const qsizetype at = dice.indexOf(slot);
            const QString expected =
                QLatin1String(names[slot - 1]) + ": " +
                (at < 0 ? QStringLiteral("hidden") : QString::number(faces[at]));
            QCOMPARE(dieState(w, slot), expected);
        }
        // F11 shows them all again with the faces they had; F12 hides them.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F12);
        QCOMPARE(dieState(w, 2), QStringLiteral("Red die: hidden"));
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F11);
        QCOMPARE(dieState(w, 2),
                 QStringLiteral("Red die: ") + QString::number(faces[dice.indexOf(2)]));
    }
};

QTEST_MAIN(TestCardKeys)
#include "tst_cardkeys.moc"
