// What a screen reader is told after each throw: one announcement with the
// result in words, as the throw log words it, and nothing on the screen for it.

#include "WindowFixture.h"

#include "ExpectedTables.h"
#include "Random.h"
#include "ThrowAnnouncer.h"

#include <QAccessible>
#include <QCheckBox>

namespace {

// The announcements made while it lives, by the window's announcer. Qt tells
// a screen reader only while one listens (no test platform has one), so what
// is checked is what the reader would be given: from Qt 6.8, the announcement
// event Qt is handed for the window; before, a notification that has just
// appeared with the text as its accessible name.
class AnnouncementRecorder {
public:
    explicit AnnouncementRecorder(TForm1 &form) {
        auto *announcer = form.findChild<ThrowAnnouncer *>("ThrowAnnouncer");
        QVERIFY(announcer);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Qt hands every accessibility event to this handler instead of the platform.
        s_recording = this;
        s_form = &form;
        QAccessible::installUpdateHandler(&AnnouncementRecorder::heardEvent);
#endif
        QObject::connect(announcer, &ThrowAnnouncer::announced, &m_context,
                         [this, announcer](const QString &text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                             Q_UNUSED(announcer);
                             if (!m_events.contains(text)) {
                                 texts.append("not sent as an announcement: " + text);
                                 return;
                             }
                             m_events.removeOne(text);
#else
                             QAccessibleInterface *read =
                                 QAccessible::queryAccessibleInterface(announcer);
                             const bool appeared =
                                 m_shows.count > m_showsTold; // anew, for this text
                             m_showsTold = m_shows.count;
                             if (!appeared || !announcer->isVisible() ||
                                 read->role() != QAccessible::Notification ||
                                 read->text(QAccessible::Name) != text) {
                                 texts.append("not shown as a notification: " + text);
                                 return;
                             }
#endif
                             texts.append(text);
                         });
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        announcer->installEventFilter(&m_shows);
#endif
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ~AnnouncementRecorder() {
        QAccessible::installUpdateHandler(nullptr);
        s_recording = nullptr;
    }
#endif
    QStringList texts;

private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The texts of the announcements sent for the window, politely, not yet told.
    static void heardEvent(QAccessibleEvent *event) {
        if (!s_recording || event->type() != QAccessible::Announcement)
            return;
        const auto *told = static_cast<QAccessibleAnnouncementEvent *>(event);
        if (event->object() != s_form ||
            told->politeness() != QAccessible::AnnouncementPoliteness::Polite) {
            s_recording->texts.append("announced elsewhere: " + told->message());
            return;
        }
        s_recording->m_events.append(told->message());
    }
    static inline AnnouncementRecorder *s_recording = nullptr;
    static inline QObject *s_form = nullptr;
    QStringList m_events;
#else
    // Counts the times the announcer appears.
    struct ShowCounter : QObject {
        bool eventFilter(QObject *, QEvent *event) override {
            count += event->type() == QEvent::Show;
            return false;
        }
        int count = 0;
    };
    ShowCounter m_shows;
    int m_showsTold = 0;
#endif
    QObject m_context;
};

// "yellow 2, red 4": the faces that dice of these colours land on after `seed`,
// with no sound drawn, in words.
QString landed(quint32 seed, const QStringList &colours) {
    RandomGenerator reference;
    reference.seed(seed);
    QStringList words;
    for (const QString &colour : colours)
        words.append(colour + ' ' + QString::number(reference.draw(6) + 1));
    return words.join(QStringLiteral(", "));
}

} // namespace

class TestAnnouncements : public QObject {
    Q_OBJECT
private slots:
    // One announcement a throw: its name as the log names it, then its faces.
    void oneAnnouncementPerThrow_data() {
        QTest::addColumn<QString>("control"); // clicked, or a key
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QString>("status");
        QTest::newRow("cyberdemon card")
            << "CyberdemonThrow"
            << "Cyberdemon throw" << QStringList{"yellow", "red", "blue", "blue", "green", "green"}
            << "Cyberdemon throw";
        QTest::newRow("zombie card")
            << "ZombieThrow"
            << "Zombie Throw" << QStringList{"red", "blue"} << "Zombie Throw";
        QTest::newRow("imp card, last face painted later")
            << "ImpThrow"
            << "Imp Throw" << QStringList{"yellow", "blue"} << "Imp Throw";
        QTest::newRow("red die clicked")
            << "RedDie"
            << "Red die (F2)" << QStringList{"red"} << "Single die throw (red)";
        QTest::newRow("F6") << "F6"
                            << "Green die 2 (F6)" << QStringList{"green"}
                            << "Single die throw (green 2)";
    }
    void oneAnnouncementPerThrow() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QStringList, colours);
        QFETCH(QString, status);
        WindowFixture w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false); // no sound draws
        w.game.generator().seed(9);
        AnnouncementRecorder heard(*w.form);
        if (control == "F6")
            QTest::keyClick(w.form->windowHandle(), Qt::Key_F6);
        else
            QTest::mouseClick(w.form->findChild<QWidget *>(control), Qt::LeftButton);
        QCOMPARE(heard.texts, QStringList{name + ": " + landed(9, colours)});
        QCOMPARE(w.status(), status); // the status bar keeps its own text
    }

    // A die thrown inside a card's throw is told first, then the card.
    void dieInsideACardThrow() {
        WindowFixture w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false);
        w.sleeps.onWait = [&](int) {
            if (w.sleeps.waits.size() == 1)
                postClick(die(w.form, 2));
        };
        AnnouncementRecorder heard(*w.form);
        QTest::mouseClick(w.form->findChild<QWidget *>("FistThrow"), Qt::LeftButton);
        QCOMPARE(heard.texts.size(), 2);
        QVERIFY2(heard.texts[0].startsWith("Red die (F2): red "), qPrintable(heard.texts[0]));
        QVERIFY2(heard.texts[1].startsWith("Fist Throw: red "), qPrintable(heard.texts[1]));
    }

    // Each throw is told anew, also when two in a row say the same.
    void everyThrowToldAnew() {
        WindowFixture w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false);
        AnnouncementRecorder heard(*w.form);
        for (int i = 0; i < 2; ++i) {
            w.game.generator().seed(4);
            QTest::keyClick(w.form->windowHandle(), Qt::Key_F1);
        }
        const QString once = "Yellow die (F1): " + landed(4, {"yellow"});
        QCOMPARE(heard.texts, (QStringList{once, once}));
    }

    // A throw that ends on an error is told by its error box, not announced.
    void failedThrowIsNotAnnounced() {
        WindowFixture w;
        w.folder.remove("dice/red_side_3.jpg");
        AnnouncementRecorder heard(*w.form);
        QTest::mouseClick(w.form->findChild<QWidget *>("FistThrow"), Qt::LeftButton);
        QCOMPARE(w.boxes.errors.size(), 1);
        QCOMPARE(heard.texts, QStringList());
    }

    // Nothing of it shows: the window looks the same before and after.
    void nothingOnTheScreen() {
        WindowFixture w;
        child<QCheckBox>(w.form, "CheckBox2")->setChecked(false);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F11);
        w.game.generator().seed(3);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        const QImage before = w.form->grab().toImage();
        w.game.generator().seed(3);
        AnnouncementRecorder heard(*w.form);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
        QCOMPARE(heard.texts.size(), 1);
        QCOMPARE(w.form->grab().toImage(), before);
    }
};

QTEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
