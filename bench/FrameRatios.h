#pragma once

#include "FrameBenchmarks.h"

class StretchImage;

// Times a first frame of `die` (the face file read anew, nothing decoded before,
// then painted at once) in pairs with its yardsticks, one right after the other,
// and prints the ratios as the median of the pairs' ratios with their
// interquartile range:
//   frame_vs_decoder_1mp, frame_vs_decoder_12mp - against libjpeg alone decoding
//       the same file at the same DCT scale into a reused buffer (BareDecoder);
//   frame_vs_fullsize_12mp - against Qt's loader at full size, then a smooth
//       scale to the die;
// and, for information, the frame's own median time (frame_ms_1mp, frame_ms_12mp).
// Throws std::runtime_error when a photo cannot be read or painted.
void printFrameRatios(StretchImage *die, const FramePictures &pictures);
