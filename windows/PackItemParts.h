#pragma once

#include <QString>

class PackFolder;
class QPushButton;
class QWidget;

// What the windows that change the pack's items share: the overview's face
// menu and the "Faces and Sounds" window. An item is named by its path in the
// pack ("dice/red_side_4.jpg", "wav/zombie1.wav").

bool isFaceItem(const QString &item);

// Asks for the file to make `item` from, in a file dialog captioned `caption`
// that offers pictures for a face and recordings for a sound, starting in the
// player's pictures or music. An empty string when the dialog was cancelled.
QString choosePackItemFile(QWidget *parent, const QString &item, const QString &caption);

// A button of an item's tile or row, with its name and description for
// assistive tools; Enter in the window does not press it.
QPushButton *itemButton(const QString &caption, const QString &accessibleName,
                        const QString &description, QWidget *parent);

// Where `item` of the pack stands against the sample pack's.
enum class ItemState { Missing, Own, Sample };
ItemState itemState(const QString &item, const PackFolder &pack);
QString itemStateText(ItemState state); // "Missing", "Your own", "Sample"
