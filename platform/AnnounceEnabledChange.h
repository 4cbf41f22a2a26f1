#pragma once

#include <QAccessible>
#include <QWidget>

// For controls that look the same enabled or disabled (the attack area, its
// cards and their buttons, locked while a throw runs): what Qt does when such a
// control is enabled or disabled, less the repaint, which for a card would
// decode its picture again. Assistive tools still hear of the change.
inline void announceEnabledChange(QWidget *widget) {
#if QT_CONFIG(accessibility)
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(widget);
#endif
}
