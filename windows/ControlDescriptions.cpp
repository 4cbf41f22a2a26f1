// What assistive tools read of the main window's controls: a name and a
// description for each die and small button, the attacker and the dice of each
// card.
#include "Accessibility.h"
#include "Latin1.h"
#include "ThrowTable.h"

#include <QStringList>
#include <QWidget>

namespace {

struct Description {
    const char *control;
    const char *name;
    const char *description;
    bool pressableImage = false; // a die: an image that throws when pressed
};
constexpr Description Descriptions[] = {
    {"YellowDie", "Yellow die", "Throws the yellow die (F1)", true},
    {"RedDie", "Red die", "Throws the red die (F2)", true},
    {"BlueDie1", "Blue die 1", "Throws the first blue die (F3)", true},
    {"BlueDie2", "Blue die 2", "Throws the second blue die (F4)", true},
    {"GreenDie1", "Green die 1", "Throws the first green die (F5)", true},
    {"GreenDie2", "Green die 2", "Throws the second green die (F6)", true},
    {"SpeedButton1", "Dice overview", "Opens the window that shows all 24 faces (F10)"},
    {"SpeedButton2", "Show all dice", "Shows all six dice (F11)"},
    {"SpeedButton3", "About", "Shows the program's About message"},
    {"SpeedButton4", "Hide all dice", "Hides all six dice (F12)"},
};

// "Throws red, blue 1": the dice of a card.
QString throwDescription(const ThrowRow &row) {
    static const char *const dieNames[] = {"yellow", "red",     "blue 1",
                                           "blue 2", "green 1", "green 2"};
    QStringList dice;
    for (int slot : row.thrown())
        dice.append(QLatin1String(dieNames[slot - 1]));
    return QStringLiteral("Throws ") + dice.join(QStringLiteral(", "));
}

} // namespace

void describeControls(QWidget *form) {
    for (const Description &d : Descriptions) {
        auto *control = form->findChild<QWidget *>(QLatin1String(d.control));
        control->setAccessibleName(QString::fromLatin1(d.name));
        control->setAccessibleDescription(QString::fromLatin1(d.description));
        if (d.pressableImage)
            exposeAsButton(control);
    }
    for (const ThrowRow &row : Throws) {
        auto *card = form->findChild<QWidget *>(latin1(row.button));
        card->setAccessibleName(latin1(row.attacker));
        card->setAccessibleDescription(throwDescription(row));
    }
}
