/*
 * Paints nothing while idle, so the button shows no face of its own; an enabled one gets a raised
 * one-pixel frame under the mouse, a pressed one a sunken frame.
 */
#include "CardButton.h"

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
