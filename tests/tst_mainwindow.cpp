#include "WindowFixture.h"

#include "Latin1.h"
#include "StretchImage.h"
#include "ThrowTable.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {
// Bounding boxes of the non-black regions of `image` (4-connected).
QList<QRect> nonBlackRegions(const QImage &image) {
    const int w = image.width(), h = image.height();
    std::vector<char> seen(std::size_t(w) * h, 0);
    auto lit = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return std::max({qRed(p), qGreen(p), qBlue(p)}) > 24;
    };
    QList<QRect> regions;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[std::size_t(y0) * w + x0] || !lit(x0, y0))
                continue;
            QRect box(x0, y0, 1, 1);
            std::vector<QPoint> stack{{x0, y0}};
            seen[std::size_t(y0) * w + x0] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    char &s = seen[std::size_t(q.y()) * w + q.x()];
                    if (!s && lit(q.x(), q.y())) {
                        s = 1;
                        stack.push_back(q);
                    }
                }
            }
            if (box.width() > 20 && box.height() > 20) // ignore specks of compression noise
                regions.append(box);
        }
    return regions;
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void captionAndFixedClientArea() {
        WindowFixture w;
        QCOMPARE(w.form->windowTitle(),
                 QStringLiteral("Kravix: The Boardgame & Expansion - Dice Simulator "));
        QCOMPARE(w.form->size(), QSize(845, 633));
        w.form->resize(1000, 700);
        QCOMPARE(w.form->size(), QSize(845, 633));
        QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w.status(), QString());
        QVERIFY(w.boxes.errors.isEmpty());
    }

    void diceStandLeftToRightInSlotOrder() {
        WindowFixture w;
        int lastX = -1;
        for (int slot = 1; slot <= 6; ++slot) {
            StretchImage *die = w.form->dice().die(slot);
            QCOMPARE(die->objectName(), latin1(slotInfo(slot).imageName));
            QVERIFY2(die->x() > lastX, qPrintable(die->objectName()));
            QCOMPARE(die->size(), QSize(48, 48));
            QVERIFY(die->isVisible() && die->hasPicture());
            lastX = die->x();
        }
    }

    // The "Sound FX" box lies on top of the status bar's right end and is the
    // window's only Tab stop, so at start the space bar toggles sound.
    void soundBoxOverStatusBarIsOnlyTabStop() {
        WindowFixture w;
        QCheckBox *box = w.form->CheckBox2;
        QVERIFY(box->isChecked());
        QVERIFY(box->geometry().intersects(w.form->StatusBar1->geometry()));
        QCOMPARE(w.form->GroupBox2->childAt(box->geometry().center()), box);
        const auto all = w.form->findChildren<QWidget *>();
        for (QWidget *child : all)
            if (child != box)
                QVERIFY2(!(child->focusPolicy() & Qt::TabFocus), qPrintable(child->objectName()));
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
        QVERIFY(!box->isChecked());
    }

    // Every card of the two pictures, found from the painted pixels, lies under
    // its button, each button edge at most 5 pixels beyond the card's.
    void eachCardLiesUnderItsButton() {
        WindowFixture w;
        // The card pictures, without the status bar below them.
        const QImage area = w.form->GroupBox2->grab(QRect(0, 0, 845, 538)).toImage();
        const QList<QRect> cards = nonBlackRegions(area);
        QCOMPARE(cards.size(), int(Throws.size()));
        for (const ThrowRow &row : Throws) {
            const QRect button(row.left, row.top, row.width, row.height);
            QList<QRect> under;
            for (const QRect &card : cards)
                if (card.intersects(button))
                    under.append(card);
            QVERIFY2(under.size() == 1, row.button.data());
            const QRect card = under.front();
            const int slack = 5;
            QVERIFY2(button.contains(card) && card.left() - button.left() <= slack &&
                         card.top() - button.top() <= slack &&
                         button.right() - card.right() <= slack &&
                         button.bottom() - card.bottom() <= slack,
                     qPrintable(QString("%1: card %2,%3 %4x%5")
                                    .arg(row.button.data())
                                    .arg(card.x())
                                    .arg(card.y())
                                    .arg(card.width())
                                    .arg(card.height())));
        }
    }

    void showAndHideAllDice() {
        WindowFixture w;
        QStringList faces;
        for (int slot = 1; slot <= 6; ++slot)
            faces.append(w.form->dice().die(slot)->pictureSource());
        QTest::mouseClick(w.form->SpeedButton4, Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), QList<int>{});
        QCOMPARE(w.status(), QStringLiteral("Hiding all dice"));
        QTest::mouseClick(w.form->SpeedButton2, Qt::LeftButton);
        QCOMPARE(w.visibleSlots(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(w.status(), QStringLiteral("Showing all dice"));
        for (int slot = 1; slot <= 6; ++slot)
            QCOMPARE(w.form->dice().die(slot)->pictureSource(), faces[slot - 1]);
        // A hidden die takes no click.
        QTest::mouseClick(w.form->SpeedButton4, Qt::LeftButton);
        QTest::mouseClick(w.form->DicePanel, Qt::LeftButton, {},
                          w.form->RedDie->geometry().center());
        QCOMPARE(w.status(), QStringLiteral("Hiding all dice"));
        QVERIFY(w.sleeps.waits.empty());
    }

    // Without a "dice" folder the window opens after one error box, with empty dice.
    void withoutDiceFolder() {
        WindowFixture w(false);
        QCOMPARE(w.boxes.errors.size(), 1);
        QVERIFY(w.boxes.errors[0].startsWith("Cannot open file \""));
        QVERIFY(w.boxes.errors[0].contains("yellow_side_"));
        QVERIFY(w.boxes.errors[0].endsWith("\". No such file or directory."));
        for (int slot = 1; slot <= 6; ++slot)
            QVERIFY(!w.form->dice().die(slot)->hasPicture());
        QVERIFY(w.form->isVisible());
    }

    // Dice, cards and small buttons say what they do to assistive tools; the
    // status text is the status bar's accessible value.
    void accessibleNamesAndStatusValue() {
        WindowFixture w;
        QList<QWidget *> controls{w.form->SpeedButton1, w.form->SpeedButton2, w.form->SpeedButton3,
                                  w.form->SpeedButton4};
        for (int slot = 1; slot <= 6; ++slot)
            controls.append(w.form->dice().die(slot));
        for (CardButton *card : w.form->GroupBox2->findChildren<CardButton *>())
            controls.append(card);
        QCOMPARE(controls.size(), 36);
        QSet<QString> names;
        for (QWidget *c : controls) {
            QVERIFY2(!c->accessibleName().isEmpty() && !c->accessibleDescription().isEmpty(),
                     qPrintable(c->objectName()));
            names.insert(c->accessibleName());
        }
        QCOMPARE(names.size(), 36); // no two alike
        QCOMPARE(w.form->YellowDie->accessibleDescription(), "Throws the yellow die (F1)");
        QCOMPARE(w.form->ZombieThrow->accessibleName(), "Zombie");
        QCOMPARE(w.form->ZombieThrow->accessibleDescription(), "Throws red, blue 1");

        QTest::mouseClick(w.form->FistThrow, Qt::LeftButton);
        QAccessibleInterface *status = QAccessible::queryAccessibleInterface(w.form->StatusBar1);
        QVERIFY(status && status->valueInterface());
        QCOMPARE(status->valueInterface()->currentValue().toString(), "Fist Throw");
        QCOMPARE(status->text(QAccessible::Value), "Fist Throw");
    }

    void smallButtonHints() {
        WindowFixture w;
        QCOMPARE(w.form->SpeedButton1->toolTip(), QStringLiteral("Show Dice Overview [F10]"));
        QCOMPARE(w.form->SpeedButton2->toolTip(), QStringLiteral("Show All Dice [F11]"));
        QCOMPARE(w.form->SpeedButton3->toolTip(), QStringLiteral("About..."));
        QCOMPARE(w.form->SpeedButton4->toolTip(), QStringLiteral("Hide All Dice [F12]"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
