#pragma once

#include "SoundOutput.h"

#include <QString>
#include <QStringList>
#include <memory>

// The function the module that holds the SDL2_mixer output exports: it
// returns a new output that the caller owns; creating it opens the device.
inline constexpr char SoundModuleEntry[] = "kravix_dice_sound_output";

// The folders the program looks in for its sound module: the module folder
// beside the program's own (lib/games/kravix-dice next to games on Linux,
// lib/kravix-dice next to bin elsewhere), then the program's own folder. Never
// the working folder, which holds the user's files.
QStringList soundModuleFolders();

// Loads the sound module from the first of `folders` that holds it and makes
// its output. Returns null, with the reason in `error`, when no folder holds a
// module that loads. The module stays loaded for the life of the process.
std::unique_ptr<SoundOutput> loadSoundModule(const QStringList &folders, QString *error);
