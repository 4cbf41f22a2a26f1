// libjpeg plumbing shared by the encoder and the ground cleaner: an error manager that jumps
// back instead of exiting, and an in-memory destination.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace artgen {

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

} // namespace artgen
