#include "cards.h"
#include "FileOutput.h"
#include "JpegWriter.h"
#include "commands.h"

#include "Latin1.h"
#include "ThrowTable.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// A neutral steel frame: without colour at the card's edge, nothing bleeds into the black ground
// through the subsampled chroma.
const QColor kFrame(148, 148, 150);

static_assert(ArtCount == ThrowCount, "one card picture for each row of the throw table");

// The cards of throw table rows first to end - 1: name, button and dice as the program has them.
std::vector<CardLayout> cardsOfRows(int first, int end) {
    std::vector<CardLayout> cards;
    for (int index = first; index < end; ++index) {
        const ThrowRow &row = Throws[std::size_t(index)];
        CardLayout card{
            latin1(row.attacker), QRect(row.left, row.top, row.width, row.height), {}, Art(index)};
        for (int i = 0; i < row.diceCount; ++i)
            card.dice.push_back(slotInfo(row.dice[std::size_t(i)]).colour);
        cards.push_back(std::move(card));
    }
    return cards;
}

// The names are set in DejaVu Sans Condensed Bold, loaded from the file where Debian installs
// it so the pictures do not depend on the font configuration; any DejaVu Sans will do otherwise.
QString nameFontFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return family;
}

QFont nameFont(double pixelSize) {
    QFont font(nameFontFamily());
    font.setBold(true);
    font.setStretch(QFont::Condensed);
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct NameLayout {
    QFont font;
    QStringList lines;
};

// The largest name that fits the banner: one line when it can be printed at a comfortable size,
// otherwise split at the space that balances two lines best.
NameLayout fitName(const QString &name, const QSizeF &box) {
    auto fits = [&](int px, const QStringList &lines) {
        const QFontMetricsF fm(nameFont(px));
        for (const QString &line : lines)
            if (fm.horizontalAdvance(line) > box.width())
                return false;
        return fm.height() * 0.92 * lines.size() <= box.height();
    };
    auto largest = [&](const QStringList &lines) {
        for (int px = 14; px >= 7; --px)
            if (fits(px, lines))
                return px;
        return 7;
    };
    const QStringList single{name};
    const int singlePx = largest(single);
    QStringList bestSplit;
    int splitPx = 0;
    for (qsizetype i = name.indexOf(' '); i >= 0; i = name.indexOf(' ', i + 1)) {
        const QStringList split{name.left(i), name.mid(i + 1)};
        const int px = largest(split);
        if (px > splitPx) {
            splitPx = px;
            bestSplit = split;
        }
    }
    if (singlePx >= 12 || singlePx >= splitPx)
        return {nameFont(singlePx), single};
    return {nameFont(splitPx), bestSplit};
}

void paintName(QPainter &p, const QString &name, const QRectF &banner) {
    const QRectF box = banner.adjusted(3, 1, -3, -1);
    const NameLayout layout = fitName(name, box.size());
    p.setFont(layout.font);
    p.setPen(QColor(26, 18, 12));
    const QFontMetricsF fm(layout.font);
    const double lineHeight = fm.height() * 0.92;
    const double top = box.center().y() - lineHeight * layout.lines.size() / 2;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const QRectF line(box.left(), top + i * lineHeight, box.width(), lineHeight);
        p.drawText(line, Qt::AlignCenter, layout.lines[i]);
    }
}

// The markers of a dice row, side by side in its middle, in the row's units.
std::vector<QRectF> markerRects(int count, const QRectF &row) {
    const double gap = 2.5;
    const double side =
        std::min({10.0, row.height() - 4, (row.width() - 6 - (count - 1) * gap) / count});
    const double total = count * side + (count - 1) * gap;
    double x = row.center().x() - total / 2;
    const double y = row.center().y() - side / 2;
    std::vector<QRectF> rects;
    for (int i = 0; i < count; ++i, x += side + gap)
        rects.emplace_back(x, y, side, side);
    return rects;
}

// A marker's colour: its die's, a shade darker under a white letter, so the letter stands out
// as clearly as small print must.
QColor markerColour(DieColour colour) {
    const QColor body = dieBodyColour(colour);
    return diePipColour(colour).lightness() > body.lightness() ? body.darker(140) : body;
}

void paintDiceRow(QPainter &p, const std::vector<DieColour> &dice, const QRectF &row) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 30, 28));
    p.drawRoundedRect(row, 2, 2);
    const std::vector<QRectF> markers = markerRects(static_cast<int>(dice.size()), row);
    for (std::size_t i = 0; i < dice.size(); ++i) {
        // Each marker carries its colour's initial, so no marker is told by its hue alone.
        const DieColour colour = dice[i];
        const QRectF &marker = markers[i];
        const QColor fill = markerColour(colour);
        p.setPen(QPen(fill.lighter(150), 0.8));
        p.setBrush(fill);
        p.drawRoundedRect(marker, 1.6, 1.6);
        p.setFont(nameFont(marker.height() * 0.9));
        p.setPen(diePipColour(colour));
        p.drawText(marker, Qt::AlignCenter, QString(QLatin1Char(colourLetter(colour))));
        p.setPen(Qt::NoPen);
    }
}

// Where a card's parts lie, in screen units from the card's top-left corner: the card is drawn
// at its size on screen and stretched into its rectangle of the picture.
struct CardGeometry {
    QRect picture; // the card's rectangle in the picture
    double sx, sy; // screen units per picture pixel
    double w, h;   // the card's size on screen
    QRectF banner, row, artArea;
};

CardGeometry cardGeometry(const CardSheet &sheet, const CardLayout &card) {
    CardGeometry g;
    g.picture = cardRectInPicture(sheet, card.button);
    g.sx = double(sheet.shownRect.width()) / sheet.pictureSize.width();
    g.sy = double(sheet.shownRect.height()) / sheet.pictureSize.height();
    g.w = g.picture.width() * g.sx;
    g.h = g.picture.height() * g.sy;
    const double m = 2.6;
    const double bannerH = sheet.monsters ? 26 : 31;
    g.banner = QRectF(m, m, g.w - 2 * m, bannerH);
    const double rowH = 14;
    g.row = QRectF(m, g.h - m - rowH, g.w - 2 * m, rowH);
    g.artArea =
        QRectF(m, g.banner.bottom() + 2, g.w - 2 * m, g.row.top() - 2 - g.banner.bottom() - 2);
    return g;
}

// Draws one card in "screen units": the painter maps the on-screen card size onto the card's
// rectangle in the picture, so text and shapes keep their proportions once the picture is
// stretched into the attack area.
void paintCard(QPainter &p, const CardSheet &sheet, const CardLayout &card) {
    const CardGeometry g = cardGeometry(sheet, card);
    const double w = g.w, h = g.h;

    // The whole rectangle gets a solid frame colour first, so the card's outline is exact.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(g.picture, kFrame);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(g.picture.topLeft());
    p.scale(1 / g.sx, 1 / g.sy);

    QLinearGradient bevel(0, 0, w, h);
    bevel.setColorAt(0, kFrame.lighter(130));
    bevel.setColorAt(1, kFrame.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(bevel);
    p.drawRect(QRectF(0, 0, w, h));
    p.setBrush(kFrame);
    p.drawRoundedRect(QRectF(1.2, 1.2, w - 2.4, h - 2.4), 2, 2);

    QLinearGradient parchment(g.banner.topLeft(), g.banner.bottomLeft());
    parchment.setColorAt(0, QColor(240, 228, 196));
    parchment.setColorAt(1, QColor(214, 196, 152));
    p.setBrush(parchment);
    p.drawRoundedRect(g.banner, 2, 2);
    paintName(p, card.name, g.banner);

    paintDiceRow(p, card.dice, g.row);

    const QRectF &artArea = g.artArea;
    QRadialGradient back(artArea.center(), std::max(artArea.width(), artArea.height()) * 0.7);
    if (sheet.monsters) {
        back.setColorAt(0, QColor(112, 44, 30));
        back.setColorAt(1, QColor(38, 14, 12));
    } else {
        back.setColorAt(0, QColor(64, 78, 96));
        back.setColorAt(1, QColor(20, 24, 32));
    }
    p.setPen(QPen(QColor(22, 18, 16), 0.8));
    p.setBrush(back);
    p.drawRoundedRect(artArea, 2, 2);
    p.setClipRect(artArea);
    paintArt(p, card.art, artArea.adjusted(1, 2, -1, -1));
    p.restore();
}

} // namespace

const CardSheet &monsterSheet() {
    static const CardSheet sheet{QStringLiteral("monsters.jpg"), QSize(534, 730),
                                 QRect(2, 8, 423, 529), true, cardsOfRows(0, MonsterThrowCount)};
    return sheet;
}

const CardSheet &weaponSheet() {
    static const CardSheet sheet{QStringLiteral("weapons.jpg"), QSize(449, 525),
                                 QRect(432, 0, 417, 545), false,
                                 cardsOfRows(MonsterThrowCount, ThrowCount)};
    return sheet;
}

QRect cardRectInPicture(const CardSheet &sheet, const QRect &button) {
    const QRect &shown = sheet.shownRect;
    const QSize &pic = sheet.pictureSize;
    auto toX = [&](double areaX) {
        return static_cast<int>(std::lround((areaX - shown.x()) * pic.width() / shown.width()));
    };
    auto toY = [&](double areaY) {
        return static_cast<int>(std::lround((areaY - shown.y()) * pic.height() / shown.height()));
    };
    const int left = toX(button.x() + kCardInset);
    const int right = toX(button.x() + button.width() - kCardInset);
    const int top = toY(button.y() + kCardInset);
    const int bottom = toY(button.y() + button.height() - kCardInset);
    return QRect(left, top, right - left, bottom - top);
}

std::vector<DiceMarker> diceMarkers(const CardSheet &sheet, const CardLayout &card) {
    const CardGeometry g = cardGeometry(sheet, card);
    const std::vector<QRectF> rects = markerRects(static_cast<int>(card.dice.size()), g.row);
    std::vector<DiceMarker> markers;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRectF &r = rects[i];
        markers.push_back(
            {QRectF(g.picture.left() + r.left() / g.sx, g.picture.top() + r.top() / g.sy,
                    r.width() / g.sx, r.height() / g.sy),
             card.dice[i]});
    }
    return markers;
}

QImage renderSheet(const CardSheet &sheet) {
    QImage image(sheet.pictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const CardLayout &card : sheet.cards)
        paintCard(painter, sheet, card);
    painter.end();
    return image;
}

GroundMask groundMask(const CardSheet &sheet) {
    GroundMask mask;
    mask.width = sheet.pictureSize.width();
    mask.height = sheet.pictureSize.height();
    mask.ground.assign(std::size_t(mask.width) * std::size_t(mask.height), 1);
    for (const CardLayout &card : sheet.cards) {
        const QRect r = cardRectInPicture(sheet, card.button);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                mask.ground[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)] = 0;
    }
    return mask;
}

void checkLayout(const CardSheet &sheet) {
    const QRect &shown = sheet.shownRect;
    const double sx = double(shown.width()) / sheet.pictureSize.width();
    const double sy = double(shown.height()) / sheet.pictureSize.height();
    for (const CardLayout &card : sheet.cards) {
        // Where the card's edges land on screen, measured inwards from the button's edges.
        const QRect r = cardRectInPicture(sheet, card.button);
        const QRect &b = card.button;
        const double insets[] = {
            shown.x() + r.left() * sx - b.x(),
            shown.y() + r.top() * sy - b.y(),
            b.x() + b.width() - (shown.x() + (r.left() + r.width()) * sx),
            b.y() + b.height() - (shown.y() + (r.top() + r.height()) * sy),
        };
        for (double inset : insets)
            if (inset < 1.0 || inset > 4.0)
                throw std::runtime_error(card.name.toStdString() +
                                         " does not sit just inside its button");
        for (const CardLayout &other : sheet.cards)
            if (&other != &card && cardRectInPicture(sheet, other.button).intersects(r))
                throw std::runtime_error(card.name.toStdString() + " overlaps " +
                                         other.name.toStdString());
    }
}

std::vector<std::uint8_t> encodeSheet(const CardSheet &sheet) {
    checkLayout(sheet);
    const GroundMask mask = groundMask(sheet);
    const std::vector<std::uint8_t> bytes = blackenGround(encodeJpeg(renderSheet(sheet)), mask);
    const int brightest = brightestGround(bytes, mask);
    if (brightest > kGroundLevel)
        throw std::runtime_error(
            sheet.fileName.toStdString() + ": ground between the cards decodes to " +
            std::to_string(brightest) + ", above " + std::to_string(kGroundLevel));
    return bytes;
}

int writeCards(const QString &outDir) {
    for (const CardSheet *sheet : {&monsterSheet(), &weaponSheet()}) {
        const QString path = QDir(outDir).filePath(sheet->fileName);
        writeBytes(path, encodeSheet(*sheet));
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

} // namespace artgen
