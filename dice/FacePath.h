#pragma once

#include "DieSlots.h"

#include <QString>
#include <QStringList>

inline constexpr int FacesPerDie = 6;

// The face file of `colour` with number `face` (1..6), relative to the working
// directory: "dice/yellow_side_1.jpg".
QString facePath(DieColour colour, int face);

// All 24 face files: yellow, red, blue and green, each face 1 to 6.
QStringList allFacePaths();
