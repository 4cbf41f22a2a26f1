// The game's commands, step by step, through a view that records what it is
// asked: the order of sounds, draws, frames, waits, messages and status texts,
// and what observers are told of each throw. No window is needed here; the
// window suites check what only a window shows.
#include "ExpectedTables.h"
#include "Game.h"
#include "PlatformError.h"
#include "RecordingView.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// The twelve animation frames of a die, as the view sees them.
QStringList rollSteps(int slot) {
    QStringList steps;
    for (int pass = 0; pass < 2; ++pass)
        for (int face = 1; face <= 6; ++face)
            steps << QStringLiteral("load %1 %2").arg(slot).arg(face)
                  << QStringLiteral("repaint %1").arg(slot) << QStringLiteral("wait 40");
    return steps;
}

QString soundStep(const QString &name, bool waiting = false) {
    return QStringLiteral("sound wav/%1.wav%2").arg(name, waiting ? " waiting" : "");
}

// A game on a recording view, its sounds logged among the view's steps and its
// reports kept.
struct GameFixture {
    GameFixture() {
        game.setView(&view);
        sound.onPlay = [this] {
            const RecordingSoundOutput::Played &p = sound.played.back();
            view.steps.append(QStringLiteral("sound ") + p.path +
                              (p.mode == PlayMode::Wait ? " waiting" : ""));
        };
        QObject::connect(&game, &Game::throwFinished,
                         [this](const FinishedThrow &f) { reports.push_back(f); });
    }
    RecordingSoundOutput sound;
    RecordingView view;
    Game game{sound};
    std::vector<FinishedThrow> reports;
};

} // namespace

class GameTest : public QObject {
    Q_OBJECT
private slots:
    // A new game seeds from the clock once, then draws one face for each die in
    // the order yellow, red, green 1, green 2, blue 1, blue 2; nothing else.
    void startFacesFollowTheDrawOrder() {
        GameFixture g;
        FixedClock clock(20071218);
        g.game.start();
        RandomGenerator reference;
        reference.seed(20071218);
        QStringList expected;
        for (int slot : {1, 2, 5, 6, 3, 4})
            expected << QStringLiteral("load %1 %2").arg(slot).arg(reference.draw(6) + 1);
        QCOMPARE(g.view.steps, expected);
        QCOMPARE(clock.reads, 1);
        QVERIFY(g.reports.empty());
    }

    // Every card throw in its exact steps, with the sound on and off.
    void cardThrowSteps_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("soundOn");
        for (int row = 0; row < ExpectedThrows.size(); ++row) {
            QTest::addRow("%s, sound on", ExpectedThrows[row].button) << row << true;
            QTest::addRow("%s, sound off", ExpectedThrows[row].button) << row << false;
        }
    }
    void cardThrowSteps() {
        QFETCH(int, row);
        QFETCH(bool, soundOn);
        const ExpectedThrow &t = ExpectedThrows[row];
        GameFixture g;
        g.view.sound = soundOn;
        g.game.generator().seed(1234u + quint32(row));
        RandomGenerator reference;
        reference.seed(1234u + quint32(row));

        g.game.throwCard(ThrowId(row));

        QStringList expected;
        if (soundOn && t.chained)
            expected << soundStep(t.sounds[0], true) << soundStep(t.sounds[1]);
        else if (soundOn && t.sounds.size() > 1) // a variant is drawn only where there is a choice
            expected << soundStep(t.sounds[int(reference.draw(quint32(t.sounds.size())))]);
        else if (soundOn)
            expected << soundStep(t.sounds[0]);
        expected << "area off"
                 << "hide 1"
                 << "hide 2"
                 << "hide 3"
                 << "hide 4"
                 << "hide 5"
                 << "hide 6"
                 << "messages";
        for (int slot : t.dice)
            expected << QStringLiteral("show %1").arg(slot);
        std::vector<LandedDie> landed;
        for (int slot : t.dice) {
            expected << rollSteps(slot);
            const int face = int(reference.draw(6)) + 1;
            landed.push_back({slot, face});
            expected << QStringLiteral("load %1 %2").arg(slot).arg(face);
            if (slot != t.dice.back() || t.lastFaceAtOnce)
                expected << QStringLiteral("repaint %1").arg(slot);
        }
        expected << "messages" << QStringLiteral("status ") + t.status << "area on";
        QCOMPARE(g.view.steps, expected);
        QCOMPARE(g.game.generator().draw(1000), reference.draw(1000)); // nothing else drew

        QCOMPARE(g.reports.size(), std::size_t(1));
        QCOMPARE(g.reports[0].name, QString::fromLatin1(t.status));
        QVERIFY(g.reports[0].dice == landed);
        QVERIFY(!g.reports[0].error);
        for (int slot = 1; slot <= 6; ++slot)
            QCOMPARE(g.game.isVisible(slot), t.dice.contains(slot));
        for (const LandedDie &d : landed)
            QCOMPARE(g.game.face(d.slot), d.face);
    }

    // A click on a die: messages first, the roll, a final face left to the
    // message loop to paint, then its status text; no sound, no lock.
    void singleDieThrowSteps_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::newRow("yellow") << 1 << "Yellow die (F1)"
                                << "Single die throw (yellow)";
        QTest::newRow("red") << 2 << "Red die (F2)"
                             << "Single die throw (red)";
        QTest::newRow("blue 1") << 3 << "Blue die 1 (F3)"
                                << "Single die throw (blue 1)";
        QTest::newRow("blue 2") << 4 << "Blue die 2 (F4)"
                                << "Single die throw (blue 2)";
        QTest::newRow("green 1") << 5 << "Green die 1 (F5)"
                                 << "Single die throw (green 1)";
        QTest::newRow("green 2") << 6 << "Green die 2 (F6)"
                                 << "Single die throw (green 2)";
    }
    void singleDieThrowSteps() {
        QFETCH(int, slot);
        QFETCH(QString, name);
        QFETCH(QString, status);
        GameFixture g;
        g.game.generator().seed(99);
        RandomGenerator reference;
        reference.seed(99);
        g.game.throwDie(slot);
        const int face = int(reference.draw(6)) + 1;
        const QStringList expected = QStringList{"messages"} + rollSteps(slot) +
                                     QStringList{QStringLiteral("load %1 %2").arg(slot).arg(face),
                                                 QStringLiteral("status ") + status};
        QCOMPARE(g.view.steps, expected);
        QCOMPARE(g.reports.size(), std::size_t(1));
        QCOMPARE(g.reports[0].name, name);
        QVERIFY((g.reports[0].dice == std::vector<LandedDie>{{slot, face}}));
        QCOMPARE(g.game.face(slot), face);
    }

    // A die's key shows its die first when hidden, and only then.
    void keyShowsAHiddenDieFirst() {
        GameFixture g;
        g.game.hideAllDice();
        g.view.steps.clear();
        g.game.throwDieByKey(1);
        QCOMPARE(g.view.steps.mid(0, 2), (QStringList{"show 1", "messages"}));
        QVERIFY(g.game.isVisible(1));
        QVERIFY(!g.game.isVisible(2));
        g.view.steps.clear();
        g.game.throwDieByKey(1);
        QCOMPARE(g.view.steps.first(), QStringLiteral("messages"));
    }

    void showAndHideAll() {
        GameFixture g;
        g.game.hideAllDice();
        QCOMPARE(g.view.steps, (QStringList{"hide 1", "hide 2", "hide 3", "hide 4", "hide 5",
                                            "hide 6", "messages", "status Hiding all dice"}));
        g.view.steps.clear();
        g.game.showAllDice();
        QCOMPARE(g.view.steps, (QStringList{"show 2", "show 1", "show 3", "show 4", "show 5",
                                            "show 6", "status Showing all dice"}));
        for (int slot = 1; slot <= 6; ++slot)
            QVERIFY(g.game.isVisible(slot));
        QVERIFY(g.reports.empty());
    }

    // The roll alone ends on face 6; a slot outside 1 to 6 does nothing.
    void rollAnimationAlone() {
        GameFixture g;
        g.game.rollAnimation(4);
        QCOMPARE(g.view.steps, rollSteps(4));
        QCOMPARE(g.game.face(4), 6);
        g.view.steps.clear();
        g.game.rollAnimation(0);
        g.game.rollAnimation(7);
        QCOMPARE(g.view.steps, QStringList());
    }

    // A face that fails to load ends the throw there: the die keeps the face it
    // showed, the status text is not written, the attack area takes clicks
    // again, and the observers hear of the error.
    void failedLoadEndsTheThrow() {
        GameFixture g;
        g.view.sound = false;
        g.game.throwDie(3); // blue 1 shows a face
        g.view.steps.clear();
        g.reports.clear();
        g.view.onLoad = [](int slot, int face) {
            if (slot == 3 && face == 4)
                throw PlatformError(QStringLiteral("Cannot open file \"x\". gone"));
        };
        QVERIFY_THROWS_EXCEPTION(PlatformError, g.game.throwCard(ThrowId::ZombieThrow));
        QCOMPARE(g.game.face(3), 3); // the last frame that loaded
        QCOMPARE(g.view.steps.last(), QStringLiteral("area on"));
        QCOMPARE(g.view.only({"status"}), QStringList());
        QCOMPARE(g.reports.size(), std::size_t(1));
        QCOMPARE(g.reports[0].name, QStringLiteral("Zombie Throw"));
        QVERIFY(g.reports[0].dice.empty());
        QCOMPARE(g.reports[0].error,
                 std::optional<QString>(QStringLiteral("Cannot open file \"x\". gone")));
    }

    // A painting that fails in the throw's own repaint ends it the same way.
    void failedRepaintEndsTheThrow() {
        GameFixture g;
        g.view.sound = false;
        g.view.onRepaint = [](int slot) {
            if (slot == 5)
                throw PlatformError(QStringLiteral("JPEG error #42"));
        };
        QVERIFY_THROWS_EXCEPTION(PlatformError, g.game.throwCard(ThrowId::SpiderThrow));
        QCOMPARE(g.view.steps.last(), QStringLiteral("area on"));
        QCOMPARE(g.reports.size(), std::size_t(1));
        QCOMPARE(g.reports[0].error, std::optional<QString>(QStringLiteral("JPEG error #42")));
    }

    // A die clicked while a card's dice roll is thrown where the card's throw
    // lets messages run: inside it, after all its dice landed. Each throw is
    // reported with the faces it gave, the inner one first.
    void throwInsideAThrowReportsBothAsTheyLanded() {
        GameFixture g;
        g.view.sound = false;
        g.game.generator().seed(7);
        RandomGenerator reference;
        reference.seed(7);
        int messages = 0;
        g.view.onMessages = [&] {
            if (++messages == 2) // the card's dice have landed
                g.game.throwDie(2);
        };
        g.game.throwCard(ThrowId::ZombieThrow);

        const int red = int(reference.draw(6)) + 1;
        const int blue = int(reference.draw(6)) + 1;
        const int redAgain = int(reference.draw(6)) + 1;
        QCOMPARE(g.reports.size(), std::size_t(2));
        QCOMPARE(g.reports[0].name, QStringLiteral("Red die (F2)"));
        QVERIFY(g.reports[0].dice == (std::vector<LandedDie>{{2, redAgain}}));
        QCOMPARE(g.reports[1].name, QStringLiteral("Zombie Throw"));
        QVERIFY(g.reports[1].dice == (std::vector<LandedDie>{{2, red}, {3, blue}}));
        QCOMPARE(g.game.face(2), redAgain);
        QCOMPARE(g.view.only({"status"}),
                 (QStringList{"status Single die throw (red)", "status Zombie Throw"}));
    }

    // Input queued during a waiting first sound runs where the dice vanish:
    // show-all there leaves every die visible through the throw.
    void showAllInsideHideDiceKeepsDiceShown() {
        GameFixture g;
        int messages = 0;
        g.view.onMessages = [&] {
            if (++messages == 1)
                g.game.showAllDice();
        };
        g.game.throwCard(ThrowId::RocketLauncherThrow);
        for (int slot = 1; slot <= 6; ++slot)
            QVERIFY(g.game.isVisible(slot));
        QCOMPARE(g.view.only({"status"}),
                 (QStringList{"status Showing all dice", "status Rocket Launcher Throw"}));
    }

    void aboutSoundOnlyWithSoundOn() {
        GameFixture g;
        g.game.playAboutSound();
        g.view.sound = false;
        g.game.playAboutSound();
        QCOMPARE(g.sound.paths(), QStringList{"wav/keen.wav"});
    }
};

QTEST_GUILESS_MAIN(GameTest)
#include "tst_game.moc"
