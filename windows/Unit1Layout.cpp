// The main window's controls in creation order (later controls lie above earlier
// ones), and its key commands.
#include "Accessibility.h"
#include "AttackArea.h"
#include "HandlerGuard.h"
#include "StretchImage.h"
#include "Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

namespace {

using Handler = void (TForm1::*)();

// Runs `handler` on every `signal` of `sender`, inside the handler guard.
template <class Sender, class Signal>
void bindHandler(TForm1 *form, Sender *sender, Signal signal, Handler handler) {
    QObject::connect(sender, signal, form,
                     [form, handler] { guarded([&] { (form->*handler)(); }); });
}

template <class Control> Control *place(Control *control, QAnyStringView name, const QRect &r) {
    control->setObjectName(name);
    control->setGeometry(r);
    return control;
}

} // namespace

// The dice row, in the order of the window's design: yellow, red, green 1,
// green 2, blue 1, blue 2, the overview button, the key labels, the other three
// buttons, the colour labels.
void TForm1::buildDiceRow() {
    DicePanel = place(new QGroupBox(QStringLiteral("Dice"), this), "DicePanel", {0, 0, 845, 73});
    const auto addDie = [this](StretchImage *&die, const char *name, int left, Handler handler) {
        die = place(new StretchImage(DicePanel), name, {left, 16, 48, 48});
        bindHandler(this, die, &StretchImage::clicked, handler);
    };
    const auto addButton = [this](QToolButton *&button, const char *name, const QRect &r,
                                  const char *hint, Handler handler) {
        button = place(new QToolButton(DicePanel), name, r);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QString::fromLatin1(hint));
        button->setToolTipDuration(HintShowMs);
        bindHandler(this, button, &QToolButton::clicked, handler);
    };
    // A label is as large as its caption.
    const auto addLabel = [this](QLabel *&label, const char *name, int left, int top,
                                 const char *caption) {
        label = new QLabel(QString::fromLatin1(caption), DicePanel);
        label->setObjectName(QString::fromLatin1(name));
        label->adjustSize();
        label->move(left, top);
    };

    addDie(YellowDie, "YellowDie", 64, &TForm1::YellowDieClick);
    addDie(RedDie, "RedDie", 192, &TForm1::RedDieClick);
    addDie(GreenDie1, "GreenDie1", 576, &TForm1::GreenDie1Click);
    addDie(GreenDie2, "GreenDie2", 712, &TForm1::GreenDie2Click);
    addDie(BlueDie1, "BlueDie1", 312, &TForm1::BlueDie1Click);
    addDie(BlueDie2, "BlueDie2", 440, &TForm1::BlueDie2Click);
    addButton(SpeedButton1, "SpeedButton1", {8, 16, 16, 16}, "Show Dice Overview [F10]",
              &TForm1::SpeedButton1Click);
    addLabel(Label1, "Label1", 120, 48, "(F1)");
    addLabel(Label2, "Label2", 248, 48, "(F2)");
    addLabel(Label3, "Label3", 368, 48, "(F3)");
    addLabel(Label4, "Label4", 496, 48, "(F4)");
    addLabel(Label5, "Label5", 632, 48, "(F5)");
    addLabel(Label6, "Label6", 768, 48, "(F6)");
    addButton(SpeedButton2, "SpeedButton2", {824, 16, 15, 16}, "Show All Dice [F11]",
              &TForm1::SpeedButton2Click);
    addButton(SpeedButton3, "SpeedButton3", {8, 48, 16, 16}, "About...",
              &TForm1::SpeedButton3Click);
    addButton(SpeedButton4, "SpeedButton4", {824, 48, 16, 16}, "Hide All Dice [F12]",
              &TForm1::SpeedButton4Click);
    addLabel(Label7, "Label7", 120, 36, "Yellow");
    addLabel(Label8, "Label8", 248, 36, "Red");
    addLabel(Label9, "Label9", 368, 36, "Blue");
    addLabel(Label10, "Label10", 496, 36, "Blue");
    addLabel(Label11, "Label11", 632, 36, "Green");
    addLabel(Label12, "Label12", 768, 36, "Green");
}

// The attack area: the two card pictures, a button over each card, the status
// bar and the "Sound FX" switch.
void TForm1::buildAttackArea() {
    GroupBox2 = place(new AttackArea(this), "GroupBox2", {0, 73, 845, 560});
    Image2 = place(new StretchImage(GroupBox2), "Image2", {432, 0, 417, 545});
    Image1 = place(new StretchImage(GroupBox2), "Image1", {2, 8, 423, 529});
    Image1->setPicture(cardPicture(MonsterCards), QString::fromLatin1(MonsterCards));
    Image2->setPicture(cardPicture(WeaponCards), QString::fromLatin1(WeaponCards));

    const auto addCard = [this](CardButton *&card, ThrowId id, Handler handler) {
        const ThrowRow &row = throwRow(id);
        card = place(new CardButton(GroupBox2), row.button,
                     {row.left, row.top, row.width, row.height});
        bindHandler(this, card, &CardButton::clicked, handler);
    };
#define KRAVIX_ADD_CARD(button, ...) addCard(button, ThrowId::button, &TForm1::button##Click);
    KRAVIX_THROW_TABLE(KRAVIX_ADD_CARD)
#undef KRAVIX_ADD_CARD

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

// The key commands: the items of the hidden menu, each with its key and handler.
void TForm1::buildKeyCommands() {
    struct KeyCommand {
        QAction *TForm1::*field;
        const char *name;
        const char *caption;
        Qt::Key key; // matches only without Shift, Ctrl or Alt
        Handler handler;
    };
    static constexpr KeyCommand commands[] = {
        {&TForm1::N11, "N11", "1", Qt::Key_F1, &TForm1::N11Click},
        {&TForm1::N21, "N21", "2", Qt::Key_F2, &TForm1::N21Click},
        {&TForm1::N31, "N31", "3", Qt::Key_F3, &TForm1::N31Click},
        {&TForm1::N41, "N41", "4", Qt::Key_F4, &TForm1::N41Click},
        {&TForm1::N51, "N51", "5", Qt::Key_F5, &TForm1::N51Click},
        {&TForm1::N61, "N61", "6", Qt::Key_F6, &TForm1::N61Click},
        {&TForm1::hide1, "hide1", "hide", Qt::Key_F12, &TForm1::hide1Click},
        {&TForm1::Show1, "Show1", "Show", Qt::Key_F11, &TForm1::Show1Click},
        {&TForm1::dice1, "dice1", "dice", Qt::Key_F10, &TForm1::dice1Click},
        {&TForm1::ShowThrowLog, "ShowThrowLog", "Throw Log", Qt::Key_F9,
         &TForm1::ShowThrowLogClick},
        {&TForm1::ShowFacesAndSounds, "ShowFacesAndSounds", "Faces and Sounds", Qt::Key_F8,
         &TForm1::ShowFacesAndSoundsClick},
    };

    // The menu is never shown: its items exist for their keys. A menu that is
    // never shown fires no shortcut, so each item is also an action of this
    // window, with an application-wide shortcut: the keys then work from the
    // overview, throw log and "Faces and Sounds" windows too, and never behind a modal box, which
    // takes the keys for itself.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->hide();
    Roll1 = MainMenu1->addMenu(QStringLiteral("Roll"));
    Roll1->setObjectName(QStringLiteral("Roll1"));
    Roll1->menuAction()->setVisible(false);
    for (const KeyCommand &k : commands) {
        QAction *action = Roll1->addAction(QString::fromLatin1(k.caption));
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(QKeySequence(k.key));
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setAutoRepeat(false);
        bindHandler(this, action, &QAction::triggered, k.handler);
        addAction(action);
        this->*k.field = action;
    }
}
