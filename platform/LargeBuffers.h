#pragma once

// Keeps the memory of large freed buffers in the process for the next ones,
// instead of handing it back to the system at each free. Every frame of a roll
// reads a face file whole; for a photo of a few megabytes, fresh pages from the
// system (mapped, faulted in page by page, unmapped) cost more than reading the
// file. Buffers up to 32 MiB come from the heap, and the heap gives back free
// memory at its top only past 64 MiB. Call once, early in main().
void reuseLargeBuffers();
