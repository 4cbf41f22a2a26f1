/*
 * Builds one tile for each colour and face of the dice and fills it from the pack. The constructor
 * makes the tiles and files their labels in m_tiles under the item's path; showFace() later looks
 * them up by that path. Presses and drops leave as signals carrying the item, so the grid itself
 * changes nothing in the pack. A tile stays blank until showFace() is called for its item.
 */
#include "FaceGrid.h"

#include "DropRow.h"
#include "FacePath.h"
#include "ItemControls.h"
#include "JpegPicture.h"
#include "Latin1.h"
#include "PlatformError.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString capitalised(QString text) {
    // Without this test an empty text would be indexed at 0, out of its range.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

FaceGrid::FaceGrid(QWidget *parent) : QWidget(parent) {
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int face = 1; face <= FacesPerDie; ++face)
        grid->addWidget(new QLabel(QString::number(face), this), 0, face, Qt::AlignHCenter);
    // Row 0 holds the face numbers and column 0 the colour names, so the tiles start at row 1 and
    // a face's number is also its column.
    int row = 1;
    for (DieColour colour : AllColours) {
        const QString colourText = latin1(colourName(colour));
        grid->addWidget(new QLabel(capitalised(colourText), this), row, 0, Qt::AlignVCenter);
        for (int face = 1; face <= FacesPerDie; ++face) {
            const QString item = facePath(colour, face);
            const QString name = colourText + QStringLiteral(" face ") + QString::number(face);

            auto *tile = new DropRow(this);
            tile->setObjectName(item);
            auto *picture = new QLabel(tile);
            picture->setObjectName(QStringLiteral("picture"));
            // The fixed square keeps the tile's shape whether it shows a picture or the wrapped
            // error text.
            picture->setFixedSize(FaceSize, FaceSize);
            picture->setAlignment(Qt::AlignCenter);
            picture->setWordWrap(true);
            picture->setAccessibleName(capitalised(name));
            auto *state = new QLabel(tile);
            state->setObjectName(QStringLiteral("state"));
            state->setAlignment(Qt::AlignHCenter);
            auto *replace =
                itemButton(QStringLiteral("Replace…"), QStringLiteral("Replace ") + name,
                           QStringLiteral("Makes this face from a picture you choose"), tile);
            auto *restore = itemButton(QStringLiteral("Restore"), QStringLiteral("Restore ") + name,
                                       QStringLiteral("Puts the sample face back"), tile);
            auto *layout = new QVBoxLayout(tile);
            layout->setContentsMargins(4, 4, 4, 4);
            layout->setSpacing(2);
            layout->addWidget(picture, 0, Qt::AlignHCenter);
            layout->addWidget(state);
            layout->addWidget(replace);
            layout->addWidget(restore);
            grid->addWidget(tile, row, face);

            // The handlers capture `item` by value: it is a local of this loop and is gone when a
            // button is pressed.
            connect(replace, &QPushButton::clicked, this,
                    [this, item] { emit replaceRequested(item); });
            connect(restore, &QPushButton::clicked, this,
                    [this, item] { emit restoreRequested(item); });
            connect(tile, &DropRow::fileDropped, this,
                    [this, item](const QString &path) { emit fileDropped(item, path); });
            m_tiles.insert(item, {name, picture, state});
        }
        ++row;
    }
}

void FaceGrid::showFace(const QString &item, const CurrentPack &pack) {
    // `item` must be a path the constructor inserted: for another one, operator[] would add a tile
    // whose label pointers are null.
    const Tile &tile = m_tiles[item];
    // Read with the program's own loader, as a die reads it: a face this window
    // shows is one the dice can show.
    try {
        const qreal ratio = devicePixelRatioF();
        // Decoded in device pixels and rounded up: at a ratio of 1.25 the side is 120, at 1.1 it
        // is 106 (from 105.6). Setting the ratio on the pixmap then brings it back to about 96 on
        // the window.
        const int side = int(std::ceil(FaceSize * ratio));
        QPixmap pixmap = QPixmap::fromImage(
            JpegPicture::loadFile(pack.playingPath(item)).decode(QSize(side, side)));
        pixmap.setDevicePixelRatio(ratio);
        tile.picture->setPixmap(pixmap);
        // An empty tooltip also marks success: the accessible description below takes the tooltip
        // as its text when there is one, so an error left from an earlier call must be cleared
        // here.
        tile.picture->setToolTip({});
    } catch (const PlatformError &error) {
        tile.picture->setText(QStringLiteral("Cannot be shown"));
        tile.picture->setToolTip(error.message());
    }
    const CurrentPack::ItemState state = pack.itemState(item);
    const bool own = state == CurrentPack::ItemState::Own;
    tile.state->setText(itemStateText(state));
    tile.picture->setAccessibleDescription(
        tile.picture->toolTip().isEmpty()
            ? (own ? QStringLiteral("Your own face") : QStringLiteral("The sample face"))
            : tile.picture->toolTip());
}
