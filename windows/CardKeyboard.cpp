#include "CardKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Whether keys that reach `receiver` may throw cards.
bool inCardKeyWindow(const QWidget *receiver) {
    if (QApplication::activeModalWidget())
        return false; // behind a modal box, as the function keys
    const QString window = receiver->window()->objectName();
    for (const char *name : CardKeyWindows)
        if (window == QLatin1String(name))
            return true;
    return false;
}

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The letter of an unmodified (or shifted) letter key, or 0.
char letterOf(const QKeyEvent *key) {
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return 0;
    return char('A' + (key->key() - Qt::Key_A));
}

} // namespace

CardKeyboard::CardKeyboard(Press press, QObject *parent)
    : QObject(parent), m_press(std::move(press)) {
    qApp->installEventFilter(this);
}

CardKeyboard::~CardKeyboard() {
    qApp->removeEventFilter(this);
}

bool CardKeyboard::eventFilter(QObject *watched, QEvent *event) {
    // Qt shows a key to the application's filters once for each widget it
    // passes on its way up; a letter taken at the first never goes further.
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!press) {
        // A function key runs its command from here and never comes as a key
        // press: it still breaks a card's letters off.
        if (!isModifierKey(key->key()) && !(letterOf(key) && m_typing.takes(letterOf(key))))
            m_typing.clear();
        return false;
    }
    return takeKey(static_cast<QWidget *>(watched), key);
}

bool CardKeyboard::takeKey(QWidget *receiver, QKeyEvent *key) {
    if (!inCardKeyWindow(receiver))
        return false;
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->testAttribute(Qt::WA_InputMethodEnabled))
        return false; // typed into a text field
    if (isModifierKey(key->key()))
        return false; // Shift on its way to a capital letter
    const char letter = letterOf(key);
    if (!letter || !m_typing.takes(letter)) {
        m_typing.clear(); // any other key breaks a card's letters off
        return false;
    }
    if (key->isAutoRepeat())
        return true; // a held key types its letter once
    if (const std::optional<ThrowId> card = m_typing.type(letter))
        m_press(*card); // may run a whole throw, letting queued keys in
    return true;
}
