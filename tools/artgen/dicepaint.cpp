#include "dicepaint.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

QColor dieBodyColour(DieColour colour) {
    switch (colour) {
    case DieColour::Yellow:
        return QColor(244, 196, 40);
    case DieColour::Red:
        return QColor(200, 36, 40);
    case DieColour::Blue:
        return QColor(36, 88, 204);
    case DieColour::Green:
        return QColor(40, 150, 66);
    }
    return Qt::white;
}

QColor diePipColour(DieColour colour) {
    return colour == DieColour::Yellow ? QColor(24, 20, 16) : QColor(250, 250, 246);
}

std::array<QPointF, 6> pipLayout(int value, int &count) {
    constexpr double lo = 0.26, mid = 0.5, hi = 0.74;
    const QPointF tl(lo, lo), tr(hi, lo), ml(lo, mid), c(mid, mid), mr(hi, mid), bl(lo, hi),
        br(hi, hi);
    switch (value) {
    case 1:
        count = 1;
        return {c};
    case 2:
        count = 2;
        return {tr, bl};
    case 3:
        count = 3;
        return {tr, c, bl};
    case 4:
        count = 4;
        return {tl, tr, bl, br};
    case 5:
        count = 5;
        return {tl, tr, c, bl, br};
    case 6:
        count = 6;
        return {tl, tr, ml, mr, bl, br};
    default:
        count = 0;
        return {};
    }
}

void paintDieFace(QPainter &painter, const QRectF &rect, DieColour colour, int value,
                  double pipScale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = std::min(rect.width(), rect.height());
    const QRectF face(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
    const double radius = size * 0.17;
    const QColor body = dieBodyColour(colour);

    // Light falls from the upper left: a radial shade from a lighter tint to a darker rim.
    QRadialGradient shade(face.topLeft() + QPointF(size * 0.3, size * 0.28), size * 0.95);
    shade.setColorAt(0.0, body.lighter(122));
    shade.setColorAt(0.55, body);
    shade.setColorAt(1.0, body.darker(135));
    painter.setPen(QPen(body.darker(170), std::max(1.0, size * 0.02)));
    painter.setBrush(shade);
    const double inset = std::max(0.5, size * 0.01);
    painter.drawRoundedRect(face.adjusted(inset, inset, -inset, -inset), radius, radius);

    int count = 0;
    const auto pips = pipLayout(value, count);
    // A lone pip is drawn larger, as on most dice.
    const double pipRadius = size * (value == 1 ? 0.12 : 0.085) * pipScale;
    const QColor pip = diePipColour(colour);
    for (int i = 0; i < count; ++i) {
        const QPointF centre(face.left() + pips[i].x() * size, face.top() + pips[i].y() * size);
        // A faint darker ring suggests the pip is drilled into the face.
        painter.setPen(Qt::NoPen);
        painter.setBrush(body.darker(150));
        painter.drawEllipse(centre + QPointF(size * 0.008, size * 0.012), pipRadius * 1.08,
                            pipRadius * 1.08);
        painter.setBrush(pip);
        painter.drawEllipse(centre, pipRadius, pipRadius);
    }
    painter.restore();
}

} // namespace artgen
