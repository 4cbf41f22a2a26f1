#pragma once

#include "FacePath.h"
#include "Game.h"
#include "GameView.h"
#include "PaintErrors.h"
#include "StretchImage.h"
#include "ThrowTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QStatusBar>
#include <QWidget>

class CardButton;
class CardKeyboard;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;
class TForm2;
class ThrowAnnouncer;

// The main window: the dice row above; the attack area with the card pictures,
// the status bar and the "Sound FX" switch below; the hidden menu of key
// commands. A view of the game: it draws what the game asks and hands every
// click and key to it.
//
// TForm1, Unit1 and the control names (GroupBox2, SpeedButton3, N11, ...) are
// the program's historical names, kept so that the window reads one to one with
// its layout tables. Controls are children named after their fields: tests and
// tools find them by object name.
class TForm1 : public QWidget, private GameView {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate, which starts `game` on it.
    explicit TForm1(Game &game, QWidget *parent = nullptr);

    // The overview window opened by SpeedButton1 and F10.
    void setOverview(TForm2 *overview) { Form2 = overview; }

    // Items of the pack played changed (CurrentPack::itemsChanged): each die
    // that shows one of those faces shows it anew.
    void packItemsChanged(const QStringList &items);

    // Shared steps, as the game runs them.
    void RollAni(int slot) { m_game.rollAnimation(slot); }
    void HideDice() { m_game.hideDice(); }

signals:
    // F9: the throw log window should come to the front.
    void throwLogRequested();
    // F8: the "Faces and Sounds" window should come to the front.
    void facesAndSoundsRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the game asks of the screen.
    void loadFace(int slot, int face) override {
        die(slot)->loadFile(facePath(slotInfo(slot).colour, face));
    }
    void repaintDie(int slot) override { repaintNow(die(slot)); }
    void setDieVisible(int slot, bool visible) override;
    void setStatus(const QString &text) override { StatusBar1->showMessage(text); }
    void setAttackAreaEnabled(bool enabled) override { GroupBox2->setEnabled(enabled); }
    bool soundOn() const override { return CheckBox2->isChecked(); }
    void letMessagesRun() override { pumpMessages(); }
    StretchImage *die(int slot) const {
        return std::array{YellowDie, RedDie, BlueDie1, BlueDie2, GreenDie1, GreenDie2}[slot - 1];
    }

    // Built from the layout tables and the key table (Unit1Layout.cpp).
    void buildDiceRow();
    void buildAttackArea();
    void buildKeyCommands();

    // A card's keys press its button: nothing while the attack area is locked.
    void cardKeyed(ThrowId card);
    // The result in words for screen readers, and the dice's new names.
    void throwFinished(const FinishedThrow &finished);

    // Handlers.
    void FormCreate() { m_game.start(); }
    void YellowDieClick() { m_game.throwDie(1); }
    void RedDieClick() { m_game.throwDie(2); }
    void BlueDie1Click() { m_game.throwDie(3); }
    void BlueDie2Click() { m_game.throwDie(4); }
    void GreenDie1Click() { m_game.throwDie(5); }
    void GreenDie2Click() { m_game.throwDie(6); }
    void SpeedButton1Click();
    void SpeedButton2Click() { m_game.showAllDice(); }
    void SpeedButton3Click();
    void SpeedButton4Click() { m_game.hideAllDice(); }
    void N11Click() { m_game.throwDieByKey(1); }
    void N21Click() { m_game.throwDieByKey(2); }
    void N31Click() { m_game.throwDieByKey(3); }
    void N41Click() { m_game.throwDieByKey(4); }
    void N51Click() { m_game.throwDieByKey(5); }
    void N61Click() { m_game.throwDieByKey(6); }
    void hide1Click();
    void Show1Click();
    void dice1Click() { SpeedButton1Click(); }
    void ShowThrowLogClick() { emit throwLogRequested(); }
    void ShowFacesAndSoundsClick() { emit facesAndSoundsRequested(); }
#define KRAVIX_CARD_HANDLER(button, ...)                                                           \
    void button##Click() {                                                                         \
        m_game.throwCard(ThrowId::button);                                                         \
    }
    KRAVIX_THROW_TABLE(KRAVIX_CARD_HANDLER)
#undef KRAVIX_CARD_HANDLER

    Game &m_game;
    TForm2 *Form2 = nullptr;

    // Controls, named as in the window's layout.
    QGroupBox *DicePanel = nullptr;
    StretchImage *YellowDie = nullptr, *RedDie = nullptr, *GreenDie1 = nullptr,
                 *GreenDie2 = nullptr, *BlueDie1 = nullptr, *BlueDie2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    StretchImage *Image1 = nullptr, *Image2 = nullptr;
#define KRAVIX_CARD_BUTTON(button, ...) CardButton *button = nullptr;
    KRAVIX_THROW_TABLE(KRAVIX_CARD_BUTTON)
#undef KRAVIX_CARD_BUTTON
    QStatusBar *StatusBar1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Roll1 = nullptr;
    QAction *N11 = nullptr, *N21 = nullptr, *N31 = nullptr, *N41 = nullptr, *N51 = nullptr,
            *N61 = nullptr, *hide1 = nullptr, *Show1 = nullptr, *dice1 = nullptr;
    QAction *ShowThrowLog = nullptr;       // F9, after the nine items above
    QAction *ShowFacesAndSounds = nullptr; // F8, after F9

    CardKeyboard *m_cardKeys = nullptr;
    ThrowAnnouncer *m_announcer = nullptr;
};
