/*
 * Draws monster and weapon pictures as vector art, at whatever size the caller asks for. paintArt
 * maps a 100 x 100 design square onto the target area, then hands one drawing function a shared
 * set of brush helpers bound to the caller's painter. The drawing functions hold fixed design
 * coordinates, with y growing downwards, and rely on painting order for depth: what is drawn later
 * covers what was drawn before. Pen and brush are left as the last helper set them, so each helper
 * sets what it needs first, and paintArt restores the caller's state at the end.
 */
#include "cardart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <initializer_list>

namespace artgen {
namespace {

// Every picture is drawn on a 100 x 100 design square; Ink wraps the few strokes they share:
// shapes with a gentle top-to-bottom shade and a dark outline, limbs as thick round strokes.
class Ink {
public:
    explicit Ink(QPainter &painter) : p(painter) {}

    // The shade runs over the bounding box of the whole path, so parts joined in one path share
    // one gradient, while parts drawn by separate calls each run from light to dark on their own.
    void shape(const QPainterPath &path, const QColor &colour) {
        const QRectF box = path.boundingRect();
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0.0, colour.lighter(125));
        shade.setColorAt(1.0, colour.darker(135));
        p.setPen(outlinePen(kOutline));
        p.setBrush(shade);
        p.drawPath(path);
    }

    void ellipse(QPointF centre, double rx, double ry, const QColor &colour) {
        QPainterPath path;
        path.addEllipse(centre, rx, ry);
        shape(path, colour);
    }

    void rect(const QRectF &r, const QColor &colour, double radius = 1.5) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        shape(path, colour);
    }

    void poly(std::initializer_list<QPointF> points, const QColor &colour) {
        shape(polygon(points), colour);
    }

    // Draws the same line twice, the wide dark one first, so that its edge shows as an outline:
    // width 8 gives a dark stroke of 10.8 and a rim of 1.4 on each side. In the other order the
    // dark stroke would hide the colour.
    void limb(std::initializer_list<QPointF> points, double width, const QColor &colour) {
        const QPainterPath path = polyline(points);
        // A bent open path would otherwise be filled with the brush left by an earlier shape.
        p.setBrush(Qt::NoBrush);
        p.setPen(outlinePen(width + 2 * kOutline));
        p.drawPath(path);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }

    void line(QPointF a, QPointF b, double width, const QColor &colour) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(a, b);
    }

    // Adds no outline. Callers that want one stroke the same path first in a dark colour and a
    // larger width.
    void stroke(const QPainterPath &path, double width, const QColor &colour) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }

    void dot(QPointF centre, double radius, const QColor &colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(centre, radius, radius);
    }

    // A soft light: bright core fading to nothing.
    void glow(QPointF centre, double radius, const QColor &core, const QColor &edge) {
        // The last stop keeps the edge colour and drops only its alpha to 0, so the light fades
        // out before the ellipse ends and no rim shows. Any alpha given in the two colours is kept
        // at the inner stops.
        QRadialGradient g(centre, radius);
        g.setColorAt(0.0, core);
        g.setColorAt(0.45, edge);
        QColor clear = edge;
        clear.setAlpha(0);
        g.setColorAt(1.0, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    }

    // Public and static, like polyline, so that a drawing can build a path first and choose later
    // how to paint it.
    static QPainterPath polygon(std::initializer_list<QPointF> points) {
        QPainterPath path = polyline(points);
        path.closeSubpath();
        return path;
    }

    static QPainterPath polyline(std::initializer_list<QPointF> points) {
        QPainterPath path;
        bool first = true;
        for (const QPointF &pt : points) {
            // The first point must be a moveTo: a path that begins with lineTo starts at (0, 0)
            // and would drag a line in from the corner. An empty list gives an empty path.
            if (first)
                path.moveTo(pt);
            else
                path.lineTo(pt);
            first = false;
        }
        return path;
    }

private:
    // In design units, so it grows with the picture: on a square of 200 pixels the outline is 2.8
    // pixels wide.
    static constexpr double kOutline = 1.4;
    static QPen outlinePen(double width) {
        return QPen(QColor(14, 10, 10), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    // Not owned; the painter must outlive this object, as it does in paintArt, where the Ink is a
    // local.
    QPainter &p;
};

// Changing one of these recolours each shape below that names it: kBone, for instance, colours the
// imp's spikes as well as the revenant's skeleton.
const QColor kBone(232, 222, 196);
const QColor kMetal(156, 160, 168);
const QColor kGunmetal(78, 82, 90);
const QColor kWood(150, 96, 52);

// Two glowing eyes.
void eyes(Ink &ink, QPointF left, QPointF right, double r, const QColor &colour) {
    ink.dot(left, r, colour);
    ink.dot(right, r, colour);
}

// A row of triangular teeth pointing up (dir < 0) or down (dir > 0) between x0 and x1.
// Two horns, the left one from `root` through two curves (three points each) back to the head,
// the right one its mirror image about the picture's middle (x = 50).
QPainterPath hornPair(QPointF root, const std::array<QPointF, 6> &curves) {
    QPainterPath horns;
    for (double side : {1.0, -1.0}) {
        // With side 1 a point stays where it is; with side -1 its x becomes 100 - x, so a root at
        // x = 44 is mirrored to 56.
        auto at = [side](QPointF p) { return QPointF(50 + side * (p.x() - 50), p.y()); };
        horns.moveTo(at(root));
        // Each curve starts where the last one ended, so curves[2] is the point both share, the
        // horn's tip. closeSubpath then joins curves[5] to the root with a straight line.
        horns.cubicTo(at(curves[0]), at(curves[1]), at(curves[2]));
        horns.cubicTo(at(curves[3]), at(curves[4]), at(curves[5]));
        horns.closeSubpath();
    }
    return horns;
}

QPainterPath teeth(double x0, double x1, double y, int count, double height, double dir) {
    QPainterPath path;
    // Each tooth is a closed triangle of this width. From 70 to 95 with 5 teeth it is 5, so the
    // first tooth stands on 70 to 75 with its tip at 72.5. A count of 0 skips the loop and gives
    // an empty path.
    const double w = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        path.moveTo(x0 + i * w, y);
        path.lineTo(x0 + (i + 0.5) * w, y + dir * height);
        path.lineTo(x0 + (i + 1) * w, y);
        path.closeSubpath();
    }
    return path;
}

void zombie(Ink &ink) {
    const QColor skin(128, 156, 112), shirt(120, 108, 86), trousers(72, 62, 52);
    // Drawn before the shirt, which hides its shoulder end; the near arm below comes after the
    // shirt and lies over it.
    ink.rect({54, 52, 30, 7}, skin, 3); // far arm
    ink.rect({38, 68, 10, 28}, trousers);
    ink.rect({52, 68, 10, 28}, trousers);
    ink.poly({{35, 40}, {63, 40}, {62, 72}, {37, 72}}, shirt);
    // Dark triangles that stand on the shirt's lower edge at y = 72 and rise into it, so the cloth
    // seems to end in tatters.
    ink.poly({{37, 72}, {41, 66}, {45, 72}, {50, 65}, {55, 72}, {59, 67}, {62, 72}},
             shirt.darker(125)); // ragged hem
    ink.ellipse({47, 28}, 10, 12, skin);
    eyes(ink, {43, 26}, {51, 26}, 2, QColor(230, 40, 30));
    ink.line({42, 35}, {52, 33}, 1.6, QColor(40, 30, 30));
    ink.rect({58, 42, 32, 7}, skin, 3); // near arm reaching forward
    // The hands sit on the ends of the arms' middle lines: the near arm spans y 42 to 49 and ends
    // at x = 90, hence (90, 45.5). Moving an arm means moving its hand too.
    ink.ellipse({90, 45.5}, 4, 4, skin);
    ink.ellipse({84, 55.5}, 4, 4, skin);
}

void imp(Ink &ink) {
    const QColor hide(150, 84, 52);
    ink.limb({{42, 68}, {38, 82}, {42, 96}}, 8, hide);
    ink.limb({{58, 68}, {62, 82}, {58, 96}}, 8, hide);
    // The lowered arm goes under the torso and the raised one, drawn later, over it.
    ink.limb({{36, 42}, {28, 56}, {30, 68}}, 7, hide);
    ink.poly({{33, 38}, {67, 38}, {60, 70}, {40, 70}}, hide);
    for (double x : {34.0, 66.0}) { // shoulder spikes
        // Points the spikes outwards. At x = 34 s is -1 and the upper tip lands at x = 27; at x =
        // 66 it is 1 and the tip lands at 73.
        const double s = x < 50 ? -1 : 1;
        ink.poly({{x - 4, 40}, {x + s * 7, 26}, {x + 4, 38}}, kBone);
        ink.poly({{x - 2 * s, 44}, {x + s * 10, 36}, {x + 2 * s, 48}}, kBone);
    }
    ink.limb({{64, 42}, {74, 34}, {78, 24}}, 7, hide);
    ink.ellipse({50, 27}, 10, 11, hide);
    ink.poly({{42, 20}, {38, 10}, {46, 17}}, kBone);
    ink.poly({{58, 20}, {62, 10}, {54, 17}}, kBone);
    eyes(ink, {46, 26}, {54, 26}, 2.2, QColor(255, 190, 40));
    // Drawn last because it is a translucent light: it has to lie over the raised hand, which ends
    // at (78, 24), inside its radius of 14.
    ink.glow({80, 16}, 14, QColor(255, 250, 190), QColor(255, 120, 20));
}

void trite(Ink &ink) {
    const QColor shell(86, 70, 64);
    // The same index in the three tables makes one left leg, from hip to foot. All the hips lie
    // inside the abdomen ellipse, which is drawn later and covers the joints.
    const QPointF hips[4] = {{44, 52}, {42, 58}, {42, 64}, {44, 70}};
    const QPointF knees[4] = {{26, 34}, {16, 46}, {16, 64}, {24, 76}};
    const QPointF feet[4] = {{10, 50}, {4, 66}, {6, 84}, {16, 94}};
    for (int i = 0; i < 4; ++i) {
        ink.limb({hips[i], knees[i], feet[i]}, 3, shell);
        // The right leg is the left one mirrored about x = 50: a hip at x = 44 gets its partner at
        // 56.
        const QPointF h(100 - hips[i].x(), hips[i].y()), k(100 - knees[i].x(), knees[i].y()),
            f(100 - feet[i].x(), feet[i].y());
        ink.limb({h, k, f}, 3, shell);
    }
    ink.ellipse({50, 64}, 17, 14, shell);
    ink.ellipse({50, 46}, 10, 8, shell.lighter(115));
    ink.poly({{45, 52}, {42, 60}, {48, 54}}, kBone);
    ink.poly({{55, 52}, {58, 60}, {52, 54}}, kBone);
    for (QPointF e : {QPointF(46, 44), QPointF(54, 44), QPointF(48, 48), QPointF(52, 48)})
        ink.dot(e, 1.5, QColor(240, 50, 40));
}

void pinkyDemon(Ink &ink) {
    const QColor flesh(214, 118, 130);
    // Two legs go behind the body and the third, drawn after it, stands in front.
    ink.rect({22, 66, 11, 28}, flesh, 4);
    ink.rect({36, 70, 11, 24}, flesh, 4);
    ink.ellipse({42, 56}, 30, 21, flesh);
    ink.rect({58, 66, 11, 28}, flesh, 4);
    ink.poly({{18, 40}, {22, 30}, {28, 38}, {34, 28}, {40, 36}, {46, 28}, {52, 38}}, flesh);
    ink.ellipse({72, 48}, 17, 16, flesh);
    // The wedge opens to x = 96, past the front of the head at 89, so the jaws break the head's
    // outline instead of looking painted on.
    ink.poly({{66, 50}, {96, 40}, {96, 64}, {68, 60}}, QColor(70, 14, 20));
    // The negative height turns the second row upwards: the upper teeth go from y = 43.5 down to
    // 49.5, the lower ones from 62.5 up to 56.5. Joined in one path, both rows share a single
    // gradient.
    ink.shape(teeth(70, 95, 43.5, 5, 6, 1).united(teeth(70, 95, 62.5, 5, -6, 1)), kBone);
    ink.dot({72, 40}, 2.4, QColor(255, 220, 60));
}

void mancubus(Ink &ink) {
    const QColor skin(198, 166, 122);
    ink.rect({36, 78, 12, 18}, skin, 3);
    ink.rect({52, 78, 12, 18}, skin, 3);
    ink.ellipse({50, 58}, 28, 28, skin);
    // Two open curves in one path. They are stroked and not passed to shape, which would fill the
    // area between each curve and its chord.
    QPainterPath folds;
    folds.moveTo(30, 62);
    folds.quadTo(50, 72, 70, 62);
    folds.moveTo(34, 74);
    folds.quadTo(50, 82, 66, 74);
    ink.stroke(folds, 1.4, skin.darker(170));
    ink.ellipse({50, 27}, 10, 8, skin);
    ink.line({45, 30}, {55, 30}, 1.6, QColor(60, 30, 20));
    eyes(ink, {46, 25}, {54, 25}, 1.5, QColor(240, 60, 30));
    // x is the left edge of each arm cannon: 4 to 26 on one side, 74 to 96 on the other. The dot
    // sits 2 units in from the outer end, at x = 6 and x = 94.
    for (double x : {4.0, 74.0}) {
        ink.rect({x, 50, 22, 12}, kMetal, 3);
        ink.rect({x + 6, 47, 10, 18}, kGunmetal, 2);
        ink.dot({x < 50 ? x + 2 : x + 20, 56}, 2.5, QColor(20, 20, 20));
    }
}

void hellknight(Ink &ink) {
    const QColor hide(176, 128, 92);
    ink.limb({{42, 66}, {38, 80}, {40, 96}}, 9, hide);
    ink.limb({{58, 66}, {62, 80}, {60, 96}}, 9, hide);
    ink.limb({{30, 38}, {22, 54}, {24, 70}}, 8, hide);
    ink.limb({{70, 38}, {78, 54}, {76, 70}}, 8, hide);
    ink.poly({{28, 34}, {72, 34}, {60, 68}, {40, 68}}, hide);
    ink.line({50, 40}, {50, 62}, 1.2, hide.darker(160));
    ink.ellipse({50, 26}, 8, 9, hide);
    // The horns leave the head at (44, 22), rise to a tip at (30, 4) and come back at (46, 17);
    // hornPair adds the right one. They follow the head so that their roots lie on top of it.
    ink.shape(hornPair({44, 22}, {{{36, 20}, {28, 14}, {30, 4}, {34, 12}, {40, 14}, {46, 17}}}),
              kBone);
    eyes(ink, {46, 25}, {54, 25}, 1.8, QColor(255, 150, 30));
    // Three claws, centred on the x where each arm ends, hang from y = 71 to 76, just below the
    // arm's last point at y = 70.
    for (double x : {24.0, 76.0})
        ink.shape(teeth(x - 4, x + 4, 71, 3, 5, 1), kBone);
}

// `base` is the middle of the bottom edge and the flame grows upwards from it. The tip leans right
// by a tenth of the width: base (14, 97), width 14 and height 22 give corners at x = 7 and 21 and
// a tip at (15.4, 75).
void flame(Ink &ink, QPointF base, double width, double height) {
    QPainterPath f;
    f.moveTo(base.x() - width / 2, base.y());
    f.cubicTo(base.x() - width / 2, base.y() - height * 0.5, base.x(), base.y() - height * 0.6,
              base.x() + width * 0.1, base.y() - height);
    f.cubicTo(base.x() + width * 0.5, base.y() - height * 0.5, base.x() + width / 2,
              base.y() - height * 0.2, base.x() + width / 2, base.y());
    f.closeSubpath();
    ink.shape(f, QColor(255, 140, 30));
    QPainterPath core;
    // The core reaches from 0.03 to 0.53 of the height, so it stays inside the flame and clear of
    // its bottom edge.
    core.addEllipse(QPointF(base.x(), base.y() - height * 0.28), width * 0.22, height * 0.25);
    ink.shape(core, QColor(255, 230, 110));
}

void archVile(Ink &ink) {
    const QColor skin(222, 204, 150);
    // The ground fire comes first so that the legs stand in front of it. The two outer flames are
    // 22 high, the two inner ones 30.
    for (double x : {14.0, 30.0, 70.0, 86.0})
        flame(ink, {x, 97}, 14, x < 20 || x > 80 ? 22 : 30);
    ink.limb({{46, 62}, {44, 96}}, 4, skin);
    ink.limb({{54, 62}, {56, 96}}, 4, skin);
    ink.limb({{44, 38}, {34, 26}, {30, 12}}, 4, skin);
    ink.limb({{56, 38}, {66, 26}, {70, 12}}, 4, skin);
    ink.poly({{42, 34}, {58, 34}, {56, 64}, {44, 64}}, skin);
    ink.ellipse({50, 26}, 5.5, 8, skin);
    eyes(ink, {48, 25}, {52, 25}, 1.2, QColor(40, 20, 10));
    // A base at y = 16 and a height of 16 put the tip at y = 0, the top of the design square; a
    // taller flame would leave it.
    flame(ink, {50, 16}, 16, 16);
}

void cyberdemon(Ink &ink) {
    const QColor hide(146, 68, 52);
    ink.rect({34, 66, 13, 30}, hide, 3);
    // One leg is metal and the other hide, so the two are written out instead of looped.
    ink.rect({53, 66, 13, 30}, kMetal, 2);
    ink.line({53, 80}, {66, 80}, 1.2, kGunmetal);
    ink.limb({{30, 36}, {20, 52}, {20, 68}}, 9, hide);
    ink.poly({{26, 30}, {74, 30}, {66, 70}, {34, 70}}, hide);
    ink.rect({40, 38, 18, 14}, kMetal, 2);
    ink.rect({66, 38, 30, 13}, kMetal, 4);
    // The muzzle is drawn over the barrel and is 4 units taller, but shares its middle line at y =
    // 44.5; the two have to move together.
    ink.rect({88, 36, 8, 17}, kGunmetal, 2);
    ink.ellipse({50, 22}, 8, 8, hide);
    // Here the tip, (22, 22), lies lower than the root at y = 18, so these horns sweep out and
    // down, unlike the hellknight's.
    ink.shape(hornPair({44, 18}, {{{34, 14}, {24, 8}, {22, 22}, {26, 16}, {34, 20}, {44, 24}}}),
              kBone);
    eyes(ink, {47, 21}, {53, 21}, 1.5, QColor(255, 60, 30));
}

void zombieCommando(Ink &ink) {
    const QColor skin(138, 150, 118), uniform(92, 104, 62), helmet(62, 76, 46);
    ink.rect({38, 66, 10, 30}, uniform.darker(120));
    ink.rect({52, 66, 10, 30}, uniform.darker(120));
    ink.poly({{35, 38}, {65, 38}, {62, 68}, {38, 68}}, uniform);
    ink.rect({37, 62, 25, 4}, QColor(50, 40, 30), 1);
    ink.ellipse({50, 28}, 8, 9, skin);
    QPainterPath lid;
    // The curve tops out at about y = 17, above the head's top at 19, so the helmet hides the
    // crown. Its straight closing edge at y = 27 is the brim, and the eyes at y = 30 stay clear
    // below it.
    lid.moveTo(39, 27);
    lid.cubicTo(39, 14, 61, 14, 61, 27);
    lid.closeSubpath();
    ink.shape(lid, helmet);
    eyes(ink, {46, 30}, {54, 30}, 1.6, QColor(240, 40, 30));
    ink.limb({{38, 42}, {34, 54}, {44, 58}}, 6, uniform);
    // The rifle is painted between the two arms: over the left one, under the right one. The hands
    // come last so that they seem to grip it.
    QPainterPath rifle = Ink::polygon({{18, 60}, {30, 54}, {88, 40}, {89, 44}, {32, 60}, {22, 66}});
    ink.shape(rifle, QColor(44, 44, 48));
    ink.limb({{62, 42}, {68, 50}, {66, 50}}, 6, uniform);
    ink.ellipse({66, 49}, 3.5, 3.5, skin);
    ink.ellipse({44, 57}, 3.5, 3.5, skin);
}

void cherub(Ink &ink) {
    const QColor skin(236, 184, 160), feather(236, 232, 222);
    // s mirrors the wing: its outermost point is x = 2 for -1 and x = 98 for 1. Three chained
    // curves run out to that point and back in two scallops, and the closing line lies behind the
    // body, drawn afterwards.
    for (double s : {-1.0, 1.0}) {
        QPainterPath wing;
        wing.moveTo(50 + s * 10, 46);
        wing.cubicTo(50 + s * 30, 14, 50 + s * 46, 16, 50 + s * 48, 26);
        wing.cubicTo(50 + s * 40, 30, 50 + s * 44, 36, 50 + s * 38, 40);
        wing.cubicTo(50 + s * 34, 44, 50 + s * 36, 50, 50 + s * 28, 52);
        wing.closeSubpath();
        ink.shape(wing, feather);
    }
    ink.limb({{44, 72}, {42, 86}}, 6, skin);
    ink.limb({{56, 72}, {58, 86}}, 6, skin);
    ink.ellipse({50, 60}, 15, 17, skin);
    ink.ellipse({50, 36}, 12, 11, skin);
    // The brows drop from y = 31 to 34 towards the nose, which makes the face look angry.
    ink.line({43, 31}, {48, 34}, 1.5, QColor(60, 30, 20));
    ink.line({57, 31}, {52, 34}, 1.5, QColor(60, 30, 20));
    eyes(ink, {45.5, 36}, {54.5, 36}, 1.8, QColor(200, 30, 30));
    ink.poly({{44, 41}, {56, 41}, {50, 45}}, QColor(80, 20, 20));
}

void revenant(Ink &ink) {
    const QColor dark(40, 30, 30);
    for (double x : {30.0, 63.0}) {
        ink.rect({x, 12, 8, 24}, kMetal, 2);
        // The cap starts at y = 8 and is 5 high, so it overlaps the tube's top at y = 12 by one
        // unit and leaves no gap.
        ink.rect({x + 1, 8, 6, 5}, QColor(220, 60, 40), 1);
    }
    ink.limb({{45, 62}, {42, 80}, {44, 96}}, 3.5, kBone);
    ink.limb({{55, 62}, {58, 80}, {56, 96}}, 3.5, kBone);
    ink.limb({{40, 38}, {28, 52}, {32, 66}}, 3.5, kBone);
    ink.limb({{60, 38}, {72, 52}, {68, 66}}, 3.5, kBone);
    ink.limb({{50, 34}, {50, 62}}, 3.5, kBone);
    for (int i = 0; i < 4; ++i) {
        QPainterPath rib;
        // Each rib is 5.5 lower than the last and 1.5 narrower on each side: y is 39, 44.5, 50 and
        // 55.5, w is 12, 10.5, 9 and 7.5. The curve's middle passes exactly through y, as its ends
        // lie 3 below and its control point 3 above.
        const double y = 39 + i * 5.5, w = 12 - i * 1.5;
        rib.moveTo(50 - w, y + 3);
        rib.quadTo(50, y - 3, 50 + w, y + 3);
        // The dark stroke leaves a rim of 1.2 on each side of the bone. At 4.6 it is still
        // narrower than the rib spacing of 5.5, so neighbouring ribs stay apart at the middle.
        ink.stroke(rib, 4.6, QColor(14, 10, 10));
        ink.stroke(rib, 2.2, kBone);
    }
    // Covers the lower end of the spine and the tops of both legs, so it has to come after them.
    ink.rect({41, 60, 18, 6}, kBone, 3);
    ink.ellipse({50, 25}, 8, 10, kBone);
    eyes(ink, {46.5, 23}, {53.5, 23}, 2.4, dark);
    ink.dot({46.5, 23}, 0.9, QColor(255, 80, 40));
    ink.dot({53.5, 23}, 0.9, QColor(255, 80, 40));
    ink.line({45, 31}, {55, 31}, 1.4, dark);
}

void maggot(Ink &ink) {
    const QColor flesh(212, 178, 146);
    const QPointF spine[6] = {{12, 84}, {22, 78}, {32, 72}, {42, 68}, {52, 64}, {60, 60}};
    // The segments run from the tail to the neck, each one larger and lying over the one before:
    // the radii grow from 9 x 11 to 13 x 15.
    for (int i = 0; i < 6; ++i)
        ink.ellipse(spine[i], 9 + i * 0.8, 11 + i * 0.8, flesh);
    for (QPointF head : {QPointF(72, 44), QPointF(80, 66)}) {
        ink.ellipse(head, 12, 10, flesh.lighter(106));
        // Mouth, teeth and eye are all placed relative to the head's centre, so a head can be
        // moved by changing its point alone. For the head at (72, 44) the mouth opens from (74,
        // 45) to x = 85, one unit past the head's edge.
        ink.poly({{head.x() + 2, head.y() + 1},
                  {head.x() + 13, head.y() - 5},
                  {head.x() + 13, head.y() + 7}},
                 QColor(90, 20, 24));
        ink.shape(teeth(head.x() + 5, head.x() + 12, head.y() - 2, 2, 3, 1), kBone);
        ink.dot({head.x() - 2, head.y() - 4}, 1.8, QColor(250, 220, 60));
    }
}

void cacodemon(Ink &ink) {
    ink.poly({{26, 28}, {22, 12}, {34, 22}}, kBone);
    ink.poly({{74, 28}, {78, 12}, {66, 22}}, kBone);
    ink.ellipse({50, 52}, 34, 33, QColor(206, 42, 40));
    // White, iris and pupil share the centre (50, 40) and go from the largest to the smallest,
    // since each covers the middle of the one before.
    ink.ellipse({50, 40}, 12, 10, QColor(240, 240, 220));
    ink.ellipse({50, 40}, 7, 8, QColor(60, 190, 60));
    ink.dot({50, 40}, 3, QColor(10, 10, 10));
    QPainterPath mouth;
    // A crescent between two curves: the lower lip reaches y = 73 in the middle and the upper one
    // y = 65. The second curve ends on the starting point, so the path needs no closing line.
    mouth.moveTo(28, 60);
    mouth.quadTo(50, 86, 72, 60);
    mouth.quadTo(50, 70, 28, 60);
    ink.shape(mouth, QColor(70, 10, 16));
    ink.shape(teeth(34, 66, 64, 6, 5, 1), kBone);
}

void vagary(Ink &ink) {
    const QColor shell(126, 100, 138), skin(224, 202, 190);
    // The right limbs are the left ones with x replaced by 100 - x, written out by hand: the foot
    // at x = 6 pairs with the one at 94. Change both sides together.
    ink.limb({{40, 58}, {20, 30}, {6, 94}}, 5, shell);
    ink.limb({{60, 58}, {80, 30}, {94, 94}}, 5, shell);
    ink.limb({{42, 70}, {22, 60}, {22, 96}}, 5, shell);
    ink.limb({{58, 70}, {78, 60}, {78, 96}}, 5, shell);
    ink.ellipse({50, 66}, 22, 17, shell.lighter(115));
    ink.limb({{44, 46}, {38, 54}}, 3, skin);
    ink.limb({{56, 46}, {62, 54}}, 3, skin);
    ink.poly({{43, 40}, {57, 40}, {55, 54}, {45, 54}}, skin);
    ink.ellipse({50, 32}, 9, 10, skin);
    eyes(ink, {46.5, 31}, {53.5, 31}, 1.8, QColor(30, 20, 20));
    ink.line({47, 37}, {53, 37}, 1.4, QColor(100, 40, 40));
}

void fist(Ink &ink) {
    const QColor skin(214, 160, 124), sleeve(60, 84, 52);
    ink.rect({34, 72, 32, 24}, sleeve, 2);
    ink.rect({26, 44, 48, 32}, skin, 7);
    // Four fingers of width 12 fill the palm's width exactly, from x = 26 to 74. The two middle
    // ones start 3 units higher, and all of them reach below the palm's top at y = 44, so no gap
    // opens.
    for (int i = 0; i < 4; ++i)
        ink.rect({26.0 + i * 12, i == 0 || i == 3 ? 30.0 : 27.0, 12, 24}, skin, 5);
    QPainterPath thumb;
    // The corner radius is half the height of 11, which rounds the ends fully. Drawn after the
    // fingers, the thumb lies across them.
    thumb.addRoundedRect(QRectF(26, 50, 36, 11), 5.5, 5.5);
    ink.shape(thumb, skin.darker(104));
    ink.line({62, 64}, {70, 64}, 1.2, skin.darker(160));
}

void chainsaw(Ink &ink) {
    QPainterPath bar;
    bar.addRoundedRect(QRectF(40, 42, 56, 16), 8, 8);
    // The teeth stand on the bar's two long edges, y = 42 and y = 58, and point away from it. The
    // chain is painted first so that the bar covers the roots.
    QPainterPath chain = teeth(44, 92, 42, 8, 4, -1).united(teeth(44, 92, 58, 8, 4, 1));
    ink.shape(chain, QColor(60, 60, 64));
    ink.shape(bar, QColor(186, 188, 194));
    ink.stroke(Ink::polyline({{42, 50}, {94, 50}}), 1.2, QColor(120, 120, 128));
    QPainterPath handle;
    handle.moveTo(14, 34);
    handle.cubicTo(14, 16, 40, 16, 40, 34);
    // The motor housing drawn next hides both ends of the handle at y = 34 and the rear end of the
    // bar, so the order matters here.
    ink.stroke(handle, 7.8, QColor(14, 10, 10));
    ink.stroke(handle, 5, QColor(40, 40, 44));
    ink.rect({6, 32, 40, 32}, QColor(224, 112, 30), 6);
    ink.rect({12, 40, 16, 8}, QColor(40, 40, 44), 2);
    ink.rect({2, 52, 10, 18}, QColor(40, 40, 44), 3);
}

void soulCube(Ink &ink) {
    // Painted first, so that the cube blocks the light and only a halo shows around it.
    ink.glow({50, 50}, 46, QColor(160, 255, 250, 200), QColor(40, 180, 200, 110));
    const QColor bronze(196, 152, 96);
    // The three faces meet at (50, 46). Lighter on top, darker on the left and plain on the right,
    // they make the cube look lit from the upper right.
    ink.poly({{50, 18}, {80, 32}, {50, 46}, {20, 32}}, bronze.lighter(120));
    ink.poly({{20, 32}, {50, 46}, {50, 82}, {20, 68}}, bronze.darker(125));
    ink.poly({{50, 46}, {80, 32}, {80, 68}, {50, 82}}, bronze);
    const QColor rune(120, 250, 240);
    // The strokes on the two side faces roughly follow the slant of the face's edges, so that they
    // seem to lie on its surface.
    ink.line({27, 48}, {33, 51}, 2.2, rune);
    ink.line({37, 53}, {43, 56}, 2.2, rune);
    ink.line({30, 62}, {40, 67}, 2.2, rune);
    ink.line({57, 56}, {73, 48}, 2.2, rune);
    ink.line({57, 66}, {73, 58}, 2.2, rune);
    ink.line({40, 30}, {60, 30}, 2.2, rune);
}

void sentryBot(Ink &ink) {
    const QColor plate(136, 142, 124);
    // Legs and gun go first, because the plate hides their inner ends: the gun starts at x = 66
    // and the plate reaches 72.
    ink.limb({{38, 62}, {28, 78}, {36, 94}}, 5, kGunmetal);
    ink.limb({{62, 62}, {72, 78}, {64, 94}}, 5, kGunmetal);
    ink.rect({66, 44, 30, 9}, kGunmetal, 2);
    ink.rect({28, 30, 44, 34}, plate, 6);
    ink.line({50, 30}, {50, 14}, 1.6, kGunmetal);
    ink.dot({50, 14}, 2.4, QColor(255, 70, 50));
    ink.ellipse({50, 44}, 8, 8, QColor(40, 40, 44));
    // The light has radius 6 on a lens of radius 8, which leaves a dark ring around it.
    ink.glow({50, 44}, 6, QColor(255, 230, 200), QColor(255, 40, 30));
    ink.rect({34, 56, 32, 4}, plate.darker(140), 1);
}

void pistol(Ink &ink) {
    ink.poly({{22, 50}, {42, 50}, {38, 84}, {16, 84}}, QColor(58, 50, 44));
    QPainterPath guard;
    // Both ends of the guard lie at y = 52, inside the frame drawn next (y 44 to 54), so they look
    // attached.
    guard.moveTo(42, 52);
    guard.cubicTo(44, 64, 56, 64, 56, 52);
    ink.stroke(guard, 4.6, QColor(14, 10, 10));
    ink.stroke(guard, 2.2, kGunmetal);
    ink.rect({18, 44, 56, 10}, kGunmetal, 2);
    ink.rect({16, 32, 66, 14}, kMetal, 2);
    for (int i = 0; i < 4; ++i)
        ink.line({22.0 + i * 3, 35}, {22.0 + i * 3, 43}, 1, kGunmetal);
    ink.rect({82, 35, 8, 8}, kGunmetal, 1);
}

void shotgun(Ink &ink) {
    ink.poly({{2, 52}, {24, 38}, {26, 52}, {8, 64}}, kWood);
    ink.rect({22, 36, 18, 16}, kGunmetal, 2);
    ink.rect({36, 36, 60, 6}, kMetal, 1);
    ink.rect({38, 43, 46, 5}, kMetal.darker(120), 1);
    // The wooden grip lies across the barrel and the tube below it, so it follows both; its four
    // grooves, at x = 52 to 67, come after it.
    ink.rect({48, 41, 24, 10}, kWood, 3);
    for (int i = 0; i < 4; ++i)
        ink.line({52.0 + i * 5, 43}, {52.0 + i * 5, 49}, 1, kWood.darker(150));
    QPainterPath guard;
    guard.moveTo(28, 52);
    guard.cubicTo(29, 60, 38, 60, 38, 52);
    ink.stroke(guard, 4.6, QColor(14, 10, 10));
    ink.stroke(guard, 2.2, kGunmetal);
}

void machineGun(Ink &ink) {
    ink.poly({{2, 40}, {24, 38}, {24, 50}, {6, 56}}, QColor(50, 50, 54));
    ink.poly({{28, 50}, {36, 50}, {32, 68}, {24, 66}}, QColor(50, 50, 54));
    QPainterPath mag;
    // The magazine's top edge lies on y = 50, the lower edge of the receiver drawn after it. The
    // last curve returns to the starting point, so the outline meets without closeSubpath.
    mag.moveTo(42, 50);
    mag.lineTo(52, 50);
    mag.quadTo(54, 62, 58, 72);
    mag.lineTo(48, 74);
    mag.quadTo(44, 62, 42, 50);
    ink.shape(mag, kGunmetal);
    ink.rect({24, 36, 40, 14}, kGunmetal, 2);
    ink.rect({64, 40, 32, 5}, kMetal, 1);
    ink.rect({62, 37, 20, 11}, QColor(70, 74, 60), 2);
    ink.rect({32, 28, 22, 7}, QColor(40, 40, 44), 2);
    ink.dot({54, 31.5}, 2.2, QColor(120, 200, 255));
}

void minigun(Ink &ink) {
    QPainterPath belt;
    belt.moveTo(34, 62);
    belt.cubicTo(30, 74, 22, 80, 12, 94);
    ink.stroke(belt, 7, QColor(14, 10, 10));
    ink.stroke(belt, 5, QColor(206, 164, 60));
    // Six barrels lie 4.6 apart and are 4.2 high, from y = 34 to 61.2. The two alternating shades
    // keep them distinct, and the clamps drawn next, y 31 to 65, reach past the whole bundle.
    for (int i = 0; i < 6; ++i)
        ink.rect({50, 34.0 + i * 4.6, 46, 4.2}, i % 2 ? kMetal : kMetal.lighter(112), 1.5);
    for (double x : {60.0, 84.0})
        ink.rect({x, 31, 5, 34}, kGunmetal, 1.5);
    ink.rect({22, 30, 30, 36}, kGunmetal, 5);
    ink.rect({8, 42, 16, 8}, QColor(40, 40, 44), 2);
    ink.rect({8, 42, 6, 22}, QColor(40, 40, 44), 2);
    QPainterPath handle;
    handle.moveTo(26, 30);
    handle.cubicTo(28, 16, 46, 16, 48, 30);
    ink.stroke(handle, 6.6, QColor(14, 10, 10));
    ink.stroke(handle, 4, QColor(40, 40, 44));
}

void grenade(Ink &ink) {
    const QColor olive(92, 112, 60);
    QPainterPath ring;
    // The ring is stroked, not filled, so that the background shows through its hole.
    ring.addEllipse(QPointF(32, 28), 8, 8);
    ink.stroke(ring, 4.4, QColor(14, 10, 10));
    ink.stroke(ring, 2, kMetal);
    ink.ellipse({48, 62}, 22, 26, olive);
    QPainterPath grid;
    // The grid's line ends are fitted to the body ellipse: at y = 50 it spans about x = 28.5 to
    // 67.5, and the line runs from 28 to 68. A body of another size needs new ends.
    for (double y : {50.0, 62.0, 74.0}) {
        grid.moveTo(28, y);
        grid.quadTo(48, y + 4, 68, y);
    }
    grid.moveTo(40, 37);
    grid.quadTo(36, 62, 40, 87);
    grid.moveTo(56, 37);
    grid.quadTo(60, 62, 56, 87);
    ink.stroke(grid, 1.5, olive.darker(170));
    ink.rect({40, 28, 16, 10}, kMetal, 2);
    QPainterPath lever;
    // The lever follows the cap and the body so that it lies over both. It is a closed outline
    // with its own thickness, not a stroke, and so gets shape's shading.
    lever.moveTo(54, 28);
    lever.lineTo(60, 28);
    lever.quadTo(72, 40, 70, 62);
    lever.lineTo(66, 62);
    lever.quadTo(68, 42, 54, 32);
    lever.closeSubpath();
    ink.shape(lever, kMetal.darker(110));
    ink.line({40, 30}, {36, 29}, 2, kMetal);
}

void rocketLauncher(Ink &ink) {
    const QColor tube(84, 100, 70);
    // The warhead's base at x = 88 is covered by the front collar, which spans 84 to 90 and is
    // drawn later.
    ink.poly({{88, 40}, {99, 47}, {88, 54}}, QColor(220, 50, 40));
    ink.rect({40, 54, 7, 18}, QColor(40, 40, 44), 2);
    ink.rect({58, 54, 6, 14}, QColor(40, 40, 44), 2);
    ink.rect({8, 38, 80, 18}, tube, 3);
    ink.rect({84, 36, 6, 22}, QColor(50, 54, 48), 1.5);
    ink.rect({4, 36, 8, 22}, QColor(50, 54, 48), 1.5);
    ink.rect({28, 29, 14, 9}, kGunmetal, 1.5);
    ink.line({14, 47}, {82, 47}, 1.4, tube.lighter(130));
}

void plasmaGun(Ink &ink) {
    ink.poly({{24, 56}, {36, 56}, {32, 76}, {20, 74}}, QColor(40, 40, 48));
    ink.rect({74, 40, 18, 14}, kGunmetal, 2);
    // The coils stick out 3 units above and below the barrel, y 37 to 57 against 40 to 54, so they
    // seem to wrap around it.
    for (double x : {78.0, 84.0, 90.0})
        ink.rect({x, 37, 3, 20}, QColor(90, 150, 210), 1);
    ink.rect({12, 34, 64, 24}, QColor(112, 122, 144), 8);
    ink.rect({28, 24, 28, 11}, QColor(40, 60, 90), 3);
    // Centred on the window drawn just before. Its radius of 12 exceeds the window's half height
    // of 5.5, so the light spills over the edges.
    ink.glow({42, 29.5}, 12, QColor(220, 250, 255), QColor(60, 160, 255));
    for (double x : {24.0, 34.0, 44.0, 54.0, 64.0})
        ink.dot({x, 48}, 2, QColor(100, 210, 255));
}

void bfg(Ink &ink) {
    const QColor body(84, 96, 82);
    ink.poly({{26, 64}, {38, 64}, {34, 84}, {22, 82}}, QColor(40, 40, 44));
    ink.rect({6, 30, 66, 36}, body, 8);
    ink.rect({14, 38, 40, 6}, body.darker(140), 2);
    ink.rect({14, 50, 40, 6}, body.darker(140), 2);
    ink.ellipse({78, 48}, 12, 22, kGunmetal);
    // Set right of the muzzle's centre, 84 against 78, so the light seems to come out of the
    // opening.
    ink.glow({84, 48}, 16, QColor(240, 255, 220), QColor(90, 255, 80));
    QPainterPath handle;
    handle.moveTo(20, 30);
    handle.cubicTo(22, 16, 50, 16, 52, 30);
    // The handle's ends rest on the body's top edge at y = 30; the dark stroke leaves a rim of 1.3
    // on each side of the grey one.
    ink.stroke(handle, 6.6, QColor(14, 10, 10));
    ink.stroke(handle, 4, QColor(40, 40, 44));
    for (double x : {60.0, 64.0})
        ink.dot({x, 36}, 1.6, QColor(120, 255, 100));
}

} // namespace

// Fits the largest centred square into `area`: 300 x 200 at the origin gives a side of 200, an
// offset of (50, 0) and a scale of 2. No clip is set, so art that leaves the design square is
// painted beyond it. save and restore give the caller back its transform, pen, brush and render
// hints.
void paintArt(QPainter &painter, Art art, const QRectF &area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(area.width(), area.height());
    // Translating before scaling keeps the offset in the caller's units; the other way round it
    // would be multiplied by the scale.
    painter.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    painter.scale(side / 100.0, side / 100.0);
    Ink ink(painter);
    // There is no default case, so a compiler can warn when an Art value has none here; a value
    // without a case would paint nothing.
    switch (art) {
    case Art::Zombie:
        zombie(ink);
        break;
    case Art::Imp:
        imp(ink);
        break;
    case Art::Trite:
        trite(ink);
        break;
    case Art::PinkyDemon:
        pinkyDemon(ink);
        break;
    case Art::Mancubus:
        mancubus(ink);
        break;
    case Art::Hellknight:
        hellknight(ink);
        break;
    case Art::ArchVile:
        archVile(ink);
        break;
    case Art::Cyberdemon:
        cyberdemon(ink);
        break;
    case Art::ZombieCommando:
        zombieCommando(ink);
        break;
    case Art::Cherub:
        cherub(ink);
        break;
    case Art::Revenant:
        revenant(ink);
        break;
    case Art::Maggot:
        maggot(ink);
        break;
    case Art::Cacodemon:
        cacodemon(ink);
        break;
    case Art::Vagary:
        vagary(ink);
        break;
    case Art::Fist:
        fist(ink);
        break;
    case Art::Chainsaw:
        chainsaw(ink);
        break;
    case Art::SoulCube:
        soulCube(ink);
        break;
    case Art::SentryBot:
        sentryBot(ink);
        break;
    case Art::Pistol:
        pistol(ink);
        break;
    case Art::Shotgun:
        shotgun(ink);
        break;
    case Art::MachineGun:
        machineGun(ink);
        break;
    case Art::Minigun:
        minigun(ink);
        break;
    case Art::Grenade:
        grenade(ink);
        break;
    case Art::RocketLauncher:
        rocketLauncher(ink);
        break;
    case Art::PlasmaGun:
        plasmaGun(ink);
        break;
    case Art::Bfg:
        bfg(ink);
        break;
    }
    painter.restore();
}

} // namespace artgen
