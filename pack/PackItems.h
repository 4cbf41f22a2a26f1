#pragma once

#include <QStringList>

// Every item of a pack, by its path inside the pack: the 24 faces
// ("dice/yellow_side_1.jpg" .. "dice/green_side_6.jpg") and the 42 sounds
// ("wav/zombie1.wav" .. "wav/keen.wav"), each once.
QStringList faceItems();
QStringList soundItems();
