#include "SdlSoundOutput.h"

// The sound module's entry point, which the program resolves by this name and
// calls once; the caller owns the output.
extern "C" Q_DECL_EXPORT SoundOutput *kravix_dice_sound_output() {
    return new SdlSoundOutput;
}
