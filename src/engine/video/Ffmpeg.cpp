/*
 * Opens the three FFmpeg libraries by the major versions of the headers compiled against, and
 * fills one table of function pointers on the first `Get`. If that throws, the next `Get` tries
 * again.
 */
#include "engine/video/Ffmpeg.h"

#include "engine/core/Errors.h"

#include <dlfcn.h>

#include <vector>

namespace Engine {

namespace {

Ffmpeg LoadFfmpeg() {
    // The handles are left open on purpose of the result: the pointers in the returned table lead
    // into these libraries.
    std::vector<void*> libraries;
    for (const char* file : {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                             "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                             "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)})
        if (!libraries.emplace_back(dlopen(file, RTLD_LAZY))) throw Error(dlerror());

    // A library's handle also finds what that library depends on.
    const auto find = [&](const char* name) {
        for (void* library : libraries)
            if (void* function = dlsym(library, name)) return function;
        throw Error(std::string("FFmpeg has no ") + name);
    };
    Ffmpeg ffmpeg;
#define FFMPEG_LOAD(name) ffmpeg.name = reinterpret_cast<decltype(ffmpeg.name)>(find(#name));
    FFMPEG_FUNCTIONS(FFMPEG_LOAD)
#undef FFMPEG_LOAD
    ffmpeg.av_log_set_level(AV_LOG_QUIET);
    return ffmpeg;
}

}

const Ffmpeg& Ffmpeg::Get() {
    static const Ffmpeg ffmpeg = LoadFfmpeg();
    return ffmpeg;
}

}
