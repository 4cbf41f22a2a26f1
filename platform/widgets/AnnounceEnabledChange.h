#pragma once

#include <QAccessible>
#include <QWidget>

// For controls that look the same enabled or disabled (the attack area, its
// cards and their buttons, locked while a throw runs): what Qt does when such a
// control is enabled or disabled, less the repaint, which for a card would
// decode its picture again. Assistive tools still hear of the change.
inline void announceEnabledChange(QWidget *widget) {
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}
