#include "Unit1.h"

#include "AboutMessage.h"
#include "Accessibility.h"
#include "Dialogs.h"
#include "FacePath.h"
#include "Game.h"
#include "HandlerGuard.h"
#include "PaintErrors.h"
#include "StretchImage.h"
#include "Unit2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QStatusBar>
#include <QToolButton>

namespace {
constexpr int ClientWidth = 845; // the main window's fixed client area
constexpr int ClientHeight = 633;
constexpr int FontPixels = 11; // "MS Sans Serif" at 96 pixels per inch

constexpr char Caption[] = "Kravix: The Boardgame & Expansion - Dice Simulator ";
} // namespace

TForm1::TForm1(Game &game, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_game(game) {
    installAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(ClientWidth, ClientHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels);
    setFont(font);

    buildDiceRow();
    buildAttackArea();
    buildKeyCommands();
    describeControls(this);
    m_game.setView(this);
    guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// What the game asks of the screen.
StretchImage *TForm1::die(int slot) const {
    const std::array dice{YellowDie, RedDie, BlueDie1, BlueDie2, GreenDie1, GreenDie2};
    return dice[std::size_t(slot - 1)];
}
void TForm1::loadFace(int slot, int face) {
    die(slot)->loadFile(facePath(slotInfo(slot).colour, face));
}
void TForm1::repaintDie(int slot) {
    repaintNow(die(slot));
}
void TForm1::setDieVisible(int slot, bool visible) {
    die(slot)->setVisible(visible);
}
void TForm1::setStatus(const QString &text) {
    StatusBar1->showMessage(text);
}
void TForm1::setAttackAreaEnabled(bool enabled) {
    GroupBox2->setEnabled(enabled);
}
bool TForm1::soundOn() const {
    return CheckBox2->isChecked();
}
void TForm1::letMessagesRun() {
    pumpMessages();
}

// Shared steps.
void TForm1::RollAni(int slot) {
    m_game.rollAnimation(slot);
}
void TForm1::HideDice() {
    m_game.hideDice();
}

// Handlers.
void TForm1::FormCreate() {
    m_game.start();
}

void TForm1::YellowDieClick() {
    m_game.throwDie(1);
}
void TForm1::RedDieClick() {
    m_game.throwDie(2);
}
void TForm1::BlueDie1Click() {
    m_game.throwDie(3);
}
void TForm1::BlueDie2Click() {
    m_game.throwDie(4);
}
void TForm1::GreenDie1Click() {
    m_game.throwDie(5);
}
void TForm1::GreenDie2Click() {
    m_game.throwDie(6);
}

void TForm1::SpeedButton1Click() {
    if (Form2)
        Form2->showOverview();
}
void TForm1::SpeedButton2Click() {
    m_game.showAllDice();
}
void TForm1::SpeedButton3Click() {
    m_game.playAboutSound();
    dialogs::showPlainMessage(aboutDisplayText());
}
void TForm1::SpeedButton4Click() {
    m_game.hideAllDice();
}

void TForm1::N11Click() {
    m_game.throwDieByKey(1);
}
void TForm1::N21Click() {
    m_game.throwDieByKey(2);
}
void TForm1::N31Click() {
    m_game.throwDieByKey(3);
}
void TForm1::N41Click() {
    m_game.throwDieByKey(4);
}
void TForm1::N51Click() {
    m_game.throwDieByKey(5);
}
void TForm1::N61Click() {
    m_game.throwDieByKey(6);
}
// F11 and F12 press their buttons, so that exactly the buttons' handlers run.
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
    emit throwLogRequested();
}

#define KRAVIX_DEFINE_HANDLER(button, ...)                                                         \
    void TForm1::button##Click() {                                                                 \
        m_game.throwCard(ThrowId::button);                                                         \
    }
KRAVIX_THROW_TABLE(KRAVIX_DEFINE_HANDLER)
#undef KRAVIX_DEFINE_HANDLER

void TForm1::closeEvent(QCloseEvent *event) {
    // Closing the main window ends the program, whatever other window is open.
    event->accept();
    QCoreApplication::quit();
}
