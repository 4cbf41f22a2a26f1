#include "StretchImage.h"

#include "AnnounceEnabledChange.h"
#include "PaintErrors.h"
#include "PlatformError.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <new>

StretchImage::StretchImage(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void StretchImage::loadFile(const QString &path) {
    JpegPicture picture = JpegPicture::loadFile(path);
    const BytesDigest digest = digestOf(picture.bytes());
    setPicture(std::move(picture), path);
    m_faceDigest = digest;
}

void StretchImage::setPicture(JpegPicture picture, const QString &source) {
    m_picture = std::move(picture);
    m_faceDigest.reset();
    m_source = source;
    m_decodeFailed = false;
    // The picture will cover the whole control: what lies beneath is not painted
    // first, which would cost a frame of the roll more than the die itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update(); // painted by the message loop unless the caller repaints at once
}

QSize StretchImage::deviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return {int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))};
}

void StretchImage::paintEvent(QPaintEvent *event) {
    if (!m_picture || m_decodeFailed)
        return;
    const QSize size = deviceSize();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
    try {
        // A card goes to the window as it is decoded and is decoded again, down to
        // the repainted rows, for the rare repaint (a card button's frame coming or
        // going): the window holds what was painted. Faces repaint at every frame
        // of a roll from the cache.
        if (m_faceDigest)
            painter.drawImage(QPoint(0, 0), faceAt(size));
        else
            m_picture->paint(painter, size, int(std::ceil((event->rect().bottom() + 1) * ratio)));
    } catch (const PlatformError &error) {
        painter.end();
        failPainting(error.message());
        return;
    } catch (const std::bad_alloc &) {
        painter.end();
        failPainting(QStringLiteral("Out of memory"));
        return;
    }
    m_paintedSource = m_source;
}

QImage StretchImage::faceAt(QSize size) const {
    QImage pixels = faceDecodeCache().find(*m_faceDigest, size);
    if (pixels.isNull()) {
        pixels = m_picture->decode(size);
        faceDecodeCache().insert(*m_faceDigest, size, pixels);
    }
    return pixels;
}

void StretchImage::changeEvent(QEvent *event) {
    if (event->type() == QEvent::EnabledChange) {
        announceEnabledChange(this); // looks the same: nothing to repaint
        return;
    }
    QWidget::changeEvent(event);
}

void StretchImage::failPainting(const QString &message) {
    m_decodeFailed = true;
    // Nothing of this picture will be drawn: what lies beneath shows again,
    // painted by the message loop.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
    paint_errors::report(this, message);
}

void StretchImage::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void StretchImage::mouseDoubleClickEvent(QMouseEvent *) {
    // The second press of a double-click starts no click.
    m_pressed = false;
}

void StretchImage::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}
