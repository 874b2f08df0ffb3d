#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// clang-format off
#define FFMPEG_FUNCTIONS(F) \
    F(av_dict_free) \
    F(av_dict_get) \
    F(av_dict_set) \
    F(av_frame_alloc) \
    F(av_frame_free) \
    F(av_freep) \
    F(av_log_set_level) \
    F(av_malloc) \
    F(av_packet_alloc) \
    F(av_packet_free) \
    F(av_packet_unref) \
    F(av_read_frame) \
    F(av_seek_frame) \
    F(av_strerror) \
    F(avcodec_alloc_context3) \
    F(avcodec_find_decoder) \
    F(avcodec_flush_buffers) \
    F(avcodec_free_context) \
    F(avcodec_open2) \
    F(avcodec_parameters_to_context) \
    F(avcodec_receive_frame) \
    F(avcodec_send_packet) \
    F(avformat_alloc_context) \
    F(avformat_close_input) \
    F(avformat_find_stream_info) \
    F(avformat_open_input) \
    F(avio_alloc_context) \
    F(avio_context_free) \
    F(swr_alloc_set_opts2) \
    F(swr_convert) \
    F(swr_free) \
    F(swr_get_out_samples) \
    F(swr_init) \
    F(sws_freeContext) \
    F(sws_getCachedContext) \
    F(sws_scale)
// clang-format on

namespace Engine {

/// The functions that we use of FFmpeg. Linking it would cost every launch time and memory, so it is loaded when the
/// first video needs it.
struct Ffmpeg {
    /// Throws `Error` when the libraries are not installed.
    static const Ffmpeg& Get();

#define FFMPEG_DECLARE(name) decltype(&::name) name = nullptr; // NOLINT(bugprone-macro-parentheses)
    FFMPEG_FUNCTIONS(FFMPEG_DECLARE)
#undef FFMPEG_DECLARE
};

}
