#pragma once

#include <QByteArray>

// The program's own short alert, a complete WAV file in memory: played in
// place of a sound file that cannot be played.
QByteArray alertSoundWav();
