#include "Unit1.h"

#include "Accessibility.h"
#include "AttackArea.h"
#include "CardKeyboard.h"
#include "Dialogs.h"
#include "HandlerGuard.h"
#include "ThrowAnnouncer.h"
#include "Unit2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QToolButton>

namespace {
constexpr int ClientWidth = 845; // the main window's fixed client area
constexpr int ClientHeight = 633;
constexpr int FontPixels = 11; // "MS Sans Serif" at 96 pixels per inch

constexpr char Caption[] = "Kravix: The Boardgame & Expansion - Dice Simulator ";

// The About message: 14 lines separated by a carriage return alone, with "&&"
// standing for one "&".
constexpr char AboutMessage[] = "Kravix: The Boardgame && Expansion - Dice Simulator, v1.3\r"
                                "build date: 2007/12/18\r"
                                "\r"
                                "Copyright (c) 2026 The Kravix Dice Simulator Project\r"
                                "https://kravix-dice.example.org\r"
                                "\r"
                                "The title of the game and the board game itself belong to\r"
                                "their respective owners. This program, its card pictures,\r"
                                "dice faces, sounds and all other custom material are made\r"
                                "for entertainment only. No infringement of any copyright or\r"
                                "trademark is intended.\r"
                                "\r"
                                "A version of this dice simulator excluding the expansion\r"
                                "weapons and monsters is also available";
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
    describeControls(this, m_game);
    m_announcer = new ThrowAnnouncer(this);
    m_cardKeys = new CardKeyboard([this](ThrowId card) { cardKeyed(card); }, this);
    connect(&m_game, &Game::throwFinished, this, &TForm1::throwFinished);
    m_game.setView(this);
    guarded([this] { FormCreate(); });
}

// Handlers that do more than hand the click to the game.
void TForm1::SpeedButton1Click() {
    if (Form2)
        Form2->showOverview();
}
void TForm1::SpeedButton3Click() {
    m_game.playAboutSound();
    // The box starts a line at each carriage return and shows "&&" as "&".
    dialogs::showPlainMessage(QString::fromLatin1(AboutMessage)
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .replace(QStringLiteral("&&"), QStringLiteral("&")));
}
// F11 and F12 press their buttons, so that exactly the buttons' handlers run.
void TForm1::hide1Click() {
    SpeedButton4->click();
}
void TForm1::Show1Click() {
    SpeedButton2->click();
}

void TForm1::setDieVisible(int slot, bool visible) {
    die(slot)->setVisible(visible);
    dieChanged(die(slot));
}

void TForm1::cardKeyed(ThrowId card) {
    // As a click: a button inside the locked attack area does not take it.
    GroupBox2->findChild<CardButton *>(latin1(throwRow(card).button))->click();
}

void TForm1::throwFinished(const FinishedThrow &finished) {
    for (int slot = 1; slot <= SlotCount; ++slot)
        dieChanged(die(slot));
    if (!finished.error)
        m_announcer->announce(throwInWords(finished));
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Closing the main window ends the program, whatever other window is open.
    event->accept();
    QCoreApplication::quit();
}

void TForm1::packItemsChanged(const QStringList &items) {
    guarded([&] {
        for (int slot = 1; slot <= 6; ++slot) {
            StretchImage *image = die(slot);
            if (image->hasPicture() && items.contains(image->pictureSource()))
                image->loadFile(image->pictureSource());
        }
    });
}
