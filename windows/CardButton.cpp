#include "CardButton.h"

#include "AnnounceEnabledChange.h"

#include <QPainter>
#include <qdrawutil.h>

CardButton::CardButton(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // repaint on entering and leaving
    setAttribute(Qt::WA_NoSystemBackground);
}

void CardButton::paintEvent(QPaintEvent *) {
    const bool pressed = isDown();
    if (!pressed && !(underMouse() && isEnabled()))
        return;
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), pressed, 1);
}

void CardButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::EnabledChange) {
        // Of the button's looks only the hover frame depends on it being enabled.
        if (!isEnabled() && isDown())
            setDown(false); // a disabled button is not held down, as in Qt's own buttons
        if (underMouse())
            update();
        announceEnabledChange(this);
        return;
    }
    QAbstractButton::changeEvent(event);
}
