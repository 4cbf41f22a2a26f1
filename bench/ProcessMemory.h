#pragma once

// The resident set size of this process right now, in KiB.
long residentKib();
