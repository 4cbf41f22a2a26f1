#pragma once

#include <QByteArray>
#include <QSize>
#include <vector>

#include <cstdio>
#include <jpeglib.h>

// The floor for one frame's decoding: libjpeg alone, on bytes already in
// memory, with one decompressor and one row buffer kept across calls. It picks
// the DCT scale the program picks (the smallest that covers the target) and
// writes the same pixel format, so only the decoder's own work remains.
class BareDecoder {
public:
    BareDecoder(QByteArray bytes, QSize target);
    ~BareDecoder();
    BareDecoder(const BareDecoder &) = delete;
    BareDecoder &operator=(const BareDecoder &) = delete;

    // Decodes every row once; a corrupt file ends the process (libjpeg's default).
    void decode();

    // The size the DCT scaling decodes to.
    QSize scaledSize() const { return m_scaled; }

private:
    void start();

    QByteArray m_bytes;
    QSize m_target;
    QSize m_scaled;
    jpeg_decompress_struct m_cinfo{};
    jpeg_error_mgr m_errors{};
    std::vector<unsigned char> m_rows;
};
