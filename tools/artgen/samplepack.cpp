/*
 * Builds the sample pack's file list from the colour, throw and sound tables, so an entry added to
 * a table reaches the pack without a second list to maintain. Faces and sounds are collected
 * separately, joined as relative paths and written one per line.
 */
#include "samplepack.h"
#include "FileOutput.h"
#include "commands.h"

#include "FacePath.h"
#include "SoundCue.h"
#include "ThrowTable.h"

#include <algorithm>

namespace artgen {

std::vector<PackFace> packFaces() {
    std::vector<PackFace> faces;
    for (DieColour colour : AllColours)
        for (int value = 1; value <= FacesPerDie; ++value)
            faces.push_back({colour, value, facePath(colour, value)});
    return faces;
}

std::vector<std::string_view> packSounds() {
    std::vector<std::string_view> names;
    auto add = [&](std::string_view name) {
        // Searching the vector keeps the order of first mention, which a sorted set would lose.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    auto addCue = [&](const SoundCue &cue) {
        for (int i = 0; i < cue.variantCount; ++i)
            add(cue.variants[std::size_t(i)]);
        if (cue.chained())
            add(cue.then);
    };
    for (const ThrowRow &row : Throws)
        addCue(row.sound);
    addCue(AboutCue);
    return names;
}

QStringList packFiles() {
    QStringList files;
    for (const PackFace &face : packFaces())
        files.append(face.path);
    for (std::string_view name : packSounds())
        files.append(soundPath(name));
    return files;
}

int writePackList(const QString &outFile) {
    // join puts newlines only between paths; the extra one ends the last line.
    writeBytes(outFile, (packFiles().join('\n') + '\n').toLatin1());
    return 0;
}

} // namespace artgen
