/*
 * Drives the main window through its own widgets and compares what it shows with the rows of
 * ExpectedTables.h. Nearly all tests build a fresh WindowFixture, find controls by object name,
 * act by click, key or accessibility action, and then read geometry, status text, picture sources
 * and recorded error boxes. The two clock tests assemble the game and form by hand, because the
 * clock must be fixed before the form exists. No test leaves state for another, so they can run
 * alone or in any order.
 */
#include "WindowFixture.h"

#include "ExpectedTables.h"

#include "StretchImage.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {
// Bounding boxes of the non-black regions of `image` (4-connected).
QList<QRect> nonBlackRegions(const QImage &image) {
    // Scans the pixels row by row and flood-fills from each lit one not yet reached, so regions
    // come out in the order of their topmost row. An image without lit pixels gives an empty list.
    const int w = image.width(), h = image.height();
    // One flag per pixel, row after row: in an image 845 wide, pixel (3, 2) is at 2 * 845 + 3 =
    // 1693. The cast makes the product a size_t before it can overflow an int.
    std::vector<char> seen(std::size_t(w) * h, 0);
    auto lit = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        // The brightest channel decides, so a dark but coloured pixel such as (0, 0, 30) counts as
        // lit while (24, 24, 24) still counts as black.
        return std::max({qRed(p), qGreen(p), qBlue(p)}) > 24;
    };
    QList<QRect> regions;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[std::size_t(y0) * w + x0] || !lit(x0, y0))
                continue;
            QRect box(x0, y0, 1, 1);
            // The fill keeps its open pixels in a vector instead of recursing, so a card of many
            // thousands of pixels cannot exhaust the call stack.
            std::vector<QPoint> stack{{x0, y0}};
            // Pixels are marked when they are pushed, not when they are popped. Otherwise a pixel
            // with several lit neighbours could be on the stack more than once.
            seen[std::size_t(y0) * w + x0] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // This must come before the index is computed: an x of -1 would otherwise land
                    // on the last pixel of the row above and join regions across the image edge.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    char &s = seen[std::size_t(q.y()) * w + q.x()];
                    if (!s && lit(q.x(), q.y())) {
                        s = 1;
                        stack.push_back(q);
                    }
                }
            }
            // Both sides must exceed 20 pixels: a region of 21 x 21 is kept, while a line of 100 x
            // 5 is dropped.
            if (box.width() > 20 && box.height() > 20) // ignore specks of compression noise
                regions.append(box);
        }
    return regions;
}
} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name. A failed check returns from the slot it stands in, so the lines after it are not run
// for that row.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void captionAndFixedClientArea() {
        WindowFixture w;
        QCOMPARE(w.form->windowTitle(),
                 QStringLiteral("Kravix: The Boardgame & Expansion - Dice Simulator "));
        QCOMPARE(w.form->size(), QSize(845, 633));
        // Asks for a larger size from code; the unchanged size afterwards shows that the limit
        // binds resize() too, not just dragging the window border.
        w.form->resize(1000, 700);
        QCOMPARE(w.form->size(), QSize(845, 633));
        QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w.status(), QString());
        QVERIFY(w.boxes.errors.isEmpty());
    }

    // Each die of the slot table: its image, place and size, its colour and
    // key labels, and the faces of its colour.
    void diceRow_data() {
        QTest::addColumn<int>("slot");
        for (const ExpectedSlot &s : ExpectedSlots)
            QTest::newRow(s.image) << s.slot;
    }
    void diceRow() {
        QFETCH(int, slot);
        // Slots count from 1 and the table from 0, so the table's rows must stay in slot order for
        // this lookup to find the right die.
        const ExpectedSlot &expected = ExpectedSlots[slot - 1];
        WindowFixture w;
        auto *die = w.form->findChild<StretchImage *>(QLatin1String(expected.image));
        QVERIFY(die);
        QCOMPARE(die->parentWidget(), child<QGroupBox>(w.form, "DicePanel"));
        QCOMPARE(die->geometry(), expected.geometry);
        QVERIFY(die->isVisible());
        QVERIFY(die->pictureSource().startsWith(
            QStringLiteral("dice/%1_side_").arg(QLatin1String(expected.colour))));
        const QList<QLabel *> labels =
            child<QGroupBox>(w.form, "DicePanel")->findChildren<QLabel *>();
        const QLabel *colourLabel = nullptr, *keyLabel = nullptr;
        // Labels are picked by position, not by name: the column comes from the table, y 36 holds
        // the colour and y 48 the key. The names are checked afterwards, so a label with the right
        // name in the wrong place fails as well.
        for (const QLabel *label : labels) {
            if (label->x() != expected.labelLeft)
                continue;
            if (label->y() == 36)
                colourLabel = label;
            if (label->y() == 48)
                keyLabel = label;
        }
        QVERIFY(colourLabel && keyLabel);
        QCOMPARE(colourLabel->text(), QLatin1String(expected.colourLabel));
        QCOMPARE(keyLabel->text(), QLatin1String(expected.keyLabel));
        // The colour labels are numbered six above the key labels: the red die, slot 2, has Label8
        // for its colour and Label2 for its key.
        QCOMPARE(colourLabel->objectName(), QStringLiteral("Label%1").arg(slot + 6));
        QCOMPARE(keyLabel->objectName(), QStringLiteral("Label%1").arg(slot));
        // Right of its die.
        QVERIFY(expected.labelLeft > expected.geometry.right());
    }

    // The start faces come from the clock seed alone, one draw per die in the
    // order yellow, red, green 1, green 2, blue 1, blue 2; the clock is read
    // once, when the window is made, and nothing seeds the generator again.
    void startFacesFromTheClockSeed_data() {
        QTest::addColumn<quint32>("clock");
        QTest::newRow("clock 1") << quint32(1);
        QTest::newRow("clock 20071218") << quint32(20071218);
        // The largest 32-bit value, so that the whole range of the clock is covered; adding 1 to
        // it further down wraps to 0, which still differs from the seed.
        QTest::newRow("clock 4294967295") << quint32(4294967295u);
    }
    void startFacesFromTheClockSeed() {
        QFETCH(quint32, clock);
        FaceFolder folder;
        BoxRecorder boxes;
        SleepRecorder sleeps;
        RecordingSoundOutput sound;
        // Must be set up before the form is made, since the form reads the clock while it is being
        // constructed.
        FixedClock fixed(clock);
        Game game(sound);
        game.generator().seed(999); // whatever it held before: the window seeds it
        TForm1 form(game);
        QCOMPARE(fixed.reads, 1);
        // A second generator with the same seed predicts each face. It must be drawn from in
        // exactly the order and with the ranges the form uses; one draw too many or too few shifts
        // every later expectation.
        RandomGenerator reference;
        reference.seed(clock);
        // The draw order is not the slot order: both green dice (slots 5 and 6) draw before the
        // blue ones (3 and 4). Looping from 1 to 6 would compare the blue and green dice with each
        // other's draws.
        for (int slot : {1, 2, 5, 6, 3, 4}) {
            const ExpectedSlot &s = ExpectedSlots[slot - 1];
            const QString face = expectedFace(s.colour, int(reference.draw(6)) + 1);
            QCOMPARE(form.findChild<StretchImage *>(s.image)->pictureSource(), face);
        }
        // A throw and a die throw go on with the same sequence.
        form.show();
        // The clock moves on after the start. If a throw seeded the generator from it again, the
        // faces below would leave the reference sequence and the count of reads would pass 1.
        fixed.value = clock + 1;
        QTest::mouseClick(child<CardButton>(&form, "ZombieThrow"), Qt::LeftButton);
        // The attack draws its sound variant first, then a face for red and one for blue 1. The
        // reference follows in that order, and the single red throw afterwards takes the next
        // draw.
        const auto variant = reference.draw(3) + 1;
        QCOMPARE(sound.paths(), QStringList{QStringLiteral("wav/zombie%1.wav").arg(variant)});
        QCOMPARE(child<StretchImage>(&form, "RedDie")->pictureSource(),
                 expectedFace("red", int(reference.draw(6)) + 1));
        QCOMPARE(child<StretchImage>(&form, "BlueDie1")->pictureSource(),
                 expectedFace("blue", int(reference.draw(6)) + 1));
        QTest::mouseClick(child<StretchImage>(&form, "RedDie"), Qt::LeftButton);
        QCOMPARE(child<StretchImage>(&form, "RedDie")->pictureSource(),
                 expectedFace("red", int(reference.draw(6)) + 1));
        QCOMPARE(fixed.reads, 1);
        QCOMPARE(boxes.errors, QStringList());
    }

    // Two starts with different clocks throw differently; with the same clock, alike.
    void twoStartsThrowAsTheirClocks() {
        // Each call is a complete start with its own folder, clock, game and form, all gone again
        // on return. The picture sources begin with "dice/" and not with the folder's own path, so
        // lists from two calls can be compared.
        auto startFaces = [](quint32 clock) {
            FaceFolder folder;
            BoxRecorder boxes;
            RecordingSoundOutput sound;
            FixedClock fixed(clock);
            Game game(sound);
            TForm1 form(game);
            QStringList faces;
            for (const ExpectedSlot &s : ExpectedSlots)
                faces.append(form.findChild<StretchImage *>(s.image)->pictureSource());
            return faces;
        };
        QCOMPARE(startFaces(5), startFaces(5));
        // Different seeds could still happen to give the same six faces, so this check rests on
        // the pair 5 and 6 giving different ones. Another pair of clocks must be tried before it
        // is put here.
        QVERIFY(startFaces(5) != startFaces(6));
    }

    // The small buttons, the two areas, the cards, the status bar and the box:
    // where they are and what they show.
    void layout() {
        WindowFixture w;
        // Geometries are relative to the parent widget. The two areas fill the window without a
        // gap: 73 pixels of dice and 560 below them make the window's height of 633.
        QCOMPARE(child<QGroupBox>(w.form, "DicePanel")->geometry(), QRect(0, 0, 845, 73));
        QCOMPARE(child<QGroupBox>(w.form, "DicePanel")->title(), QStringLiteral("Dice"));
        QCOMPARE(child<QGroupBox>(w.form, "GroupBox2")->geometry(), QRect(0, 73, 845, 560));
        QCOMPARE(child<QGroupBox>(w.form, "GroupBox2")->title(), QString());
        // The sample is point (429, 250) of the area: 427 + 2 and 200 + 50. Image1 ends at x 424
        // and Image2 starts at 432, so neither picture covers it.
        QVERIFY(child<QGroupBox>(w.form, "GroupBox2")->isFlat());
        // Black between the two card pictures.
        QCOMPARE(child<QGroupBox>(w.form, "GroupBox2")
                     ->grab(QRect(427, 200, 4, 100))
                     .toImage()
                     .pixelColor(2, 50),
                 QColor(Qt::black));
        QCOMPARE(child<StretchImage>(w.form, "Image2")->parentWidget(),
                 child<QGroupBox>(w.form, "GroupBox2"));
        // The picture reaches 432 + 417 = 849, four pixels past the 845 of its parent, which clips
        // it there. Its lower end at 545 also runs behind the status bar, which starts at 540.
        QCOMPARE(child<StretchImage>(w.form, "Image2")->geometry(), QRect(432, 0, 417, 545));
        QCOMPARE(child<StretchImage>(w.form, "Image1")->parentWidget(),
                 child<QGroupBox>(w.form, "GroupBox2"));
        QCOMPARE(child<StretchImage>(w.form, "Image1")->geometry(), QRect(2, 8, 423, 529));
        QCOMPARE(child<QStatusBar>(w.form, "StatusBar1")->parentWidget(),
                 child<QGroupBox>(w.form, "GroupBox2"));
        QCOMPARE(child<QStatusBar>(w.form, "StatusBar1")->geometry(), QRect(1, 540, 843, 19));
        QVERIFY(!child<QStatusBar>(w.form, "StatusBar1")->isSizeGripEnabled());
        QCOMPARE(child<QCheckBox>(w.form, "CheckBox2")->parentWidget(),
                 child<QGroupBox>(w.form, "GroupBox2"));
        QCOMPARE(child<QCheckBox>(w.form, "CheckBox2")->geometry(), QRect(769, 544, 72, 14));
        QCOMPARE(child<QCheckBox>(w.form, "CheckBox2")->text(), QStringLiteral("Sound FX"));
        const std::pair<QToolButton *, QRect> buttons[] = {
            {child<QToolButton>(w.form, "SpeedButton1"), {8, 16, 16, 16}},
            {child<QToolButton>(w.form, "SpeedButton2"), {824, 16, 15, 16}},
            {child<QToolButton>(w.form, "SpeedButton3"), {8, 48, 16, 16}},
            {child<QToolButton>(w.form, "SpeedButton4"), {824, 48, 16, 16}},
        };
        for (const auto &[button, geometry] : buttons) {
            QCOMPARE(button->parentWidget(), child<QGroupBox>(w.form, "DicePanel"));
            QCOMPARE(button->geometry(), geometry);
            QCOMPARE(button->text(), QString());
            QVERIFY(button->icon().isNull());
            QVERIFY(!button->autoRaise()); // raised, not flat
        }
    }

    // The "Sound FX" box lies on top of the status bar's right end and is the
    // window's only Tab stop, so at start the space bar toggles sound.
    void soundBoxOverStatusBarIsOnlyTabStop() {
        WindowFixture w;
        QCheckBox *box = child<QCheckBox>(w.form, "CheckBox2");
        QVERIFY(box->isChecked());
        QVERIFY(box->geometry().intersects(child<QStatusBar>(w.form, "StatusBar1")->geometry()));
        // The box and the status bar share a parent and overlap, and childAt() returns the topmost
        // child at a point. Getting the box back therefore proves the stacking order, which the
        // geometry alone does not.
        QCOMPARE(child<QGroupBox>(w.form, "GroupBox2")->childAt(box->geometry().center()), box);
        // The search covers every descendant widget, including those Qt makes itself inside the
        // status bar, as each of them could otherwise become a second Tab stop.
        const auto all = w.form->findChildren<QWidget *>();
        for (QWidget *child : all)
            if (child != box)
                QVERIFY2(!(child->focusPolicy() & Qt::TabFocus), qPrintable(child->objectName()));
        QCOMPARE(QApplication::focusWidget(), box);
        // The key goes to the window, not to the box, so it reaches the box only if the box really
        // has the focus.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(!box->isChecked());
    }

    // Every card of the two pictures, found from the painted pixels, lies under
    // its button, each button edge at most 5 pixels beyond the card's.
    void eachCardLiesUnderItsButton() {
        WindowFixture w;
        // The card pictures, without the status bar below them.
        const QImage area =
            child<QGroupBox>(w.form, "GroupBox2")->grab(QRect(0, 0, 845, 538)).toImage();
        // The grab covers rows 0 to 537 and the status bar starts at 540, so the bar's lit pixels
        // cannot add a region of their own.
        const QList<QRect> cards = nonBlackRegions(area);
        // Two cards that touch in the picture, or one split by a black line, change this count, so
        // such a picture fails here before any button is compared.
        QCOMPARE(cards.size(), int(ExpectedThrows.size()));
        for (const ExpectedThrow &row : ExpectedThrows) {
            const QRect button = row.geometry;
            QList<QRect> under;
            for (const QRect &card : cards)
                if (card.intersects(button))
                    under.append(card);
            // Exactly one card may meet the button: none means it lies over black, and two mean it
            // reaches into a neighbour.
            QVERIFY2(under.size() == 1, row.button);
            const QRect card = under.front();
            const int slack = 5;
            // The button must enclose the card with a margin of 0 to 5 pixels on each side. For a
            // card from x 10 to 90, the button's left edge may be at 5 to 10 and its right edge at
            // 90 to 95.
            QVERIFY2(button.contains(card) && card.left() - button.left() <= slack &&
                         card.top() - button.top() <= slack &&
                         button.right() - card.right() <= slack &&
                         button.bottom() - card.bottom() <= slack,
                     qPrintable(QString("%1: card %2,%3 %4x%5")
                                    .arg(row.button)
                                    .arg(card.x())
                                    .arg(card.y())
                                    .arg(card.width())
                                    .arg(card.height())));
        }
    }

    void showAndHideAllDice() {
        WindowFixture w;
        // The faces are noted before hiding, so the comparison after showing proves that neither
        // button throws the dice anew.
        QStringList faces;
        for (int slot = 1; slot <= 6; ++slot)
            faces.append(die(w.form, slot)->pictureSource());
        QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton4"), Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), QList<int>{});
        QCOMPARE(w.status(), QStringLiteral("Hiding all dice"));
        QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(w.status(), QStringLiteral("Showing all dice"));
        for (int slot = 1; slot <= 6; ++slot)
            QCOMPARE(die(w.form, slot)->pictureSource(), faces[slot - 1]);
        // A hidden die takes no click.
        QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton4"), Qt::LeftButton);
        // QTest delivers a click to whichever widget it is given, hidden or not. The click is
        // therefore aimed at the panel, at the die's place in panel coordinates, as a real click
        // on that spot would arrive.
        QTest::mouseClick(child<QGroupBox>(w.form, "DicePanel"), Qt::LeftButton, {},
                          child<StretchImage>(w.form, "RedDie")->geometry().center());
        QCOMPARE(w.status(), QStringLiteral("Hiding all dice"));
        QVERIFY(w.sleeps.waits.empty());
    }

    // Without a "dice" folder the window opens after one error box, with empty dice.
    void withoutDiceFolder() {
        WindowFixture w(false);
        // One box for six dice shows that loading stops at the first failure. The yellow die comes
        // first but its face is drawn from the clock, so the message is checked in parts that
        // leave out the number.
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY(w.boxes.errors[0].startsWith("Cannot open file \""));
        QVERIFY(w.boxes.errors[0].contains("yellow_side_"));
        QVERIFY(w.boxes.errors[0].endsWith("\". No such file or directory."));
        for (int slot = 1; slot <= 6; ++slot)
            QVERIFY(!die(w.form, slot)->hasPicture());
        QVERIFY(w.form->isVisible());
    }

    // Dice, cards and small buttons say what they do to assistive tools.
    void accessibleNames() {
        WindowFixture w;
        QList<QWidget *> controls{
            child<QToolButton>(w.form, "SpeedButton1"), child<QToolButton>(w.form, "SpeedButton2"),
            child<QToolButton>(w.form, "SpeedButton3"), child<QToolButton>(w.form, "SpeedButton4")};
        for (int slot = 1; slot <= 6; ++slot)
            controls.append(die(w.form, slot));
        for (CardButton *card : child<QGroupBox>(w.form, "GroupBox2")->findChildren<CardButton *>())
            controls.append(card);
        // Four small buttons, six dice and 26 cards make 36.
        QCOMPARE(controls.size(), 36);
        QSet<QString> names;
        for (QWidget *c : controls) {
            QVERIFY2(!c->accessibleName().isEmpty() && !c->accessibleDescription().isEmpty(),
                     qPrintable(c->objectName()));
            names.insert(c->accessibleName());
        }
        QCOMPARE(names.size(), 36); // no two alike
        QCOMPARE(child<StretchImage>(w.form, "YellowDie")->accessibleDescription(),
                 "Throws the yellow die (F1)");
        QCOMPARE(child<CardButton>(w.form, "ZombieThrow")->accessibleName(), "Zombie");
        QCOMPARE(child<CardButton>(w.form, "ZombieThrow")->accessibleDescription(),
                 "Throws red, blue 1; keys: Z, O, M");
        // The card pictures are pictures, with nothing to press.
        QAccessibleInterface *cards =
            QAccessible::queryAccessibleInterface(child<StretchImage>(w.form, "Image1"));
        // Image1 is of the same class as the dice, yet a die reports itself as a button with a
        // press action. The role thus depends on how the widget is set up, not on its class.
        QCOMPARE(cards->role(), QAccessible::Graphic);
        QVERIFY(cards->actionInterface()->actionNames().isEmpty());
    }

    // What a screen reader reads out for each card, through Qt's accessibility interface, and
    // its hint: the dice it throws, all of them, in throw order, and no others, and its keys.
    void cardDescriptionsNameTheirDiceAndKeys() {
        // Listed in slot order, so slot 3 is "blue 1" at index 2. This is not the order in which
        // the start faces are drawn.
        static const char *const dieNames[] = {"yellow", "red",     "blue 1",
                                               "blue 2", "green 1", "green 2"};
        WindowFixture w;
        // Wrong texts are gathered and reported together at the end, so one run shows all cards
        // that need attention. A missing card or interface still stops the test at once, as
        // nothing could be read from it.
        QStringList wrong;
        QCOMPARE(ExpectedKeysOfCards.size(), ExpectedThrows.size());
        for (qsizetype i = 0; i < ExpectedThrows.size(); ++i) {
            const ExpectedThrow &t = ExpectedThrows[i];
            const ExpectedCardKeys &k = ExpectedKeysOfCards[i];
            // The two tables are walked with one index, so their rows must name the same button; a
            // row inserted in just one of them is caught here.
            QCOMPARE(QLatin1String(k.button), QLatin1String(t.button));
            QStringList dice;
            for (int slot : t.dice)
                dice.append(QLatin1String(dieNames[slot - 1]));
            QStringList keys;
            // Each character is one key: "ZOM" becomes "Z, O, M". Going through a QByteArray
            // leaves out the terminating zero. In the same way dice 2 and 3 become "red, blue 1".
            for (char key : QByteArray(k.keys))
                keys.append(QString(QLatin1Char(key)));
            const QString expected = QStringLiteral("Throws ") + dice.join(QStringLiteral(", ")) +
                                     QStringLiteral("; keys: ") + keys.join(QStringLiteral(", "));
            const QString hint = QLatin1String(k.attacker) + QStringLiteral(": ") +
                                 dice.join(QStringLiteral(", ")) + QStringLiteral(" [keys ") +
                                 keys.join(QStringLiteral(", ")) + QLatin1Char(']');
            auto *card = w.form->findChild<QWidget *>(QLatin1String(t.button));
            QVERIFY2(card, t.button);
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(card);
            QVERIFY2(read, t.button);
            const QString description = read->text(QAccessible::Description);
            if (description != expected)
                wrong.append(QStringLiteral("%1 reads \"%2\", not \"%3\"")
                                 .arg(QLatin1String(t.button), description, expected));
            if (card->toolTip() != hint)
                wrong.append(QStringLiteral("%1 hints \"%2\", not \"%3\"")
                                 .arg(QLatin1String(t.button), card->toolTip(), hint));
            // An explicit duration is expected: with Qt's default of -1, the time would depend on
            // the length of the text.
            if (card->toolTipDuration() != 2500)
                wrong.append(QStringLiteral("%1's hint stays %2 ms")
                                 .arg(QLatin1String(t.button))
                                 .arg(card->toolTipDuration()));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A die's hint names it and its key; its accessible name says what it shows.
    void dieHintsAndNames_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("name");
        QTest::newRow("yellow") << 1 << "Yellow die [F1]"
                                << "Yellow die";
        QTest::newRow("red") << 2 << "Red die [F2]"
                             << "Red die";
        QTest::newRow("blue 1") << 3 << "Blue die 1 [F3]"
                                << "Blue die 1";
        QTest::newRow("blue 2") << 4 << "Blue die 2 [F4]"
                                << "Blue die 2";
        QTest::newRow("green 1") << 5 << "Green die 1 [F5]"
                                 << "Green die 1";
        QTest::newRow("green 2") << 6 << "Green die 2 [F6]"
                                 << "Green die 2";
    }
    void dieHintsAndNames() {
        QFETCH(int, slot);
        QFETCH(QString, hint);
        QFETCH(QString, name);
        WindowFixture w;
        QCOMPARE(die(w.form, slot)->toolTip(), hint);
        QCOMPARE(die(w.form, slot)->toolTipDuration(), 2500);
        // The start face, from the file the die loaded.
        const QString source = die(w.form, slot)->pictureSource();
        // Takes the character before a four-character suffix: in "dice/red_side_4.jpg", 19
        // characters long, that is index 14, the "4". It works only while face numbers have one
        // digit.
        const QString face = source.mid(source.size() - 5, 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(die(w.form, slot))->text(QAccessible::Name),
                 name + ": " + face);
        // F12 hides all dice. The name must follow the die's state, so that a screen reader does
        // not read out a face that cannot be seen.
        QTest::keyClick(w.form->windowHandle(), Qt::Key_F12);
        QCOMPARE(QAccessible::queryAccessibleInterface(die(w.form, slot))->text(QAccessible::Name),
                 name + ": hidden");
    }

    // The status text is what a screen reader reads of the status bar: its name
    // and its text.
    void statusTextForScreenReaders() {
        WindowFixture w;
        // The same interface is kept across the throw below, so the later checks show that it
        // reads the current message and not one stored when it was first asked for.
        QAccessibleInterface *status =
            QAccessible::queryAccessibleInterface(child<QStatusBar>(w.form, "StatusBar1"));
        QVERIFY(status && status->textInterface());
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QCOMPARE(status->text(QAccessible::Name), QString());
        QTest::mouseClick(child<CardButton>(w.form, "FistThrow"), Qt::LeftButton);
        QCOMPARE(status->text(QAccessible::Name), "Fist Throw");
        QAccessibleTextInterface *text = status->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), "Fist Throw");
    }

    // A die is a button whose press action throws it, as a click does.
    void diePressAction_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("status");
        QTest::newRow("yellow") << 1 << "Single die throw (yellow)";
        QTest::newRow("red") << 2 << "Single die throw (red)";
        QTest::newRow("blue 1") << 3 << "Single die throw (blue 1)";
        QTest::newRow("blue 2") << 4 << "Single die throw (blue 2)";
        QTest::newRow("green 1") << 5 << "Single die throw (green 1)";
        QTest::newRow("green 2") << 6 << "Single die throw (green 2)";
    }
    void diePressAction() {
        QFETCH(int, slot);
        QFETCH(QString, status);
        WindowFixture w;
        // The leading :: is needed because the variable hides the function of the same name from
        // its own declaration onwards.
        QAccessibleInterface *die = QAccessible::queryAccessibleInterface(::die(w.form, slot));
        QCOMPARE(die->role(), QAccessible::Button);
        const QString press = QAccessibleActionInterface::pressAction();
        QCOMPARE(die->actionInterface()->actionNames(), QStringList{press});
        die->actionInterface()->doAction(press);
        // Polls the status instead of reading it once, so the test also holds if the press takes
        // effect only after control returns to the event loop.
        QTRY_COMPARE(w.status(), status);
        QVERIFY(w.boxes.errors.isEmpty());
    }

    // Like a mouse click, the press action does nothing to a hidden die.
    void hiddenDieTakesNoPress() {
        WindowFixture w;
        QTest::mouseClick(child<QToolButton>(w.form, "SpeedButton4"), Qt::LeftButton);
        QAccessibleInterface *die =
            QAccessible::queryAccessibleInterface(child<StretchImage>(w.form, "RedDie"));
        die->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Lets the event loop run first: a press that takes effect late would otherwise go
        // unnoticed, and the checks below would pass too early.
        QTest::qWait(50);
        QCOMPARE(w.status(), QStringLiteral("Hiding all dice"));
        QCOMPARE(w.visibleSlots(), QList<int>{});
    }

    void smallButtonHints() {
        WindowFixture w;
        QCOMPARE(child<QToolButton>(w.form, "SpeedButton1")->toolTip(),
                 QStringLiteral("Show Dice Overview [F10]"));
        QCOMPARE(child<QToolButton>(w.form, "SpeedButton2")->toolTip(),
                 QStringLiteral("Show All Dice [F11]"));
        // The one small button whose hint names no key.
        QCOMPARE(child<QToolButton>(w.form, "SpeedButton3")->toolTip(), QStringLiteral("About..."));
        QCOMPARE(child<QToolButton>(w.form, "SpeedButton4")->toolTip(),
                 QStringLiteral("Hide All Dice [F12]"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
