#pragma once

// When SDL tries an ALSA device that is not there, ALSA writes its own lines
// ("ALSA lib pcm.c:...: Unknown PCM default") to standard error, eight of them
// before the program's one "no sound" line, which already gives SDL's reason.
// Sends them nowhere, for the rest of the process; call before SDL opens audio.
void silenceAlsaMessages();
