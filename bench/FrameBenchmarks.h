#pragma once

#include <QString>

class StretchImage;

// Frames sampled per figure: each repetition times one frame, and the figure
// is their median.
inline constexpr int FrameSamples = 41;

// The faces the frame figures load.
struct FramePictures {
    QString photo1mp;  // a 1-megapixel photo-like face
    QString photo12mp; // a 12-megapixel photo-like face
};

// Registers, for Google Benchmark (throws std::runtime_error when a photo
// cannot be read):
//   frame_sample, frame_1mp, frame_12mp - one animation frame of `die` without
//       its wait: load the face file anew (read, header), then paint at once;
//       the sample frames cycle through faces 1 to 6 as the roll does;
//   decoder_1mp, decoder_12mp - the bare libjpeg decoding of the same file at
//       the same DCT scale into a reused buffer;
//   qt_fullsize_12mp - Qt's loader at full size, then a smooth scale to the die.
void registerFrameBenchmarks(StretchImage *die, const FramePictures &pictures);
