#include "AlsaMessages.h"

#ifdef KRAVIX_HAVE_ALSA
#include <alsa/asoundlib.h>

namespace {
void dropAlsaMessage(const char *, int, const char *, int, const char *, ...) {
}
} // namespace

void silenceAlsaMessages() {
    snd_lib_error_set_handler(dropAlsaMessage);
}
#else
void silenceAlsaMessages() {
} // no ALSA here: SDL uses the system's own audio
#endif
