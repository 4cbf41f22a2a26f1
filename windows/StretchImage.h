#pragma once

#include "DecodeCache.h"
#include "JpegPicture.h"

#include <QWidget>

#include <optional>

// An image control: shows its JPEG picture stretched to its rectangle, decoded
// when painted, at the painted size in device pixels. A face file's pixels are
// kept in the face decode cache; a card is decoded at each painting (see
// paintEvent). It looks the same while disabled. It reports a click when the left
// button is pressed and released over it; the second press of a double-click is
// no click.
class StretchImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchImage(QWidget *parent = nullptr);

    // Loads a face file; on failure throws and keeps the picture it had.
    void loadFile(const QString &path);
    // Takes a picture already loaded (the card pictures).
    void setPicture(JpegPicture picture, const QString &source);

    bool hasPicture() const { return m_picture.has_value(); }
    // The file the current picture came from.
    const QString &pictureSource() const { return m_source; }
    // The size its picture is painted at, in device pixels.
    QSize deviceSize() const;
    // The picture source as of the last painting that drew it (empty if none did).
    const QString &paintedSource() const { return m_paintedSource; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The face at `size`, from the cache or decoded; throws as JpegPicture::decode.
    QImage faceAt(QSize size) const;
    void failPainting(const QString &message);

    std::optional<JpegPicture> m_picture;
    std::optional<BytesDigest> m_faceDigest; // set for a face file: its pixels are cached
    QString m_source;
    QString m_paintedSource;
    bool m_decodeFailed = false; // draws nothing new until another picture is loaded
    bool m_pressed = false;
};
