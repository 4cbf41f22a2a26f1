// The two attacker card pictures. Each picture is shown stretched into a fixed rectangle of the
// attack area, and the program lays a transparent button over every card. Each card's name,
// button rectangle and dice come from the program's throw table, so each printed card sits just
// inside its button and shows the dice its button throws.
#pragma once

#include "cardart.h"
#include "dicepaint.h"
#include "jpegground.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace artgen {

struct CardLayout {
    QString name;
    QRect button; // attack-area coordinates
    std::vector<DieColour> dice;
    Art art;
};

struct CardSheet {
    QString fileName;
    QSize pictureSize;
    QRect shownRect; // where the picture is stretched to, in attack-area coordinates
    bool monsters;
    std::vector<CardLayout> cards;
};

const CardSheet &monsterSheet();
const CardSheet &weaponSheet();

// How far inside its button a card's edge lands on screen, in screen pixels.
inline constexpr double kCardInset = 2.5;

// The card rectangle in picture pixels for a button, inset by kCardInset screen pixels.
QRect cardRectInPicture(const CardSheet &sheet, const QRect &button);

// Ground pixels in the decoded pictures stay at or below this level in every channel, so each
// card can be found as a separate non-black region.
inline constexpr int kGroundLevel = 8;

QImage renderSheet(const CardSheet &sheet);

// A marker of a card's dice row: a square in its die's colour with the colour's initial on it.
struct DiceMarker {
    QRectF rect; // in picture pixels
    DieColour colour;
};

// Where renderSheet() draws the markers of `card`, in the order of its dice.
std::vector<DiceMarker> diceMarkers(const CardSheet &sheet, const CardLayout &card);

// Everything outside the cards.
GroundMask groundMask(const CardSheet &sheet);

// Throws std::runtime_error unless every card lands 1 to 4 screen pixels inside its button
// and no two cards touch.
void checkLayout(const CardSheet &sheet);

// The finished JPEG: layout checked, encoded, its ground cleaned and checked. Throws
// std::runtime_error.
std::vector<std::uint8_t> encodeSheet(const CardSheet &sheet);

} // namespace artgen
