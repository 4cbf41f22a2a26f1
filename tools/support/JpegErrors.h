// libjpeg plumbing shared by the encoder and the art tool's ground cleaner: an error manager
// that jumps back instead of exiting, and an in-memory destination.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Installed as error_exit: keeps libjpeg's message and returns to the setjmp() point.
inline void onJpegError(j_common_ptr cinfo) {
    auto *err = reinterpret_cast<JpegErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

inline void installJpegErrors(jpeg_error_mgr *&slot, JpegErrorManager &manager) {
    slot = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = onJpegError;
    manager.message[0] = '\0';
}

struct MemoryOutput {
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
};

// The bytes a compression wrote into `output`, whose buffer it frees. Throws
// std::runtime_error with libjpeg's message when the compression failed.
inline std::vector<std::uint8_t> takeOutput(MemoryOutput &output, bool ok, const char *message) {
    std::vector<std::uint8_t> bytes;
    if (ok)
        bytes.assign(output.buffer, output.buffer + output.size);
    std::free(output.buffer);
    output = {};
    if (!ok)
        throw std::runtime_error(std::string("libjpeg: ") + message);
    return bytes;
}
