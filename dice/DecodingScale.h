#pragma once

#include <QSize>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

// The DCT scale, in eighths, to decode the picture whose header `cinfo` has
// read at, for painting it at `target` device pixels: the smallest of 1/8,
// 1/4, 1/2 and 1 whose output still covers `target`, those being the scales
// libjpeg-turbo has vector code for (the others, 3/8 or 7/8, and the enlarging
// ones from 9/8 on run its plain C transforms, two to three times slower than
// decoding at full size). A picture smaller than `target` in either direction
// decodes at full size and is enlarged afterwards. Leaves `cinfo`'s output
// dimensions computed for another scale.
int decodingScale(jpeg_decompress_struct &cinfo, QSize target);
