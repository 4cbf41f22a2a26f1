/*
 * Asks libjpeg for the output size at rising scales and stops at the first that covers the target
 * in both directions.
 */
#include "DecodingScale.h"

namespace {

bool covers(jpeg_decompress_struct &cinfo, int eighths, QSize target) {
    cinfo.scale_num = unsigned(eighths);
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);
    return int(cinfo.output_width) >= target.width() && int(cinfo.output_height) >= target.height();
}

} // namespace

int decodingScale(jpeg_decompress_struct &cinfo, QSize target) {
    // A 700 x 700 picture for 96 x 96 gives 88 at 1/8, too small, then 175 at 2/8, so 2 is
    // returned.
    for (int eighths : {1, 2, 4})
        if (covers(cinfo, eighths, target))
            return eighths;
    return 8;
}
