// The entry point of the sound module (SoundModuleEntry names it): the program
// calls it once, after its window has been painted, and owns the output it
// returns.

#include "SdlSoundOutput.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundOutput *kravix_dice_sound_output() {
    return new SdlSoundOutput;
}
