/*
 * Derives the item paths of a pack from the face list and the sound cues; a sound that several
 * cues share is listed where first met.
 */
#include "PackItems.h"

#include "FacePath.h"
#include "ThrowTable.h"

QStringList faceItems() {
    return allFacePaths();
}

QStringList soundItems() {
    QStringList items;
    const auto addCue = [&items](const SoundCue &cue) {
        for (std::string_view name : cueSounds(cue))
            if (!items.contains(soundPath(name)))
                items.append(soundPath(name));
    };
    for (const ThrowRow &row : Throws)
        addCue(row.sound);
    addCue(AboutCue);
    return items;
}
