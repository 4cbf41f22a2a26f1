#pragma once

#include "GameView.h"
#include "ThrowTable.h"

#include <QWidget>

class CardButton;
class Game;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;
class StretchImage;
class TForm2;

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
    ~TForm1() override;

    // The overview window opened by SpeedButton1 and F10.
    void setOverview(TForm2 *overview) { Form2 = overview; }

    // Shared steps, as the game runs them.
    void RollAni(int slot);
    void HideDice();

signals:
    // F9: the throw log window should come to the front.
    void throwLogRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // GameView
    void loadFace(int slot, int face) override;
    void repaintDie(int slot) override;
    void setDieVisible(int slot, bool visible) override;
    void setStatus(const QString &text) override;
    void setAttackAreaEnabled(bool enabled) override;
    bool soundOn() const override;
    void letMessagesRun() override;

    // Built from the layout tables (Unit1Layout.cpp) and the key table (KeyCommands.cpp).
    void buildDiceRow();
    void buildAttackArea();
    void buildKeyCommands();
    StretchImage *die(int slot) const;

    // Handlers.
    void FormCreate();
    void YellowDieClick();
    void RedDieClick();
    void BlueDie1Click();
    void BlueDie2Click();
    void GreenDie1Click();
    void GreenDie2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void N11Click();
    void N21Click();
    void N31Click();
    void N41Click();
    void N51Click();
    void N61Click();
    void hide1Click();
    void Show1Click();
    void dice1Click();
    void ShowThrowLogClick();
#define KRAVIX_DECLARE_HANDLER(button, ...) void button##Click();
    KRAVIX_THROW_TABLE(KRAVIX_DECLARE_HANDLER)
#undef KRAVIX_DECLARE_HANDLER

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
#define KRAVIX_DECLARE_BUTTON(button, ...) CardButton *button = nullptr;
    KRAVIX_THROW_TABLE(KRAVIX_DECLARE_BUTTON)
#undef KRAVIX_DECLARE_BUTTON
    QStatusBar *StatusBar1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Roll1 = nullptr;
    QAction *N11 = nullptr, *N21 = nullptr, *N31 = nullptr, *N41 = nullptr, *N51 = nullptr,
            *N61 = nullptr, *hide1 = nullptr, *Show1 = nullptr, *dice1 = nullptr;
    QAction *ShowThrowLog = nullptr; // F9, after the nine items above
};
