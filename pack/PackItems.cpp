#include "PackItems.h"

#include "FacePath.h"
#include "ThrowTable.h"

QStringList faceItems() {
    return allFacePaths();
}

QStringList soundItems() {
    QStringList items;
    const auto add = [&items](std::string_view name) {
        if (!name.empty() && !items.contains(soundPath(name)))
            items.append(soundPath(name));
    };
    const auto addCue = [&add](const SoundCue &cue) {
        for (int i = 0; i < cue.variantCount; ++i)
            add(cue.variants[std::size_t(i)]);
        add(cue.then);
    };
    for (const ThrowRow &row : Throws)
        addCue(row.sound);
    addCue(AboutCue);
    return items;
}
