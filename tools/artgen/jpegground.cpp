/*
 * Edits the quantised DCT coefficients of an encoded JPEG so that masked ground pixels decode
 * close to black, without a second lossy pass over the picture. transcode reads the coefficients,
 * has classify set a goal for each sample of a block, and passes blocks that touch ground to
 * settleBlock, which changes the coefficients in place before they are written out. settleBlock
 * predicts samples with its own floating-point inverse DCT, while brightestGround measures the
 * result through libjpeg's real decoder. libjpeg errors jump back to a setjmp point in transcode
 * or decodeRgb, which clean up and report failure through their return value and a message.
 */
#include "jpegground.h"
#include "JpegErrors.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// Decoded ground luma may reach this level; chroma must stay this close to neutral. Together
// with the decoder's rounding that keeps every ground channel well below 8.
constexpr float kLumaCeiling = 2.0f;
// Neutral chroma is 128, so values from 127 to 129 cost nothing.
constexpr float kChromaSlack = 1.0f;
// A ground sample one level past its limit costs 1000, about as much as a card sample 32 levels
// off its target (32 squared is 1024), so the search gives up card accuracy first.
constexpr float kViolationWeight = 1000.0f;
// Bounds the time spent on a block whose limits cannot all be met; such a block keeps the best
// state reached.
constexpr int kMaxStepsPerBlock = 400;

enum class Sample : std::uint8_t {
    Free,   // card: keep close to what the encoder produced
    AtMost, // ground luma: only an upper bound matters, the decoder clamps below 0
    Within, // chroma next to ground: keep neutral
    Ignore, // padding beyond the picture's edge
};

// basis[k][p]: contribution of dequantised coefficient k (natural order) to sample p.
using Basis = std::array<std::array<float, 64>, 64>;

// Built once, on first use. Because the inverse DCT is linear, a sample is the sum of its
// coefficients times these factors. For k = 0 the factor is 0.5 / 4 = 0.125 at every sample, so
// the DC term shifts the whole block evenly.
const Basis &idctBasis() {
    static const Basis basis = [] {
        Basis b{};
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u)
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        const double cu = u == 0 ? std::sqrt(0.5) : 1.0;
                        const double cv = v == 0 ? std::sqrt(0.5) : 1.0;
                        b[v * 8 + u][y * 8 + x] =
                            float(cu * cv / 4 * std::cos((2 * x + 1) * u * std::numbers::pi / 16) *
                                  std::cos((2 * y + 1) * v * std::numbers::pi / 16));
                    }
        return b;
    }();
    return basis;
}

// The target matters only for Free samples; settleBlock fills it in on its own copy.
struct BlockGoal {
    std::array<Sample, 64> kind{};
    std::array<float, 64> target{};
};

// Limits are one-sided or have a dead band, and cost grows with the square of the excess. Ground
// luma of 5 is 3 over and costs 9000, while any value up to 2, even a negative one, is free.
// Chroma of 131 is 2 outside its band and costs 4000.
float sampleCost(Sample kind, float value, float target) {
    switch (kind) {
    case Sample::Free:
        return (value - target) * (value - target);
    case Sample::AtMost: {
        const float over = std::max(0.0f, value - kLumaCeiling);
        return kViolationWeight * over * over;
    }
    case Sample::Within: {
        const float off = std::max(0.0f, std::abs(value - 128.0f) - kChromaSlack);
        return kViolationWeight * off * off;
    }
    case Sample::Ignore:
        return 0;
    }
    return 0;
}

bool violated(const BlockGoal &goal, const std::array<float, 64> &value) {
    for (int p = 0; p < 64; ++p)
        if ((goal.kind[p] == Sample::AtMost || goal.kind[p] == Sample::Within) &&
            sampleCost(goal.kind[p], value[p], 0) > 0)
            return true;
    return false;
}

// Greedy descent over the quantised coefficients: each step moves the single coefficient by
// one quantisation step in the direction that lowers the cost most, until the ground samples
// are within bounds or no step helps.
void settleBlock(JCOEF *coef, const UINT16 *quant, BlockGoal goal) {
    const Basis &basis = idctBasis();
    std::array<float, 64> value{};
    for (int p = 0; p < 64; ++p) {
        // JPEG samples are shifted down by 128 before the transform, so the sum starts there. The
        // values stay unrounded and unclamped, which lets the search see how far below 0 a sample
        // lies.
        float s = 128;
        for (int k = 0; k < 64; ++k)
            s += float(coef[k]) * float(quant[k]) * basis[k][p];
        value[p] = s;
    }
    if (!violated(goal, value))
        return;
    // Targets are taken before the first change, so the cost measures total drift from the
    // encoder's result and not just the drift of the latest step.
    for (int p = 0; p < 64; ++p)
        if (goal.kind[p] == Sample::Free)
            goal.target[p] = value[p];

    for (int step = 0; step < kMaxStepsPerBlock && violated(goal, value); ++step) {
        // A negative gain is a drop in cost. Starting slightly below zero rejects steps that
        // differ only by rounding noise and could otherwise be made and undone in turn.
        float bestGain = -1e-4f;
        int bestK = -1, bestDir = 0;
        for (int k = 0; k < 64; ++k) {
            for (int dir : {-1, 1}) {
                if (std::abs(coef[k] + dir) > 2047)
                    continue;
                // One step changes a sample by the quantiser times its basis factor: for a DC
                // quantiser of 16 that is 16 * 0.125 = 2 levels across the block.
                const float delta = float(dir) * float(quant[k]);
                float gain = 0;
                for (int p = 0; p < 64; ++p) {
                    if (goal.kind[p] == Sample::Ignore)
                        continue;
                    gain +=
                        sampleCost(goal.kind[p], value[p] + delta * basis[k][p], goal.target[p]) -
                        sampleCost(goal.kind[p], value[p], goal.target[p]);
                }
                if (gain < bestGain) {
                    bestGain = gain;
                    bestK = k;
                    bestDir = dir;
                }
            }
        }
        if (bestK < 0)
            break;
        coef[bestK] = JCOEF(coef[bestK] + bestDir);
        const float delta = float(bestDir) * float(quant[bestK]);
        // Adding the step's effect keeps value in line with coef without repeating the full
        // transform.
        for (int p = 0; p < 64; ++p)
            value[p] += delta * basis[bestK][p];
    }
}

// What each sample of a component must satisfy. Luma samples map one to one onto pixels.
// A 2 x 2 subsampled chroma sample reaches, through the decoder's smooth upsampling, the pixels
// of its own footprint and one pixel beyond; it is held neutral when any of those is ground.
Sample classify(const GroundMask &mask, int component, int h, int v, int cx, int cy, int compWidth,
                int compHeight) {
    if (cx >= compWidth || cy >= compHeight)
        return Sample::Ignore;
    if (component == 0 && h == 1 && v == 1)
        return mask.isGround(cx, cy) ? Sample::AtMost : Sample::Free;
    // For h = 2 and cx = 3 this covers x from 5 to 8: its own pixels 6 and 7 and one on either
    // side. Positions outside the picture count as not ground.
    for (int y = cy * v - 1; y <= cy * v + v; ++y)
        for (int x = cx * h - 1; x <= cx * h + h; ++x)
            if (mask.isGround(x, y))
                return component == 0 ? Sample::AtMost : Sample::Within;
    return Sample::Free;
}

bool transcode(const std::vector<std::uint8_t> &jpeg, const GroundMask &mask, MemoryOutput &output,
               char *message) {
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    JpegErrorManager err;
    installJpegErrors(in.err, err);
    out.err = in.err;
    // Both structs share one error manager, so an error in either lands here. They are zeroed
    // beforehand, which lets the destroy calls cope with one that has not been created yet.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        return false;
    }
    jpeg_create_decompress(&in);
    jpeg_create_compress(&out);
    jpeg_mem_src(&in, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&in, TRUE);
    // Component 0 is treated as luma and mask positions as pixels, so another colour space or size
    // is turned away before any coefficient changes.
    if (in.jpeg_color_space != JCS_YCbCr || in.num_components != 3 ||
        int(in.image_width) != mask.width || int(in.image_height) != mask.height) {
        std::snprintf(message, JMSG_LENGTH_MAX, "ground cleaning needs a YCbCr picture");
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        return false;
    }
    // Stops at the quantised coefficients and never goes through pixels, so blocks that are not
    // edited keep their exact values.
    jvirt_barray_ptr *coefficients = jpeg_read_coefficients(&in);

    const int maxH = in.max_h_samp_factor, maxV = in.max_v_samp_factor;
    for (int c = 0; c < in.num_components; ++c) {
        const jpeg_component_info &comp = in.comp_info[c];
        // With 4:2:0 sampling both factors are 1 for luma and 2 for chroma. The component size
        // rounds up, so a width of 101 has 51 chroma samples and the rest of the last block is
        // padding.
        const int h = maxH / comp.h_samp_factor, v = maxV / comp.v_samp_factor;
        const int compWidth = (mask.width + h - 1) / h, compHeight = (mask.height + v - 1) / v;
        const UINT16 *quant = in.quant_tbl_ptrs[comp.quant_tbl_no]->quantval;
        for (JDIMENSION row = 0; row < comp.height_in_blocks; ++row) {
            // The last argument asks for write access, so that edits made through the returned
            // rows are kept in the coefficient array.
            JBLOCKARRAY blocks = (*in.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&in),
                                                               coefficients[c], row, 1, TRUE);
            for (JDIMENSION col = 0; col < comp.width_in_blocks; ++col) {
                BlockGoal goal;
                bool constrained = false;
                for (int p = 0; p < 64; ++p) {
                    const int cx = int(col) * 8 + p % 8, cy = int(row) * 8 + p / 8;
                    goal.kind[p] = classify(mask, c, h, v, cx, cy, compWidth, compHeight);
                    constrained |= goal.kind[p] == Sample::AtMost || goal.kind[p] == Sample::Within;
                }
                // Blocks without a ground limit are skipped, which leaves pure card areas
                // untouched.
                if (constrained)
                    settleBlock(blocks[0][col], quant, goal);
            }
        }
    }

    jpeg_mem_dest(&out, &output.buffer, &output.size);
    jpeg_copy_critical_parameters(&in, &out);
    // Fits the Huffman tables to the edited coefficients; this affects the file size, not the
    // picture.
    out.optimize_coding = TRUE;
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    // The coefficient arrays belong to the decompressor and are read until jpeg_finish_compress
    // returns, so it must be released after that.
    jpeg_finish_decompress(&in);
    jpeg_destroy_compress(&out);
    jpeg_destroy_decompress(&in);
    return true;
}

// Decodes to RGB rows; returns false with message on errors.
bool decodeRgb(const std::vector<std::uint8_t> &jpeg, std::vector<JSAMPLE> &rgb, int &width,
               int &height, char *message) {
    jpeg_decompress_struct in{};
    JpegErrorManager err;
    installJpegErrors(in.err, err);
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&in);
        return false;
    }
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&in, TRUE);
    in.out_color_space = JCS_RGB;
    jpeg_start_decompress(&in);
    width = int(in.output_width);
    height = int(in.output_height);
    rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    while (in.output_scanline < in.output_height) {
        JSAMPROW row = rgb.data() + std::size_t(in.output_scanline) * std::size_t(width) * 3;
        jpeg_read_scanlines(&in, &row, 1);
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    return true;
}

} // namespace

std::vector<std::uint8_t> blackenGround(const std::vector<std::uint8_t> &jpeg,
                                        const GroundMask &mask) {
    MemoryOutput output;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = transcode(jpeg, mask, output, message);
    return takeOutput(output, ok, message);
}

// Because it decodes fully, the result includes the real upsampling, colour conversion and
// rounding that the search only approximates. A mask without ground gives 0.
int brightestGround(const std::vector<std::uint8_t> &jpeg, const GroundMask &mask) {
    std::vector<JSAMPLE> rgb;
    int width = 0, height = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeRgb(jpeg, rgb, width, height, message))
        throw std::runtime_error(std::string("libjpeg: ") + message);
    if (width != mask.width || height != mask.height)
        throw std::runtime_error("decoded picture does not match the ground mask");
    int brightest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask.isGround(x, y))
                for (int c = 0; c < 3; ++c)
                    brightest = std::max(brightest, int(rgb[(std::size_t(y) * width + x) * 3 + c]));
    return brightest;
}

} // namespace artgen
