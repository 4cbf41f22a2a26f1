#include "Accessibility.h"

#include "CardKeys.h"
#include "Game.h"
#include "Latin1.h"
#include "StretchImage.h"
#include "ThrowTable.h"

#include <QAccessibleWidget>
#include <QStatusBar>
#include <QStringList>

namespace {

// Dynamic properties: an image control that acts as a button; a die's slot
// and the game that knows its face.
constexpr char PressableProperty[] = "kravixPressable";
constexpr char SlotProperty[] = "kravixSlot";
constexpr char GameProperty[] = "kravixGame";

// The status text is the status bar's name (as with Qt's own description, which
// QStatusBar announces as a name change) and its read-only text.
class StatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusBarAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return message();
        return QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override {
        return message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(message().size()); }
    QString attributes(int, int *startOffset, int *endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // Nothing to select, no caret, no geometry per character: the text is only read.
    void selection(int, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    QString message() const { return static_cast<QStatusBar *>(widget())->currentMessage(); }
};

// A picture; a button when its click does something. Decided at each question,
// since Qt keeps this object from the control's first description on.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    // A die's name carries what the game says it shows: "Red die: 4", "Red die: hidden".
    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        const auto *game =
            qobject_cast<const Game *>(widget()->property(GameProperty).value<QObject *>());
        const int slot = widget()->property(SlotProperty).toInt();
        if (t != QAccessible::Name || !game || !isSlot(slot))
            return text;
        if (!game->isVisible(slot))
            return text + QStringLiteral(": hidden");
        return text + QStringLiteral(": ") +
               (game->face(slot) ? QString::number(game->face(slot)) : QStringLiteral("no face"));
    }
    QStringList actionNames() const override {
        return pressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &actionName) override {
        // As a mouse click: only on an image that is shown and enabled. Queued, so
        // the tool gets its answer before the throw runs.
        if (actionName != pressAction() || !pressable() || !widget()->isVisible() ||
            !widget()->isEnabled())
            return;
        QMetaObject::invokeMethod(static_cast<StretchImage *>(widget()), &StretchImage::clicked,
                                  Qt::QueuedConnection);
    }

private:
    bool pressable() const { return widget()->property(PressableProperty).toBool(); }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("QStatusBar"))
        return new StatusBarAccessible(widget);
    if (className == QLatin1String("StretchImage"))
        return new ImageAccessible(widget);
    if (className == QLatin1String("ThrowAnnouncer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// What assistive tools read of the main window's controls: a name and a
// description for each die and small button, the attacker and the dice of each
// card.
struct Description {
    const char *control;
    const char *name;
    const char *description;
    int slot = 0;          // a die: an image that throws when pressed
    const char *hint = ""; // for a die; the small buttons keep their own
};
constexpr Description Descriptions[] = {
    {"YellowDie", "Yellow die", "Throws the yellow die (F1)", 1, "Yellow die [F1]"},
    {"RedDie", "Red die", "Throws the red die (F2)", 2, "Red die [F2]"},
    {"BlueDie1", "Blue die 1", "Throws the first blue die (F3)", 3, "Blue die 1 [F3]"},
    {"BlueDie2", "Blue die 2", "Throws the second blue die (F4)", 4, "Blue die 2 [F4]"},
    {"GreenDie1", "Green die 1", "Throws the first green die (F5)", 5, "Green die 1 [F5]"},
    {"GreenDie2", "Green die 2", "Throws the second green die (F6)", 6, "Green die 2 [F6]"},
    {"SpeedButton1", "Dice overview", "Opens the window that shows all 24 faces (F10)"},
    {"SpeedButton2", "Show all dice", "Shows all six dice (F11)"},
    {"SpeedButton3", "About", "Shows the program's About message"},
    {"SpeedButton4", "Hide all dice", "Hides all six dice (F12)"},
};

// "red, blue 1": the dice of a card.
QString diceOf(const ThrowRow &row) {
    static const char *const dieNames[] = {"yellow", "red",     "blue 1",
                                           "blue 2", "green 1", "green 2"};
    QStringList dice;
    for (int slot : row.thrown())
        dice.append(QLatin1String(dieNames[slot - 1]));
    return dice.join(QStringLiteral(", "));
}

// "Z, O, M": the keys of a card.
QString keysOf(const ThrowRow &row) {
    QStringList keys;
    const CardKeys letters = cardKeys(row.attacker);
    for (char key : letters.view())
        keys.append(QString(QLatin1Char(key)));
    return keys.join(QStringLiteral(", "));
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFactory); // once, however often it is called
}

void describeControls(QWidget *form, Game &game) {
    for (const Description &d : Descriptions) {
        auto *control = form->findChild<QWidget *>(QLatin1String(d.control));
        control->setAccessibleName(QString::fromLatin1(d.name));
        control->setAccessibleDescription(QString::fromLatin1(d.description));
        control->setProperty(PressableProperty, d.slot != 0);
        if (d.slot == 0)
            continue;
        control->setProperty(SlotProperty, d.slot);
        control->setProperty(GameProperty, QVariant::fromValue<QObject *>(&game));
        control->setToolTip(QString::fromLatin1(d.hint));
        control->setToolTipDuration(HintShowMs);
    }
    for (const ThrowRow &row : Throws) {
        auto *card = form->findChild<QWidget *>(latin1(row.button));
        card->setAccessibleName(latin1(row.attacker));
        card->setAccessibleDescription(QStringLiteral("Throws ") + diceOf(row) +
                                       QStringLiteral("; keys: ") + keysOf(row));
        card->setToolTip(latin1(row.attacker) + QStringLiteral(": ") + diceOf(row) +
                         QStringLiteral(" [keys ") + keysOf(row) + QLatin1Char(']'));
        card->setToolTipDuration(HintShowMs);
    }
}

void dieChanged(QWidget *die) {
    QAccessibleEvent event(die, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
