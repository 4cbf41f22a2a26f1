// The key commands: the items of the hidden menu, each with its key and handler.
#include "HandlerGuard.h"
#include "Unit1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TForm1::buildKeyCommands() {
    struct KeyCommand {
        QAction *TForm1::*field;
        const char *name;
        const char *caption;
        Qt::Key key; // matches only without Shift, Ctrl or Alt
        void (TForm1::*handler)();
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
    };

    // The menu is never shown: its items exist for their keys. A menu that is
    // never shown fires no shortcut, so each item is also an action of this
    // window, with an application-wide shortcut: the keys then work from the
    // overview and throw log windows too, and never behind a modal box, which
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
        connect(action, &QAction::triggered, this,
                [this, handler = k.handler] { guarded([&] { (this->*handler)(); }); });
        addAction(action);
        this->*k.field = action;
    }
}
