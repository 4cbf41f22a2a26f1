/*
 * Builds face file names; the full list goes colour by colour, so red's face 2 stands at index 6 +
 * 1 = 7.
 */
#include "FacePath.h"

#include "Latin1.h"

QString facePath(DieColour colour, int face) {
    return QStringLiteral("dice/") + latin1(colourName(colour)) + QStringLiteral("_side_") +
           QString::number(face) + QStringLiteral(".jpg");
}

QStringList allFacePaths() {
    QStringList paths;
    for (DieColour colour : AllColours)
        for (int face = 1; face <= FacesPerDie; ++face)
            paths.append(facePath(colour, face));
    return paths;
}
