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

// Registers, for Google Benchmark, the frame figures that are times rather than
// ratios (the ratios are timed in pairs: FrameRatios.h):
//   frame_sample - one animation frame of `die` without its wait: load the
//       face file anew (read, header), then paint at once, nothing decoded
//       before; the sample frames cycle through faces 1 to 6 as the roll does;
//   frame_1mp_repeat, frame_12mp_repeat - the same for a photo-like face that a
//       frame before it decoded.
void registerFrameBenchmarks(StretchImage *die, const FramePictures &pictures);
