#pragma once

// Lets the message loop handle every pending message at once, from inside a
// handler: queued clicks and keys run here, nested in the caller, and paintings
// that fail are shown in the error box before this returns.
void pumpMessages();
