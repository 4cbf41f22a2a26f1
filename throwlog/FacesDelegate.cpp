/*
 * Paints the dice of a log row as small squares from their shared thumbnails, and asks for a cell
 * large enough to hold them. Both methods look the row up in the model by its number, so the index
 * must use the row numbers of that model.
 */
#include "FacesDelegate.h"

#include "ThrowLogModel.h"

#include <QPainter>
#include <cmath>

FacesDelegate::FacesDelegate(const ThrowLogModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model) {
}

void FacesDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const {
    QStyledItemDelegate::paint(painter, option, index); // background, selection, focus
    const LogRow &row = m_model.logRow(index.row());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Decoded in device pixels: at a ratio of 1.25 the side is 30, drawn into 24 logical units.
    const int side = int(std::ceil(FaceSize * ratio));
    const int top = option.rect.top() + (option.rect.height() - FaceSize) / 2;
    int left = option.rect.left() + FaceGap;
    painter->save();
    for (const LoggedFace &face : row.faces) {
        const QRect target(left, top, FaceSize, FaceSize);
        const QImage image = face.thumbnail ? face.thumbnail->at(QSize(side, side)) : QImage();
        if (!image.isNull())
            painter->drawImage(target, image);
        else
            painter->drawRect(target.adjusted(0, 0, -1, -1)); // a die that showed nothing
        left += FaceSize + FaceGap;
    }
    painter->restore();
}

QSize FacesDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const int faces = int(m_model.logRow(index.row()).faces.size());
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    // Five faces ask for 3 + 5 * 27 = 138 across and 30 down.
    return {std::max(text.width(), FaceGap + faces * (FaceSize + FaceGap)),
            std::max(text.height(), FaceSize + 2 * FaceGap)};
}
