#pragma once

#include <QLocale>
#include <QString>

// A size as a person writes it: "512 bytes", "1.5 MiB", "128 MiB": Qt's own
// words for a size, with at most one decimal and none where it is whole.
inline QString sizeText(qint64 bytes) {
    return QLocale::c().formattedDataSize(bytes, 1).replace(QStringLiteral(".0 "),
                                                            QStringLiteral(" "));
}
