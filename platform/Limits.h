#pragma once

#include <QtGlobal>

// Every bound the program keeps on what comes from outside: the faces and
// sounds it reads, the pack files it opens, and the pictures and recordings a
// player brings in. Each is checked before anything is decoded, and a file past
// one is refused with its reason: nothing the player drops into a folder can
// make the program wait for seconds or take memory without end.

// Pictures: a face file, and a picture brought in to make one.
inline constexpr qint64 MaxPictureFileBytes = 128LL * 1024 * 1024; // larger files are not read
// A face this large would cost seconds a frame to decode.
inline constexpr qint64 MaxPicturePixels = 256LL * 1024 * 1024;
// The most memory libjpeg may take for one face (progressive files keep all
// their coefficients); past it decoding fails with the library's own error.
inline constexpr long MaxDecoderMemoryBytes = 256L * 1024 * 1024;
// The most 8 x 8 blocks the decoder may walk for one painting, summed over the
// scans of the picture; a 12-megapixel progressive photo walks about 2.5 million.
inline constexpr qint64 MaxDecodeBlocks = 16LL * 1024 * 1024;
// A picture brought in is decoded whole, once: at most this many pixels.
inline constexpr qint64 MaxImportedPicturePixels = 100'000'000;

// Sounds: a sound file of the pack, and a recording brought in to make one.
inline constexpr qint64 MaxSoundFileBytes = 64LL * 1024 * 1024; // larger files are not read
// More samples than this, over the channels in the file or once converted to
// the device's format, and a sound is refused (about three minutes of stereo at
// 44.1 kHz): SDL converts a whole sound at load, so a small file declaring one
// sample a second would otherwise take seconds and half a gigabyte.
inline constexpr qint64 MaxSoundSamples = 16LL * 1024 * 1024;
inline constexpr double MaxImportedSoundSeconds = 10.0; // longer recordings keep their start
inline constexpr int MinRecordingRateHz = 1000;         // slower recordings are refused
inline constexpr int MaxRecordingRateHz = 768000;       // and faster ones: 10 s of it is 30 MB
// Recordings with more channels are refused: mixing them to one sums the
// products of each pair (import/ChannelMix.h), work that grows with their
// square. The widest common layouts, 22.2 sound and fourth-order ambisonics,
// have 24 and 25.
inline constexpr int MaxRecordingChannels = 32;

// Pack files, counted in the bytes their entries actually unpack to. A face or
// a sound in a pack keeps the bounds above.
inline constexpr qint64 MaxPackManifestBytes = 1LL * 1024 * 1024;
inline constexpr qint64 MaxPackPreviewBytes = 4LL * 1024 * 1024;
inline constexpr int MaxPackPreviewSide = 2048;    // pixels; a pack's own preview is 288 x 192
inline constexpr int MaxPackPreviewDecodeMiB = 64; // what decoding a preview may take
inline constexpr qint64 MaxPackBytes = 256LL * 1024 * 1024; // every entry together
inline constexpr qint64 MaxPackFileBytes = MaxPackBytes + 16LL * 1024 * 1024; // the file itself
inline constexpr int MaxPackExpansion = 200; // unpacked bytes per packed byte
inline constexpr int MaxPackEntries = 1000;  // past this not even named one by one
