#include "FacePath.h"

QString facePath(DieColour colour, int face) {
    const std::string_view name = colourName(colour);
    return QStringLiteral("dice/") + QLatin1String(name.data(), qsizetype(name.size())) +
           QStringLiteral("_side_") + QString::number(face) + QStringLiteral(".jpg");
}
