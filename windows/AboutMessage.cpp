/*
 * Keeps the About text in one place and derives the display form from the raw one, so a change of
 * wording reaches both.
 */
#include "AboutMessage.h"

#include <QStringList>

QString aboutMessage() {
    // Built on the first call and kept; an empty QString makes a blank line.
    static const QStringList lines{
        QStringLiteral("Kravix: The Boardgame && Expansion - Dice Simulator, v1.3"),
        QStringLiteral("build date: 2007/12/18"),
        QString(),
        QStringLiteral("Copyright (c) 2026 The Kravix Dice Simulator Project"),
        QStringLiteral("https://kravix-dice.example.org"),
        QString(),
        QStringLiteral("The title of the game and the board game itself belong to"),
        QStringLiteral("their respective owners. This program, its card pictures,"),
        QStringLiteral("dice faces, sounds and all other custom material are made"),
        QStringLiteral("for entertainment only. No infringement of any copyright or"),
        QStringLiteral("trademark is intended."),
        QString(),
        QStringLiteral("A version of this dice simulator excluding the expansion"),
        QStringLiteral("weapons and monsters is also available"),
    };
    // Joining puts separators only between lines: 14 lines, 13 carriage returns, none at the end.
    return lines.join(QLatin1Char('\r'));
}

QString aboutDisplayText() {
    QString text = aboutMessage();
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Replaced text is not scanned again, so "&&&&" would become "&&".
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}
