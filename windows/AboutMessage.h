#pragma once

#include <QString>

// The About message: 14 lines separated by a carriage return alone, with "&&"
// standing for one "&".
QString aboutMessage();

// The message as the box shows it: one line on screen per line, "&&" as "&".
QString aboutDisplayText();
