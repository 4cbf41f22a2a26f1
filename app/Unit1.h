#pragma once

#include "DiceRow.h"

#include <QWidget>
#include <array>
#include <memory>

class CardButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;
class RandomGenerator;
class SoundCuePlayer;
class SoundOutput;
class StretchImage;
class TForm2;
class ThrowLog;
struct ThrowRow;

// The 26 attack buttons, in the order of the throw table. Each button needs a field and a
// handler method of its own name (ZombieThrow, ZombieThrowClick); this one list declares and
// defines all of them and builds the button table, so none can be left out.
// clang-format off
#define KRAVIX_ATTACK_BUTTONS(X) \
    X(ZombieThrow) X(ImpThrow) X(SpiderThrow) X(DemonThrow) X(CubeThrow) X(HellKnightThrow) \
    X(ArchVileThrow) X(CyberdemonThrow) X(ZombieCommandoThrow) X(CherubThrow) X(RevenantThrow) \
    X(MaggotThrow) X(CacodemonThrow) X(VagaryThrow) \
    X(FistThrow) X(ChainGunThrow) X(SoulCubeThrow) X(SentryBotThrow) X(PistolThrow) \
    X(ShotgunThrow) X(MachineGunThrow) X(MiniGunThrow) X(GrenadeThrow) X(RocketLauncherThrow) \
    X(PlasmaThrow) X(BFGThrow)
// clang-format on

// The form, unit and control names (TForm1, Unit1, GroupBox2, N11, ...) are the program's
// historical names, kept so that the layout tables read one to one.
//
// The main window: the dice row above, the attack area with the card pictures,
// status bar and "Sound FX" switch below, and the hidden menu of key commands.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Sounds go to `soundOutput`; faces and sound variants draw from `random`,
    // which FormCreate seeds from the clock.
    TForm1(SoundOutput &soundOutput, RandomGenerator &random, QWidget *parent = nullptr);
    ~TForm1() override;

    // The overview window opened by SpeedButton1 and F10.
    void setOverview(TForm2 *overview) { Form2 = overview; }
    // The throw log opened by F9, told of every finished throw (none: no log).
    void setThrowLog(ThrowLog *log) { m_throwLog = log; }

    // Controls, named as in the window's layout.
    QGroupBox *DicePanel = nullptr;
    StretchImage *YellowDie = nullptr, *RedDie = nullptr, *GreenDie1 = nullptr,
                 *GreenDie2 = nullptr, *BlueDie1 = nullptr, *BlueDie2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;
    std::array<QLabel *, 12> labels{}; // Label1 .. Label12
    QGroupBox *GroupBox2 = nullptr;
    StretchImage *Image1 = nullptr, *Image2 = nullptr;
#define KRAVIX_DECLARE_BUTTON(name) CardButton *name = nullptr;
    KRAVIX_ATTACK_BUTTONS(KRAVIX_DECLARE_BUTTON)
#undef KRAVIX_DECLARE_BUTTON
    QStatusBar *StatusBar1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Roll1 = nullptr;
    QAction *N11 = nullptr, *N21 = nullptr, *N31 = nullptr, *N41 = nullptr, *N51 = nullptr,
            *N61 = nullptr, *hide1 = nullptr, *Show1 = nullptr, *dice1 = nullptr;
    QAction *ShowThrowLog = nullptr; // F9, after the nine items above
    TForm2 *Form2 = nullptr;

    // Shared steps.
    void RollAni(int slot);
    void HideDice();
    DiceRow &dice() {
        return *m_dice;
    }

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
#define KRAVIX_DECLARE_HANDLER(name) void name##Click();
    KRAVIX_ATTACK_BUTTONS(KRAVIX_DECLARE_HANDLER)
#undef KRAVIX_DECLARE_HANDLER

    void setStatus(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDiceRow();
    void buildAttackArea();
    void buildKeyCommands();
    void dieThrow(int slot);
    void dieKey(int slot);
    void attackThrow(const ThrowRow &row);

    RandomGenerator &m_random;
    std::unique_ptr<DiceRow> m_dice;
    std::unique_ptr<SoundCuePlayer> m_sound;
    ThrowLog *m_throwLog = nullptr;
};
