#pragma once

#include "CurrentPack.h"

#include <QString>

class QPushButton;
class QWidget;

// What the windows that change the pack's items share: the overview's face
// menu, the "Faces and Sounds" window and the pack preview. An item is named by
// its path in the pack ("dice/red_side_4.jpg", "wav/zombie1.wav").

// Asks for the file to make `item` from, in a file dialog captioned `caption`
// that offers pictures for a face and recordings for a sound, starting in the
// player's pictures or music. An empty string when the dialog was cancelled.
QString choosePackItemFile(QWidget *parent, const QString &item, const QString &caption);

// A button of an item's tile or row, with its name and description for
// assistive tools; Enter in the window does not press it.
QPushButton *itemButton(const QString &caption, const QString &accessibleName,
                        const QString &description, QWidget *parent);

// "Missing", "Your own", "Sample".
QString itemStateText(CurrentPack::ItemState state);

// Tells the player once, in a plain message box, that the pack now played is
// their own in `folder`: what an edit or an install returns when it moved there.
void tellWhenPackMoved(const QString &folder);
QString packMovedMessage(const QString &folder);
