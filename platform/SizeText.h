#pragma once

#include <QString>
#include <QtGlobal>

// A size as a person writes it: "512 bytes", "4 KiB", "1.5 MiB", "128 MiB",
// "2 GiB", with at most one decimal, none where it is whole.
inline QString sizeText(qint64 bytes) {
    constexpr const char *Units[] = {"KiB", "MiB", "GiB"};
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    double value = double(bytes) / 1024;
    int unit = 0;
    for (; value >= 1024 && unit < 2; ++unit)
        value /= 1024;
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 1).remove(QStringLiteral(".0")),
                                       QLatin1String(Units[unit]));
}
