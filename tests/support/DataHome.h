#pragma once

#include <QString>
#include <QtGlobal>

// The player's own pack lies in the folder an environment variable names:
// $XDG_DATA_HOME/kravix-dice on Linux, %APPDATA%\Kravix Dice on Windows.
#ifdef Q_OS_WIN
inline constexpr char DataHomeVariable[] = "APPDATA";
inline const QString OwnPackName = QStringLiteral("Kravix Dice");
#else
inline constexpr char DataHomeVariable[] = "XDG_DATA_HOME";
inline const QString OwnPackName = QStringLiteral("kravix-dice");
#endif

inline QString ownPackUnder(const QString &dataHome) {
    return dataHome + QLatin1Char('/') + OwnPackName;
}
