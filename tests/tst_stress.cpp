// Input storms during throws: hundreds of clicks and keys posted as the window
// system would post them, while dice roll, so that handlers run inside one
// another at every point where a throw lets the message loop run. Frame waits
// take no time (the sleep hook) and sounds are recorded.

#include "WindowFixture.h"

#include "FacePath.h"
#include "Latin1.h"
#include "Random.h"
#include "StretchImage.h"
#include "ThrowTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <random>
#include <sys/resource.h>

namespace {

// Counts the input handlers that are running, one inside another: a mouse
// release delivered to a die, a card or a small button, or a shortcut delivered
// to a key command, is a handler from its delivery until it returns.
class NestingApplication : public QApplication {
public:
    using QApplication::QApplication;

    struct Delivery {
        QObject *receiver;
        QEvent::Type type;
        int depth; // handlers already running when this one started
    };
    std::function<void(const Delivery &)> onHandler;    // a handler starts
    std::function<void(QWindow *, QEvent *)> onArrival; // a posted event reaches its window
    int depth = 0;
    int maxDepth = 0;

    bool notify(QObject *receiver, QEvent *event) override {
        if (receiver->isWindowType() && onArrival)
            onArrival(static_cast<QWindow *>(receiver), event);
        if (!startsHandler(receiver, event))
            return QApplication::notify(receiver, event);
        if (onHandler)
            onHandler({receiver, event->type(), depth});
        maxDepth = std::max(maxDepth, ++depth);
        const bool done = QApplication::notify(receiver, event);
        --depth;
        return done;
    }

private:
    static bool startsHandler(QObject *receiver, QEvent *event) {
        if (event->type() == QEvent::Shortcut)
            return qobject_cast<QAction *>(receiver) != nullptr;
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        return qobject_cast<StretchImage *>(receiver) || qobject_cast<CardButton *>(receiver) ||
               qobject_cast<QToolButton *>(receiver);
    }
};

NestingApplication *nestingApp() {
    return static_cast<NestingApplication *>(QCoreApplication::instance());
}

// What a storm may post.
enum Input : unsigned {
    DieClicks = 1,     // the six dice
    CardClicks = 2,    // the 26 cards
    ButtonClicks = 4,  // the four small buttons
    DieKeys = 8,       // F1 to F6
    CommandKeys = 16,  // F10, F11, F12
    OverviewClose = 32 // the overview's close button
};

// Posts clicks and keys the way the window system queues them, into the
// windows' own event handling (hit testing, the shortcut map).
class Storm {
public:
    Storm(WindowFixture &w, unsigned inputs, int budget, quint32 seed)
        : m_w(w), m_inputs(inputs), m_budget(budget), m_random(seed) {}

    int posted() const { return m_posted; }
    bool done() const { return m_posted >= m_budget; }

    void clickAt(QWidget *widget) {
        QWidget *window = widget->window();
        const QPointF pos = widget->mapTo(window, QRectF(widget->rect()).center());
        const QPointF global = window->mapToGlobal(pos);
        QWindow *handle = window->windowHandle();
        QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, pos, pos,
                                                            global, Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
        QCoreApplication::postEvent(handle,
                                    new QMouseEvent(QEvent::MouseButtonRelease, pos, pos, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        ++m_posted;
    }
    void key(Qt::Key key) {
        // Into whichever of the program's windows is up; the commands are the application's.
        QWidget *window = m_w.overview->isVisible() && pick(2)
                              ? static_cast<QWidget *>(m_w.overview.get())
                              : static_cast<QWidget *>(m_w.form.get());
        QCoreApplication::postEvent(window->windowHandle(),
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(window->windowHandle(),
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        ++m_posted;
    }

    // Posts `count` inputs of the storm's kinds, while the budget lasts.
    void post(int count) {
        for (int i = 0; i < count && !done(); ++i) {
            std::vector<Input> kinds;
            for (Input kind :
                 {DieClicks, CardClicks, ButtonClicks, DieKeys, CommandKeys, OverviewClose})
                if (m_inputs & kind)
                    kinds.push_back(kind);
            switch (kinds[pick(unsigned(kinds.size()))]) {
            case DieClicks:
                clickAt(die(m_w.form, int(pick(6)) + 1));
                break;
            case CardClicks:
                clickAt(m_w.form->findChild<CardButton *>(latin1(Throws[pick(ThrowCount)].button)));
                break;
            case ButtonClicks: {
                QToolButton *buttons[] = {child<QToolButton>(m_w.form, "SpeedButton1"),
                                          child<QToolButton>(m_w.form, "SpeedButton2"),
                                          child<QToolButton>(m_w.form, "SpeedButton3"),
                                          child<QToolButton>(m_w.form, "SpeedButton4")};
                clickAt(buttons[pick(4)]);
                break;
            }
            case DieKeys:
                key(Qt::Key(Qt::Key_F1 + int(pick(6))));
                break;
            case CommandKeys: {
                const Qt::Key keys[] = {Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};
                key(keys[pick(3)]);
                break;
            }
            case OverviewClose:
                if (QWindow *handle = m_w.overview->windowHandle()) {
                    QCoreApplication::postEvent(handle, new QCloseEvent);
                    ++m_posted;
                }
                break;
            }
        }
    }

private:
    unsigned pick(unsigned bound) {
        return std::uniform_int_distribution<unsigned>(0, bound - 1)(m_random);
    }

    WindowFixture &m_w;
    unsigned m_inputs;
    int m_budget;
    int m_posted = 0;
    std::mt19937 m_random;
};

// The status text a handler started by `delivery` writes at its end, if any.
std::optional<QString> statusOf(const WindowFixture &w, const NestingApplication::Delivery &d) {
    if (auto *die = qobject_cast<StretchImage *>(d.receiver)) {
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (::die(w.form, slot) == die)
                return latin1(slotInfo(slot).throwText);
    }
    if (auto *card = qobject_cast<CardButton *>(d.receiver)) {
        if (!card->isEnabled())
            return std::nullopt; // the area is locked: the click is lost
        for (const ThrowRow &row : Throws)
            if (latin1(row.button) == card->objectName())
                return latin1(row.status);
    }
    if (d.receiver == child<QToolButton>(w.form, "SpeedButton2") ||
        d.receiver == child<QAction>(w.form, "Show1"))
        return QStringLiteral("Showing all dice");
    if (d.receiver == child<QToolButton>(w.form, "SpeedButton4") ||
        d.receiver == child<QAction>(w.form, "hide1"))
        return QStringLiteral("Hiding all dice");
    const QAction *dieKeys[] = {child<QAction>(w.form, "N11"), child<QAction>(w.form, "N21"),
                                child<QAction>(w.form, "N31"), child<QAction>(w.form, "N41"),
                                child<QAction>(w.form, "N51"), child<QAction>(w.form, "N61")};
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (d.receiver == dieKeys[slot - 1])
            return latin1(slotInfo(slot).throwText);
    return std::nullopt;
}

constexpr int StormBudget = 400; // inputs posted in one storm
constexpr int PerFrame = 2;      // inputs posted at each frame wait while the budget lasts

} // namespace

class TestStress : public QObject {
    Q_OBJECT
private slots:
    // A storm starts with one click and goes on while anything rolls: every
    // frame wait posts more input. Afterwards: no error, the attack area takes
    // clicks, the status text is that of the last handler to start at the top
    // (it finishes last: everything started inside it ends before it writes),
    // and the overview is shown or not as the last open or close left it.
    void storm_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<unsigned>("inputs");
        QTest::addColumn<bool>("allDiceStay"); // nothing that hides dice is posted
        QTest::newRow("die clicks and F1-F6 during die throws")
            << "RedDie" << unsigned(DieClicks | DieKeys) << true;
        QTest::newRow("cards, dice, buttons and all keys during attack throws")
            << "CyberdemonThrow"
            << unsigned(DieClicks | CardClicks | ButtonClicks | DieKeys | CommandKeys) << false;
        QTest::newRow("overview opened, closed and reopened during throws")
            << "BFGThrow" << unsigned(DieClicks | CardClicks | CommandKeys | OverviewClose)
            << false;
    }
    void storm() {
        QFETCH(QString, start);
        QFETCH(unsigned, inputs);
        QFETCH(bool, allDiceStay);

        WindowFixture w;
        w.game.generator().seed(20071218);
        NestingApplication *app = nestingApp();
        app->maxDepth = 0;
        Storm storm(w, inputs, StormBudget, 4242);

        std::optional<QString> expectedStatus;
        std::optional<bool> overviewShown;
        int handlers = 0, opens = 0, closes = 0;
        app->onHandler = [&](const NestingApplication::Delivery &d) {
            ++handlers;
            if (d.receiver == child<QToolButton>(w.form, "SpeedButton1") ||
                d.receiver == child<QAction>(w.form, "dice1")) {
                overviewShown = true;
                ++opens;
            }
            if (d.depth == 0)
                if (std::optional<QString> text = statusOf(w, d))
                    expectedStatus = text;
        };
        int arrived = 0;
        app->onArrival = [&](QWindow *window, QEvent *event) {
            switch (event->type()) {
            case QEvent::MouseButtonRelease:
            case QEvent::KeyRelease:
                ++arrived;
                break;
            case QEvent::Close:
                if (window == w.overview->windowHandle()) {
                    ++arrived;
                    ++closes;
                    overviewShown = false;
                }
                break;
            default:
                break;
            }
        };
        int deepestWait = 0;
        int waits = 0;
        // Stack in use at the frame waits, below this frame.
        const char base = 0;
        std::ptrdiff_t deepestStack = 0;
        w.sleeps.onWait = [&](int) {
            ++waits;
            deepestWait = std::max(deepestWait, app->depth);
            const char here = 0;
            deepestStack = std::max(deepestStack, &base - &here);
            storm.post(PerFrame);
        };
        const auto restore = qScopeGuard([app] {
            app->onHandler = {};
            app->onArrival = {};
        });

        QWidget *first = w.form->findChild<QWidget *>(start);
        QVERIFY(first);
        storm.clickAt(first);
        // Let everything posted arrive; when the storm dies down before its
        // budget is spent (all dice hidden, say), the first click starts it
        // again. The round count only guards against a storm that never ends.
        for (int round = 0; round < 100000; ++round) {
            QCoreApplication::processEvents();
            if (arrived < storm.posted())
                continue;
            if (storm.done())
                break;
            storm.clickAt(first);
        }
        QCoreApplication::processEvents();

        QCOMPARE(arrived, storm.posted());
        QVERIFY(storm.posted() >= StormBudget);
        qInfo("%d inputs posted, %d handlers run, %d frame waits, overview opened %d and "
              "closed %d times; deepest nesting %d handlers (%d at a frame wait, %td KiB of stack)",
              storm.posted(), handlers, waits, opens, closes, app->maxDepth, deepestWait,
              deepestStack / 1024);
        QVERIFY(app->depth == 0);
        // Every nesting level is a queued input taken at a pump: never deeper
        // than the input, and far from the end of the stack.
        QVERIFY(app->maxDepth <= storm.posted());
        rlimit stack{};
        QVERIFY(getrlimit(RLIMIT_STACK, &stack) == 0);
        if (stack.rlim_cur != RLIM_INFINITY)
            QVERIFY2(deepestStack < std::ptrdiff_t(stack.rlim_cur / 2),
                     qPrintable(QString::number(deepestStack)));
        QVERIFY(deepestWait >= 2); // the storm did nest handlers while dice rolled
        if (inputs & OverviewClose)
            QVERIFY(opens >= 2 && closes >= 2); // opened, closed and opened again

        QCOMPARE(w.boxes.errors, QStringList());
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
        QVERIFY(expectedStatus.has_value());
        QCOMPARE(w.status(), *expectedStatus);
        if (allDiceStay)
            QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3, 4, 5, 6}));
        if (overviewShown.has_value()) {
            QCOMPARE(w.overview->isVisible(), *overviewShown);
            for (StretchImage *image : w.overview->images)
                QVERIFY(image->hasPicture());
        }
        for (int slot = 1; slot <= SlotCount; ++slot)
            QVERIFY(die(w.form, slot)->pictureSource().startsWith("dice/"));

        // And the window is as good as new: a throw with nothing queued.
        w.sleeps.onWait = {};
        child<QStatusBar>(w.form, "StatusBar1")->showMessage({});
        QTest::mouseClick(child<CardButton>(w.form, "ZombieThrow"), Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{2, 3}));
        QCOMPARE(w.status(), QStringLiteral("Zombie Throw"));
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
        QCOMPARE(w.boxes.errors, QStringList());
    }

    // Closing the main window during a throw ends the program once the throw
    // is over: the close waits in the queue like any input, the throw runs to
    // its end (its status text, the area unlocked), and the event loop then
    // returns.
    void mainWindowClosedDuringThrow_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("withOverview");
        QTest::newRow("during a die throw") << "GreenDie1"
                                            << "Single die throw (green 1)" << false;
        QTest::newRow("during an attack throw") << "ArchVileThrow"
                                                << "Arch Vile Throw" << false;
        QTest::newRow("during an attack throw, overview open") << "PlasmaThrow"
                                                               << "Plasma Gun throw" << true;
    }
    void mainWindowClosedDuringThrow() {
        QFETCH(QString, start);
        QFETCH(QString, status);
        QFETCH(bool, withOverview);

        WindowFixture w;
        if (withOverview) {
            w.overview->showOverview();
            QVERIFY(QTest::qWaitForWindowExposed(w.overview.get()));
        }
        Storm clicks(w, 0, 0, 0);
        int waits = 0;
        w.sleeps.onWait = [&](int) {
            if (++waits == 3)
                QCoreApplication::postEvent(w.form->windowHandle(), new QCloseEvent);
        };
        bool quitting = false;
        const auto connection =
            connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { quitting = true; });
        QTimer::singleShot(0, w.form.get(),
                           [&] { clicks.clickAt(w.form->findChild<QWidget *>(start)); });
        QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); }); // hang guard
        const int code = QCoreApplication::exec();
        disconnect(connection);

        QCOMPARE(code, 0);
        QVERIFY(quitting);
        QVERIFY(!w.form->isVisible());
        QVERIFY(waits >= 12);
        QCOMPARE(w.status(), status);
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isEnabled());
        QCOMPARE(w.boxes.errors, QStringList());
    }
};

int main(int argc, char *argv[]) {
    NestingApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStress test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stress.moc"
