#pragma once

class QWidget;

// What assistive tools get beyond Qt's own descriptions of its widgets: the
// status bar is named by its text, and a die is a button a screen reader can
// press. Install before the window's first control is made: Qt keeps the first
// description it makes of a control.
void installAccessibility();

// Names and describes the main window's dice, small buttons and cards.
void describeControls(QWidget *form);
