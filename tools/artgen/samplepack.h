// The files of the sample pack, named as the program reads them: a face for every colour of the
// slot table and every value, and every sound the throw table and the About button play.
#pragma once

#include "DieSlots.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace artgen {

struct PackFace {
    DieColour colour;
    int value;    // 1..6
    QString path; // relative to the pack folder: "dice/yellow_side_1.jpg"
};

std::vector<PackFace> packFaces();

// Each sound once, in the order the tables first name it.
std::vector<std::string_view> packSounds();

// Every file, faces then sounds, relative to the pack folder.
QStringList packFiles();

} // namespace artgen
