#include "StretchImage.h"

#include "AnnounceEnabledChange.h"
#include "PaintErrors.h"
#include "PixelArithmetic.h"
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
    replacePicture(std::move(picture), path);
    m_faceDigest = digest;
}

void StretchImage::setPicture(JpegPicture picture, const QString &source) {
    replacePicture(std::move(picture), source);
}

void StretchImage::replacePicture(JpegPicture picture, const QString &source) {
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
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = this->deviceSize();
    // Decoding stops below the last row this painting needs.
    const int rowsNeeded = int(std::ceil((event->rect().bottom() + 1) * ratio));
    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
    if (m_faceDigest) {
        const QImage decoded = faceDecodeCache().find(*m_faceDigest, deviceSize);
        if (!decoded.isNull()) {
            painter.drawImage(QPoint(0, 0), decoded);
            m_paintedSource = m_source;
            return;
        }
    }
    try {
        paintDecoding(painter, deviceSize, rowsNeeded);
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

// The picture goes to the window band by band as it is decoded, in device
// pixels. A face is decoded whole and kept once it has decoded without error. A
// card's decoded pixels are not kept: the window's own buffer holds what was
// painted, and the rare repaint (a card button's frame coming or going) decodes
// again.
void StretchImage::paintDecoding(QPainter &painter, QSize deviceSize, int rowsNeeded) {
    if (!m_faceDigest) {
        m_picture->decodeBands(deviceSize, [&painter, rowsNeeded](int top, const QImage &band) {
            painter.drawImage(QPoint(0, top), band);
            return top + band.height() < rowsNeeded;
        });
        return;
    }
    QImage whole(deviceSize, QImage::Format_RGB32);
    if (whole.isNull())
        throw std::bad_alloc();
    m_picture->decodeBands(deviceSize, [&painter, &whole](int top, const QImage &band) {
        painter.drawImage(QPoint(0, top), band);
        copyBand(band, whole, top);
        return true;
    });
    faceDecodeCache().insert(*m_faceDigest, deviceSize, whole);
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
