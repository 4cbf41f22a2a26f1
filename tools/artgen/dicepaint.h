// Die faces in the four colours of the game, shared by the sample faces, the card dice rows,
// the program icon and the decoder test pictures.
#pragma once

#include "DieSlots.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <array>

class QPainter;

namespace artgen {

// The colours and their names are the program's (dice/DieSlots.h); what they look like is ours.
QColor dieBodyColour(DieColour colour);
// White pips on the dark dice, black ones on yellow.
QColor diePipColour(DieColour colour);

// The shape of a die's pips. Colour-blind players and greyscale screens tell the dice apart by
// it: each colour has a shape of its own (PipStyle::ByColour).
enum class PipShape { Round, Square, Ring, Triangle };
enum class PipStyle { Round, ByColour };
PipShape pipShape(DieColour colour, PipStyle style);

// The colour's initial, printed on the card dice rows: "Y", "R", "B", "G".
char colourLetter(DieColour colour);

// Paints a rounded die face with a soft shade and value pips (1..6; 0 paints a blank face)
// filling rect. pipScale enlarges the pips for tiny renderings. The painter's state is left
// unchanged.
void paintDieFace(QPainter &painter, const QRectF &rect, DieColour colour, int value,
                  double pipScale = 1.0, PipStyle style = PipStyle::Round);

// Pip centres of a face value on the unit square.
std::array<QPointF, 6> pipLayout(int value, int &count);

// A size x size face on a black ground, as the dice are shown on the table, its pips shaped by
// its colour.
QImage dieFaceImage(int size, DieColour colour, int value);

} // namespace artgen
