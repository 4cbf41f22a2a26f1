/*
 * Decodes one JPEG held in memory with libjpeg, as often as asked. Each decode() has start() read
 * the header anew and set scale and pixel format, then pulls rows until none remain. Decompressor
 * and row buffer outlive the call, so later runs reuse them.
 */
#include "BareDecoder.h"

#include "JpegPicture.h"

BareDecoder::BareDecoder(QByteArray bytes, QSize target)
    : m_bytes(std::move(bytes)), m_target(target) {
    m_cinfo.err = jpeg_std_error(&m_errors);
    jpeg_create_decompress(&m_cinfo);
}

BareDecoder::~BareDecoder() {
    jpeg_destroy_decompress(&m_cinfo);
}

void BareDecoder::start() {
    jpeg_mem_src(&m_cinfo, reinterpret_cast<const unsigned char *>(m_bytes.constData()),
                 static_cast<unsigned long>(m_bytes.size()));
    jpeg_read_header(&m_cinfo, TRUE);
    // Reading the header resets these output settings to defaults, so they are set after it, yet
    // before decompression starts.
    m_cinfo.out_color_space = JCS_EXT_BGRX;
    // The program's own choice.
    m_cinfo.scale_num = unsigned(
        decodingScale(QSize(int(m_cinfo.image_width), int(m_cinfo.image_height)), m_target));
    m_cinfo.scale_denom = 8;
    jpeg_start_decompress(&m_cinfo);
    m_scaled = QSize(int(m_cinfo.output_width), int(m_cinfo.output_height));
}

void BareDecoder::decode() {
    start();
    // As many rows per call as the decoder hands out at once.
    const std::size_t stride = std::size_t(m_cinfo.output_width) * 4;
    const int batch = m_cinfo.rec_outbuf_height;
    m_rows.resize(stride * std::size_t(batch));
    JSAMPROW rows[16];
    for (int i = 0; i < batch; ++i)
        rows[i] = m_rows.data() + stride * std::size_t(i);
    while (m_cinfo.output_scanline < m_cinfo.output_height)
        jpeg_read_scanlines(&m_cinfo, rows, JDIMENSION(batch));
    // Ends this image but keeps the decompressor ready for the next start().
    jpeg_finish_decompress(&m_cinfo);
}
