#include "AttackArea.h"

#include <QResource>
#include <qdrawutil.h>

JpegPicture cardPicture(const char *resource) {
    // The cards are stored as they are (a JPEG does not compress), so their bytes
    // are decoded where they lie, not copied first.
    return JpegPicture::fromData(QResource(QString::fromLatin1(resource)).uncompressedData());
}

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
    if (event->type() != QEvent::EnabledChange) {
        QAbstractButton::changeEvent(event);
        return;
    }
    // Of the button's looks only the hover frame depends on it being enabled.
    if (!isEnabled() && isDown())
        setDown(false); // a disabled button is not held down, as in Qt's own buttons
    if (underMouse())
        update();
    announceEnabledChange(this);
}
