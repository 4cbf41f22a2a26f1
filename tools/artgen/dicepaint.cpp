#include "dicepaint.h"

#include <QImage>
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

PipShape pipShape(DieColour colour, PipStyle style) {
    if (style == PipStyle::Round)
        return PipShape::Round;
    switch (colour) {
    case DieColour::Yellow:
        return PipShape::Round;
    case DieColour::Red:
        return PipShape::Square;
    case DieColour::Blue:
        return PipShape::Ring;
    case DieColour::Green:
        return PipShape::Triangle;
    }
    return PipShape::Round;
}

char colourLetter(DieColour colour) {
    const std::string_view name = colourName(colour);
    return name.empty() ? '?' : char(name.front() - 'a' + 'A');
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

namespace {

// One pip of the given shape and about the area of a round pip of radius r.
void paintPip(QPainter &painter, QPointF centre, double r, PipShape shape) {
    switch (shape) {
    case PipShape::Round:
        painter.drawEllipse(centre, r, r);
        break;
    case PipShape::Square: {
        const double half = r * 0.9;
        painter.drawRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
        break;
    }
    case PipShape::Ring: {
        QPainterPath ring;
        ring.addEllipse(centre, r * 1.05, r * 1.05);
        ring.addEllipse(centre, r * 0.5, r * 0.5);
        painter.drawPath(ring); // odd-even fill: the inner circle stays open
        break;
    }
    case PipShape::Triangle: {
        const double s = r * 1.3; // from the centre to each corner
        painter.drawPolygon(QPolygonF{centre + QPointF(0, -s), centre + QPointF(s * 0.866, s * 0.5),
                                      centre + QPointF(-s * 0.866, s * 0.5)});
        break;
    }
    }
}

} // namespace

void paintDieFace(QPainter &painter, const QRectF &rect, DieColour colour, int value,
                  double pipScale, PipStyle style) {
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
    const PipShape shape = pipShape(colour, style);
    for (int i = 0; i < count; ++i) {
        const QPointF centre(face.left() + pips[i].x() * size, face.top() + pips[i].y() * size);
        // A faint darker shadow suggests the pip is drilled into the face.
        painter.setPen(Qt::NoPen);
        painter.setBrush(body.darker(150));
        paintPip(painter, centre + QPointF(size * 0.008, size * 0.012), pipRadius * 1.08, shape);
        painter.setBrush(pip);
        paintPip(painter, centre, pipRadius, shape);
    }
    painter.restore();
}

// A die face on a black ground, as the dice are shown on the table, its pips shaped by its colour.
QImage dieFaceImage(int size, DieColour colour, int value) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintDieFace(painter, QRectF(0, 0, size, size).adjusted(1, 1, -1, -1), colour, value, 1.0,
                 PipStyle::ByColour);
    painter.end();
    return image;
}

} // namespace artgen
