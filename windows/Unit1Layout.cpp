// The main window's controls: geometry, captions and hints, in creation order
// (later controls lie above earlier ones).
#include "AttackArea.h"
#include "CardButton.h"
#include "CardPictures.h"
#include "HandlerGuard.h"
#include "Latin1.h"
#include "StretchImage.h"
#include "Unit1.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

namespace {

constexpr int HintShowMs = 2500; // a small button's hint goes after this

struct Rect {
    int left, top, width, height; // width 0: a label sized to its caption
};

// Runs `handler` on every `signal` of `sender`, inside the handler guard.
template <class Sender, class Signal>
void bindHandler(TForm1 *form, Sender *sender, Signal signal, void (TForm1::*handler)()) {
    QObject::connect(sender, signal, form,
                     [form, handler] { guarded([&] { (form->*handler)(); }); });
}

template <class Control> Control *place(Control *control, const char *name, Rect r) {
    control->setObjectName(QString::fromLatin1(name));
    if (r.width > 0) {
        control->setGeometry(r.left, r.top, r.width, r.height);
    } else {
        control->adjustSize();
        control->move(r.left, r.top);
    }
    return control;
}

} // namespace

// The dice row's controls: dice, small buttons and labels, each kind a table in
// creation order. Dice and buttons come first, then the labels over them, as in
// the window's design: yellow, red, green 1, green 2, blue 1, blue 2, the
// overview button, the key labels, the other three buttons, the colour labels.
void TForm1::buildDiceRow() {
    struct Die {
        StretchImage *TForm1::*field;
        const char *name;
        Rect geometry;
        void (TForm1::*handler)();
    };
    static constexpr Die dice[] = {
        {&TForm1::YellowDie, "YellowDie", {64, 16, 48, 48}, &TForm1::YellowDieClick},
        {&TForm1::RedDie, "RedDie", {192, 16, 48, 48}, &TForm1::RedDieClick},
        {&TForm1::GreenDie1, "GreenDie1", {576, 16, 48, 48}, &TForm1::GreenDie1Click},
        {&TForm1::GreenDie2, "GreenDie2", {712, 16, 48, 48}, &TForm1::GreenDie2Click},
        {&TForm1::BlueDie1, "BlueDie1", {312, 16, 48, 48}, &TForm1::BlueDie1Click},
        {&TForm1::BlueDie2, "BlueDie2", {440, 16, 48, 48}, &TForm1::BlueDie2Click},
    };
    struct Button {
        QToolButton *TForm1::*field;
        const char *name;
        Rect geometry;
        const char *hint;
        void (TForm1::*handler)();
    };
    static constexpr Button buttons[] = {
        {&TForm1::SpeedButton1,
         "SpeedButton1",
         {8, 16, 16, 16},
         "Show Dice Overview [F10]",
         &TForm1::SpeedButton1Click},
        {&TForm1::SpeedButton2,
         "SpeedButton2",
         {824, 16, 15, 16},
         "Show All Dice [F11]",
         &TForm1::SpeedButton2Click},
        {&TForm1::SpeedButton3,
         "SpeedButton3",
         {8, 48, 16, 16},
         "About...",
         &TForm1::SpeedButton3Click},
        {&TForm1::SpeedButton4,
         "SpeedButton4",
         {824, 48, 16, 16},
         "Hide All Dice [F12]",
         &TForm1::SpeedButton4Click},
    };
    struct Label {
        QLabel *TForm1::*field;
        const char *name;
        Rect geometry;
        const char *caption;
    };
    static constexpr Label keyLabels[] = {
        {&TForm1::Label1, "Label1", {120, 48, 0, 0}, "(F1)"},
        {&TForm1::Label2, "Label2", {248, 48, 0, 0}, "(F2)"},
        {&TForm1::Label3, "Label3", {368, 48, 0, 0}, "(F3)"},
        {&TForm1::Label4, "Label4", {496, 48, 0, 0}, "(F4)"},
        {&TForm1::Label5, "Label5", {632, 48, 0, 0}, "(F5)"},
        {&TForm1::Label6, "Label6", {768, 48, 0, 0}, "(F6)"},
    };
    static constexpr Label colourLabels[] = {
        {&TForm1::Label7, "Label7", {120, 36, 0, 0}, "Yellow"},
        {&TForm1::Label8, "Label8", {248, 36, 0, 0}, "Red"},
        {&TForm1::Label9, "Label9", {368, 36, 0, 0}, "Blue"},
        {&TForm1::Label10, "Label10", {496, 36, 0, 0}, "Blue"},
        {&TForm1::Label11, "Label11", {632, 36, 0, 0}, "Green"},
        {&TForm1::Label12, "Label12", {768, 36, 0, 0}, "Green"},
    };

    DicePanel = place(new QGroupBox(QStringLiteral("Dice"), this), "DicePanel", {0, 0, 845, 73});
    for (const Die &d : dice) {
        auto *die = place(new StretchImage(DicePanel), d.name, d.geometry);
        bindHandler(this, die, &StretchImage::clicked, d.handler);
        this->*d.field = die;
    }
    const auto addButton = [this](const Button &b) {
        auto *button = place(new QToolButton(DicePanel), b.name, b.geometry);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setToolTipDuration(HintShowMs);
        bindHandler(this, button, &QToolButton::clicked, b.handler);
        this->*b.field = button;
    };
    const auto addLabels = [this](const auto &labels) {
        for (const Label &l : labels)
            this->*l.field =
                place(new QLabel(QString::fromLatin1(l.caption), DicePanel), l.name, l.geometry);
    };
    addButton(buttons[0]);
    addLabels(keyLabels);
    for (const Button &b : std::span(buttons).subspan(1))
        addButton(b);
    addLabels(colourLabels);
}

// The attack area: the two card pictures, a button over each card, the status
// bar and the "Sound FX" switch.
void TForm1::buildAttackArea() {
    GroupBox2 = place(new AttackArea(this), "GroupBox2", {0, 73, 845, 560});
    Image2 = place(new StretchImage(GroupBox2), "Image2", {432, 0, 417, 545});
    Image1 = place(new StretchImage(GroupBox2), "Image1", {2, 8, 423, 529});
    Image1->setPicture(cardPicture(MonsterCards), QString::fromLatin1(MonsterCards));
    Image2->setPicture(cardPicture(WeaponCards), QString::fromLatin1(WeaponCards));

    struct Card {
        CardButton *TForm1::*field;
        void (TForm1::*handler)();
    };
    static constexpr Card cards[] = {
#define KRAVIX_CARD(button, ...) {&TForm1::button, &TForm1::button##Click},
        KRAVIX_THROW_TABLE(KRAVIX_CARD)
#undef KRAVIX_CARD
    };
    for (const ThrowRow &row : Throws) {
        const Card &card = cards[&row - Throws.data()];
        auto *button = new CardButton(GroupBox2);
        button->setObjectName(latin1(row.button));
        button->setGeometry(row.left, row.top, row.width, row.height);
        bindHandler(this, button, &CardButton::clicked, card.handler);
        this->*card.field = button;
    }

    const QPalette controls = steadyPalette(palette());
    StatusBar1 = place(new QStatusBar(GroupBox2), "StatusBar1", {1, 540, 843, 19});
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setPalette(controls);
    StatusBar1->setAutoFillBackground(true);

    CheckBox2 = place(new QCheckBox(QStringLiteral("Sound FX"), GroupBox2), "CheckBox2",
                      {769, 544, 72, 14});
    CheckBox2->setChecked(true);
    CheckBox2->setFocusPolicy(Qt::TabFocus);
    CheckBox2->setPalette(controls);
    CheckBox2->setBackgroundRole(QPalette::Button);
    CheckBox2->setAutoFillBackground(true);
}
