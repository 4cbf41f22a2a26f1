#pragma once

#include <QStyledItemDelegate>

class ThrowLogModel;

// Paints the faces of a log row as small pictures side by side, in throw order.
class FacesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int FaceSize = 24; // each face, in pixels at 100 % scale
    static constexpr int FaceGap = 3;   // between two faces

    FacesDelegate(const ThrowLogModel &model, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const ThrowLogModel &m_model;
};
