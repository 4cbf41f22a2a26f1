/*
 * Builds the main window and turns its clicks and keys into throws. Tables describe the dice row,
 * the attack buttons and the shortcut keys; the build methods walk them, create the widgets and
 * store them in the form's fields through member pointers. A click or key runs its handler inside
 * the handler guard. A throw goes on through reportThrow, to the dice row for a single die or to
 * runThrow with a table row for an attack. The controls must be built before m_dice, which is made
 * from the six die fields and which the throws use.
 */
#include "Unit1.h"

#include "AboutMessage.h"
#include "Accessibility.h"
#include "AttackArea.h"
#include "CardButton.h"
#include "Dialogs.h"
#include "FrameClock.h"
#include "HandlerGuard.h"
#include "JpegPicture.h"
#include "Latin1.h"
#include "Random.h"
#include "SoundCuePlayer.h"
#include "StretchImage.h"
#include "ThrowLog.h"
#include "ThrowProcedure.h"
#include "ThrowReport.h"
#include "ThrowTable.h"
#include "Unit2.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QStatusBar>
#include <QToolButton>

namespace {

constexpr int ClientWidth = 845; // the main window's fixed client area
// The dice panel and the attack area share this height: 73 + 560 = 633. Changing one means
// changing the others.
constexpr int ClientHeight = 633;
constexpr int FontPixels = 11;   // "MS Sans Serif" at 96 pixels per inch
constexpr int HintShowMs = 2500; // a small button's hint goes after this

constexpr const char *Caption = "Kravix: The Boardgame & Expansion - Dice Simulator ";

struct Rect {
    int left, top, width, height;
};

// The dice row, in creation order (later controls lie above earlier ones).
enum class Kind { Die, SmallButton, Label };
// The kind decides which member pointers are set: a die has die and handler, a small button has
// button and handler, a label has neither. buildDiceRow uses just those of the row's kind, so a
// pointer missing for its kind would be used as null.
struct DiceRowControl {
    Kind kind;
    const char *name;
    Rect geometry;    // width and height 0: a label sized to its caption
    const char *text; // a label's caption or a button's hint
    const char *accessibleName = "";
    const char *accessibleDescription = "";
    StretchImage *TForm1::*die = nullptr;
    QToolButton *TForm1::*button = nullptr;
    void (TForm1::*handler)() = nullptr;
};

// The dice stand here in creation order, not in slot order: the green dice come before the blue
// ones. The constructor puts them in slot order. Labels go into the labels array in the order they
// appear here.
constexpr DiceRowControl DiceRowControls[] = {
    {Kind::Die,
     "YellowDie",
     {64, 16, 48, 48},
     "",
     "Yellow die",
     "Throws the yellow die (F1)",
     &TForm1::YellowDie,
     nullptr,
     &TForm1::YellowDieClick},
    {Kind::Die,
     "RedDie",
     {192, 16, 48, 48},
     "",
     "Red die",
     "Throws the red die (F2)",
     &TForm1::RedDie,
     nullptr,
     &TForm1::RedDieClick},
    {Kind::Die,
     "GreenDie1",
     {576, 16, 48, 48},
     "",
     "Green die 1",
     "Throws the first green die (F5)",
     &TForm1::GreenDie1,
     nullptr,
     &TForm1::GreenDie1Click},
    {Kind::Die,
     "GreenDie2",
     {712, 16, 48, 48},
     "",
     "Green die 2",
     "Throws the second green die (F6)",
     &TForm1::GreenDie2,
     nullptr,
     &TForm1::GreenDie2Click},
    {Kind::Die,
     "BlueDie1",
     {312, 16, 48, 48},
     "",
     "Blue die 1",
     "Throws the first blue die (F3)",
     &TForm1::BlueDie1,
     nullptr,
     &TForm1::BlueDie1Click},
    {Kind::Die,
     "BlueDie2",
     {440, 16, 48, 48},
     "",
     "Blue die 2",
     "Throws the second blue die (F4)",
     &TForm1::BlueDie2,
     nullptr,
     &TForm1::BlueDie2Click},
    {Kind::SmallButton,
     "SpeedButton1",
     {8, 16, 16, 16},
     "Show Dice Overview [F10]",
     "Dice overview",
     "Opens the window that shows all 24 faces (F10)",
     nullptr,
     &TForm1::SpeedButton1,
     &TForm1::SpeedButton1Click},
    {Kind::Label, "Label1", {120, 48, 0, 0}, "(F1)"},
    {Kind::Label, "Label2", {248, 48, 0, 0}, "(F2)"},
    {Kind::Label, "Label3", {368, 48, 0, 0}, "(F3)"},
    {Kind::Label, "Label4", {496, 48, 0, 0}, "(F4)"},
    {Kind::Label, "Label5", {632, 48, 0, 0}, "(F5)"},
    {Kind::Label, "Label6", {768, 48, 0, 0}, "(F6)"},
    {Kind::SmallButton,
     "SpeedButton2",
     {824, 16, 15, 16},
     "Show All Dice [F11]",
     "Show all dice",
     "Shows all six dice (F11)",
     nullptr,
     &TForm1::SpeedButton2,
     &TForm1::SpeedButton2Click},
    {Kind::SmallButton,
     "SpeedButton3",
     {8, 48, 16, 16},
     "About...",
     "About",
     "Shows the program's About message",
     nullptr,
     &TForm1::SpeedButton3,
     &TForm1::SpeedButton3Click},
    {Kind::SmallButton,
     "SpeedButton4",
     {824, 48, 16, 16},
     "Hide All Dice [F12]",
     "Hide all dice",
     "Hides all six dice (F12)",
     nullptr,
     &TForm1::SpeedButton4,
     &TForm1::SpeedButton4Click},
    {Kind::Label, "Label7", {120, 36, 0, 0}, "Yellow"},
    {Kind::Label, "Label8", {248, 36, 0, 0}, "Red"},
    {Kind::Label, "Label9", {368, 36, 0, 0}, "Blue"},
    {Kind::Label, "Label10", {496, 36, 0, 0}, "Blue"},
    {Kind::Label, "Label11", {632, 36, 0, 0}, "Green"},
    {Kind::Label, "Label12", {768, 36, 0, 0}, "Green"},
};

// The attack buttons with their handlers, in throw table order.
struct AttackButton {
    const char *name;
    CardButton *TForm1::*field;
    void (TForm1::*handler)();
};
// The macro makes three things from one name: its text, the field of that name and the handler
// with "Click" added. A new attack button therefore needs a field and a handler that follow this
// pattern.
constexpr AttackButton AttackButtons[] = {
#define KRAVIX_ATTACK_ENTRY(name) {#name, &TForm1::name, &TForm1::name##Click},
    KRAVIX_ATTACK_BUTTONS(KRAVIX_ATTACK_ENTRY)
#undef KRAVIX_ATTACK_ENTRY
};
// Equal lengths let buildAttackArea use one index for both tables; the check below adds that the
// names agree at each index. A button added to one table alone, or in another place, stops the
// build.
static_assert(std::size(AttackButtons) == Throws.size());
constexpr bool attackButtonsMatchThrows() {
    for (std::size_t i = 0; i < Throws.size(); ++i)
        if (Throws[i].button != std::string_view(AttackButtons[i].name))
            return false;
    return true;
}
static_assert(attackButtonsMatchThrows(), "attack buttons out of throw table order");

// The name must be in Throws, as the loop has no other end. The handlers defined below pass names
// from KRAVIX_ATTACK_BUTTONS, which the checks above have matched against that table.
constexpr std::size_t throwIndex(std::string_view button) {
    std::size_t i = 0;
    while (Throws[i].button != button)
        ++i;
    return i;
}

// The hidden menu's items: caption, key, handler. A key matches only without
// modifiers.
struct KeyCommand {
    const char *name;
    const char *caption;
    Qt::Key key;
    QAction *TForm1::*field;
    void (TForm1::*handler)();
};
// F1 to F6 throw slots 1 to 6, in the order yellow, red, blue 1, blue 2, green 1, green 2.
constexpr KeyCommand KeyCommands[] = {
    {"N11", "1", Qt::Key_F1, &TForm1::N11, &TForm1::N11Click},
    {"N21", "2", Qt::Key_F2, &TForm1::N21, &TForm1::N21Click},
    {"N31", "3", Qt::Key_F3, &TForm1::N31, &TForm1::N31Click},
    {"N41", "4", Qt::Key_F4, &TForm1::N41, &TForm1::N41Click},
    {"N51", "5", Qt::Key_F5, &TForm1::N51, &TForm1::N51Click},
    {"N61", "6", Qt::Key_F6, &TForm1::N61, &TForm1::N61Click},
    {"hide1", "hide", Qt::Key_F12, &TForm1::hide1, &TForm1::hide1Click},
    {"Show1", "Show", Qt::Key_F11, &TForm1::Show1, &TForm1::Show1Click},
    {"dice1", "dice", Qt::Key_F10, &TForm1::dice1, &TForm1::dice1Click},
    {"ShowThrowLog", "Throw Log", Qt::Key_F9, &TForm1::ShowThrowLog, &TForm1::ShowThrowLogClick},
};

// Runs `handler` on every `signal` of `sender`, inside the handler guard.
template <class Sender, class Signal>
void bindHandler(TForm1 *form, Sender *sender, Signal signal, void (TForm1::*handler)()) {
    // The form is the context object, so Qt drops the connection when the form goes and the
    // captured pointer is not used after that. The lambda takes no arguments, so one that a signal
    // carries, such as the checked state of clicked, is ignored.
    QObject::connect(sender, signal, form,
                     [form, handler] { guarded([&] { (form->*handler)(); }); });
}

JpegPicture cardPicture(const char *resource) {
    // The cards are built into the program, stored as they are (a JPEG does not
    // compress): their bytes are decoded where they lie, not copied first.
    const QResource card(QString::fromLatin1(resource));
    // For a compressed resource, data() would give the compressed bytes, which are no JPEG; it has
    // to be unpacked into a copy first.
    if (card.compressionAlgorithm() != QResource::NoCompression)
        return JpegPicture::fromData(card.uncompressedData());
    // fromRawData does not copy: the array points into the resource data, which has to outlive it.
    // Data built into the program does.
    return JpegPicture::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(card.data()), card.size()));
}

// "Throws red, blue 1": the dice of a card, for assistive tools.
QString throwDescription(const ThrowRow &row) {
    // In slot order; slots count from 1, hence the - 1 below. A row with diceCount 2 and dice 2
    // and 3 gives "Throws red, blue 1"; entries past diceCount are not read.
    static const char *const dieNames[] = {"yellow", "red",     "blue 1",
                                           "blue 2", "green 1", "green 2"};
    QStringList dice;
    for (int i = 0; i < row.diceCount; ++i)
        dice.append(QLatin1String(dieNames[row.dice[std::size_t(i)] - 1]));
    return QStringLiteral("Throws ") + dice.join(QStringLiteral(", "));
}

} // namespace

TForm1::TForm1(SoundOutput &soundOutput, RandomGenerator &random, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_random(random), m_sound(std::make_unique<SoundCuePlayer>(soundOutput, random)) {
    installAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(ClientWidth, ClientHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels);
    // Set before the controls are built: the labels take their size from their captions, measured
    // in the font they inherit from the form.
    setFont(font);

    buildDiceRow();
    buildAttackArea();
    buildKeyCommands();
    // Listed by slot: yellow 1, red 2, blue 3 and 4, green 5 and 6, the numbers that the click
    // handlers pass. The fields must already be set, so this follows buildDiceRow.
    m_dice = std::make_unique<DiceRow>(
        DiceRow::Dice{YellowDie, RedDie, BlueDie1, BlueDie2, GreenDie1, GreenDie2}, m_random);
    // Comes last because it uses m_dice. It has the handler guard around it, like the handlers, as
    // no signal binding supplies one here.
    guarded([this] { FormCreate(); });
}

// Defined here, where SoundCuePlayer is a complete type: a unique_ptr needs that to delete what it
// holds.
TForm1::~TForm1() = default;

void TForm1::buildDiceRow() {
    DicePanel = new QGroupBox(QStringLiteral("Dice"), this);
    DicePanel->setObjectName(QStringLiteral("DicePanel"));
    DicePanel->setGeometry(0, 0, ClientWidth, 73);
    int labelIndex = 0;
    for (const DiceRowControl &c : DiceRowControls) {
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Die: {
            auto *die = new StretchImage(DicePanel);
            exposeAsButton(die);
            bindHandler(this, die, &StretchImage::clicked, c.handler);
            // Fills the form's own field, such as YellowDie, through the row's member pointer. The
            // constructor later reads these fields to make m_dice.
            this->*c.die = die;
            widget = die;
            break;
        }
        case Kind::SmallButton: {
            auto *button = new QToolButton(DicePanel);
            button->setFocusPolicy(Qt::NoFocus);
            button->setToolTip(QString::fromLatin1(c.text));
            button->setToolTipDuration(HintShowMs);
            bindHandler(this, button, &QToolButton::clicked, c.handler);
            this->*c.button = button;
            widget = button;
            break;
        }
        case Kind::Label: {
            auto *label = new QLabel(QString::fromLatin1(c.text), DicePanel);
            // The array needs room for as many labels as the table has, twelve now.
            labels[std::size_t(labelIndex++)] = label;
            widget = label;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(c.name));
        widget->setAccessibleName(QString::fromLatin1(c.accessibleName));
        widget->setAccessibleDescription(QString::fromLatin1(c.accessibleDescription));
        // Label1, with {120, 48, 0, 0}, takes the size of its caption "(F1)" and is then moved to
        // 120, 48. The text is already set by now, so adjustSize can measure it.
        if (c.geometry.width > 0)
            widget->setGeometry(c.geometry.left, c.geometry.top, c.geometry.width,
                                c.geometry.height);
        else {
            widget->adjustSize();
            widget->move(c.geometry.left, c.geometry.top);
        }
    }
}

void TForm1::buildAttackArea() {
    GroupBox2 = new AttackArea(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(0, 73, ClientWidth, 560);

    // The pictures are created before the buttons, the status bar and the check box, because later
    // siblings lie above earlier ones. This picture ends at 545 and the status bar starts at 540,
    // so the bar covers its last 5 pixel rows.
    Image2 = new StretchImage(GroupBox2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(432, 0, 417, 545);
    Image1 = new StretchImage(GroupBox2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 8, 423, 529);
    Image1->setPicture(cardPicture(":/cards/monsters.jpg"), QStringLiteral(":/cards/monsters.jpg"));
    Image2->setPicture(cardPicture(":/cards/weapons.jpg"), QStringLiteral(":/cards/weapons.jpg"));

    for (std::size_t i = 0; i < Throws.size(); ++i) {
        const ThrowRow &row = Throws[i];
        auto *button = new CardButton(GroupBox2);
        button->setObjectName(latin1(row.button));
        button->setGeometry(row.left, row.top, row.width, row.height);
        button->setAccessibleName(latin1(row.attacker));
        button->setAccessibleDescription(throwDescription(row));
        // The same index fits both tables because of the compile-time checks above; otherwise a
        // button would run another button's throw.
        bindHandler(this, button, &CardButton::clicked, AttackButtons[i].handler);
        this->*AttackButtons[i].field = button;
    }

    const QPalette controls = steadyPalette(palette());
    StatusBar1 = new QStatusBar(GroupBox2);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setPalette(controls);
    StatusBar1->setAutoFillBackground(true);
    StatusBar1->setGeometry(1, 540, 843, 19);

    // Created after the status bar and placed inside it: it spans 769 to 841 across and 544 to 558
    // down, within the bar's 1 to 844 and 540 to 559. Created earlier, it would be hidden behind
    // the bar.
    CheckBox2 = new QCheckBox(QStringLiteral("Sound FX"), GroupBox2);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    CheckBox2->setFocusPolicy(Qt::TabFocus);
    CheckBox2->setPalette(controls);
    CheckBox2->setBackgroundRole(QPalette::Button);
    CheckBox2->setAutoFillBackground(true);
    CheckBox2->setGeometry(769, 544, 72, 14);
}

void TForm1::buildKeyCommands() {
    // The menu is never shown; its items exist for their shortcuts, which are
    // added to the window too so that they fire from both windows of the program.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->hide();
    Roll1 = MainMenu1->addMenu(QStringLiteral("Roll"));
    Roll1->setObjectName(QStringLiteral("Roll1"));
    Roll1->menuAction()->setVisible(false);
    for (const KeyCommand &k : KeyCommands) {
        QAction *action = Roll1->addAction(QString::fromLatin1(k.caption));
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(QKeySequence(k.key));
        // An application shortcut fires whichever of the program's windows is active, so the dice
        // can also be thrown from the overview.
        action->setShortcutContext(Qt::ApplicationShortcut);
        // A key held down counts once; with auto-repeat it would go on starting throws.
        action->setAutoRepeat(false);
        bindHandler(this, action, &QAction::triggered, k.handler);
        addAction(action);
        this->*k.field = action;
    }
}

// Without a timeout the message stays until another one replaces it.
void TForm1::setStatus(const QString &text) {
    StatusBar1->showMessage(text);
}

void TForm1::RollAni(int slot) {
    m_dice->rollAnimation(slot);
}

void TForm1::HideDice() {
    m_dice->hideAll();
}

// Seeds the generator before the first faces are loaded and before any throw can draw from it.
void TForm1::FormCreate() {
    m_random.seed(clockSeed());
    m_dice->loadStartFaces();
}

// Single-die throws.
void TForm1::dieThrow(int slot) {
    // The guard stands outside the report: when a throw fails, reportThrow first tells the
    // observer and then throws the error on to the guard. m_throwLog may be null, and the throw
    // then simply runs. The lambdas may capture by reference because reportThrow runs them before
    // it returns.
    guarded([&] {
        reportThrow(m_throwLog, *m_dice, singleDieThrowName(slot), {slot}, [&] {
            m_dice->singleDieThrow(slot, [this](const QString &t) { setStatus(t); });
        });
    });
}
void TForm1::YellowDieClick() {
    dieThrow(1);
}
void TForm1::RedDieClick() {
    dieThrow(2);
}
void TForm1::BlueDie1Click() {
    dieThrow(3);
}
void TForm1::BlueDie2Click() {
    dieThrow(4);
}
void TForm1::GreenDie1Click() {
    dieThrow(5);
}
void TForm1::GreenDie2Click() {
    dieThrow(6);
}

void TForm1::SpeedButton1Click() {
    // Without an overview window the button and F10 do nothing.
    if (Form2)
        Form2->showOverview();
}

void TForm1::SpeedButton2Click() {
    m_dice->showAll();
    setStatus(QStringLiteral("Showing all dice"));
}

void TForm1::SpeedButton3Click() {
    // The cue is requested before the message is shown. The check box state goes along as an
    // argument, so the player decides what an unchecked box means.
    m_sound->play(AboutCue, CheckBox2->isChecked());
    dialogs::showPlainMessage(aboutDisplayText());
}

void TForm1::SpeedButton4Click() {
    HideDice();
    setStatus(QStringLiteral("Hiding all dice"));
}

// Key commands.
void TForm1::dieKey(int slot) {
    // Takes a slot from 1 to 6. A hidden die is shown first, so that its throw can be seen, and
    // then the same handler runs as for a mouse click. The table below must stay in slot order:
    // slot 3 reads entry 2, the first blue die.
    StretchImage *image = m_dice->die(slot);
    if (!image->isVisible())
        image->show();
    static constexpr void (TForm1::*clicks[])() = {
        &TForm1::YellowDieClick, &TForm1::RedDieClick,    &TForm1::BlueDie1Click,
        &TForm1::BlueDie2Click,  &TForm1::GreenDie1Click, &TForm1::GreenDie2Click};
    // Taken out of the table before the call: GCC 12's UndefinedBehaviorSanitizer
    // misreads the index of `(this->*table[i])()` and stops with a false "index
    // out of bounds".
    const auto click = clicks[slot - 1];
    (this->*click)();
}
void TForm1::N11Click() {
    dieKey(1);
}
void TForm1::N21Click() {
    dieKey(2);
}
void TForm1::N31Click() {
    dieKey(3);
}
void TForm1::N41Click() {
    dieKey(4);
}
void TForm1::N51Click() {
    dieKey(5);
}
void TForm1::N61Click() {
    dieKey(6);
}
// Goes through the button, so the key does just what a click does, and nothing if the button is
// disabled. F11 works the same way, while F10 calls its handler directly.
void TForm1::hide1Click() {
    SpeedButton4->click();
}
void TForm1::Show1Click() {
    SpeedButton2->click();
}
void TForm1::dice1Click() {
    SpeedButton1Click();
}
void TForm1::ShowThrowLogClick() {
    // There may be no throw log; F9 then has no effect.
    if (m_throwLog)
        m_throwLog->showWindow();
}

// Attack throws.
void TForm1::attackThrow(const ThrowRow &row) {
    // Copies the first diceCount slots of the row for the report, which is named after the row's
    // status text. The guard is outermost here too, so an error reaches the observer first.
    guarded([&] {
        reportThrow(m_throwLog, *m_dice, latin1(row.status),
                    std::vector<int>(row.dice.begin(), row.dice.begin() + row.diceCount), [&] {
                        // The check box is passed as a function, not as a value, so its state is
                        // read when runThrow asks for it and a change during the throw can still
                        // count. runThrow gets what it works on through this target and needs no
                        // access to the form.
                        runThrow(row, ThrowTarget{*m_dice, *m_sound, GroupBox2,
                                                  [this] { return CheckBox2->isChecked(); },
                                                  [this](const QString &t) { setStatus(t); }});
                    });
    });
}
// Defines one click handler for each attack button. The name is turned into text and looked up in
// Throws at each click, so a handler finds its row by name and not by a number written here.
#define KRAVIX_DEFINE_HANDLER(name)                                                                \
    void TForm1::name##Click() {                                                                   \
        attackThrow(Throws[throwIndex(#name)]);                                                    \
    }
KRAVIX_ATTACK_BUTTONS(KRAVIX_DEFINE_HANDLER)
#undef KRAVIX_DEFINE_HANDLER

void TForm1::closeEvent(QCloseEvent *event) {
    // Closing the main window ends the program, whatever other window is open.
    event->accept();
    // Needed because Qt by default ends the program only when its last window closes, and the
    // overview may still be open.
    QCoreApplication::quit();
}
