#pragma once

class Game;
class QWidget;

inline constexpr int HintShowMs = 2500; // a hint goes after this

// What assistive tools get beyond Qt's own descriptions of its widgets: the
// status bar is named by its text, and a die is a button a screen reader can
// press. Install before the window's first control is made: Qt keeps the first
// description it makes of a control.
void installAccessibility();

// Names and describes the main window's dice, small buttons and cards, and
// gives the dice and cards their hints: a card's hint and description name its
// dice and its keys. A die's name says what `game` says it shows.
void describeControls(QWidget *form, Game &game);

// Tells assistive tools that a die's name changed: its face, or whether it is hidden.
void dieChanged(QWidget *die);
