/*
 * Decodes a video from a string in memory. `Reader` does the work: `Open` gives FFmpeg callbacks
 * that read `m_Bytes`, then sets up a decoder for the first picture track and for the sound
 * tracks. After that, `ReadMore` takes one packet at a time and `Decode` turns it into RGBA
 * pictures of a fixed size and 48000 Hz stereo sound. `Seek` jumps to an earlier point and lets
 * `Decode` discard what comes before the wanted time. The rest loads the libraries early on a
 * thread that the engine waits for when it stops.
 */
#include "engine/video/VideoFile.h"

#include "engine/core/Errors.h"
#include "engine/core/StartHooks.h"
#include "engine/video/Ffmpeg.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace Engine {

class VideoFile::Reader {
public:
    VideoFacts Facts;

    explicit Reader(std::string bytes) : m_Bytes(std::move(bytes)) {}
    // FFmpeg holds `this` for its callbacks, and the destructor frees raw pointers, so a copy
    // would break both.
    Reader(const Reader&) = delete;

    ~Reader() {
        for (auto& [index, track] : m_Tracks) {
            m_Av.avcodec_free_context(&track.Codec);
            m_Av.swr_free(&track.Resampler);
        }
        m_Av.sws_freeContext(m_Scaler);
        m_Av.av_frame_free(&m_Frame);
        m_Av.av_packet_free(&m_Packet);
        m_Av.avformat_close_input(&m_Format);
        // Closing the format leaves an input supplied by the caller alone, so it is freed here.
        // The buffer is taken from `m_Input` because FFmpeg may have replaced the one that `Open`
        // allocated.
        if (m_Input) m_Av.av_freep(&m_Input->buffer);
        m_Av.avio_context_free(&m_Input);
    }

    void Open() {
        constexpr int BUFFER_SIZE = 1 << 15;
        auto* buffer = static_cast<unsigned char*>(m_Av.av_malloc(BUFFER_SIZE));
        m_Input = m_Av.avio_alloc_context(buffer, BUFFER_SIZE, 0, this, &ReadBytes, nullptr, &SeekBytes);
        m_Format = m_Av.avformat_alloc_context();
        // With `pb` set before opening, FFmpeg reads through the callbacks, so the name passed
        // below can be empty.
        m_Format->pb = m_Input;

        // Playlist formats and protocols would let a file name other files or hosts.
        AVDictionary* options = nullptr;
        m_Av.av_dict_set(&options, "format_whitelist", "mov,matroska,ogg", 0);
        m_Av.av_dict_set(&options, "protocol_whitelist", "none", 0);
        const int opened = m_Av.avformat_open_input(&m_Format, "", nullptr, &options);
        m_Av.av_dict_free(&options);
        Check(opened);
        Check(m_Av.avformat_find_stream_info(m_Format, nullptr));

        for (unsigned i = 0; i < m_Format->nb_streams; ++i)
            OpenTrack(*m_Format->streams[i]);
        if (Facts.Width <= 0 || Facts.Height <= 0) throw Error("The file holds no pictures");
        // The duration counts microseconds, so 2500000 gives 2.5 seconds. An unknown duration is a
        // large negative number and becomes 0.
        Facts.Length = std::max(0.0, static_cast<double>(m_Format->duration) / AV_TIME_BASE);
    }

    // Handles one packet, which may add nothing to the output, so callers go on until it returns
    // false.
    bool ReadMore(VideoOutput& output) {
        m_Av.av_packet_unref(m_Packet);
        const int read = m_Av.av_read_frame(m_Format, m_Packet);
        if (read == AVERROR_EOF) {
            // Decoders hold frames back to put them in order, and an absent packet makes them give
            // up the rest.
            for (auto& [index, track] : m_Tracks)
                Decode(track, nullptr, output);
            // After a seek, finding no picture up to the end is not treated as damage.
            if (m_Start == 0 && m_PictureCount == 0) throw Error("The file holds no pictures");
            return false;
        }
        Check(read);
        if (const auto track = m_Tracks.find(m_Packet->stream_index); track != m_Tracks.end())
            Decode(track->second, m_Packet, output);
        return true;
    }

    void Seek(double time) {
        // Stream -1 means that the time is in microseconds: 2.5 seconds becomes 2500000. The flag
        // picks a point at or before that time, since decoding must begin at a key frame, and
        // `m_Start` then makes `Decode` drop the frames in between.
        Check(m_Av.av_seek_frame(m_Format, -1, static_cast<std::int64_t>(time * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD));
        // Flushing forgets frames from the old position and lets a decoder that was drained at the
        // end accept packets again.
        for (auto& [index, track] : m_Tracks)
            m_Av.avcodec_flush_buffers(track.Codec);
        m_Start = time;
    }

private:
    static constexpr int LARGEST_SIDE = 4096;
    static constexpr int PICTURES = -1;

    struct Track {
        /// Among the sound tracks, or `PICTURES`.
        int Number = PICTURES;
        double SecondsPerTick = 0;
        AVCodecContext* Codec = nullptr;
        SwrContext* Resampler = nullptr;
    };

    static int ReadBytes(void* self, std::uint8_t* into, int wanted) {
        Reader& reader = *static_cast<Reader*>(self);
        // `copy` shortens the last read and gives 0 at the end. It would throw for a position
        // beyond the string, which `SeekBytes` rules out.
        const size_t count = reader.m_Bytes.copy(reinterpret_cast<char*>(into), wanted, reader.m_Position);
        reader.m_Position += count;
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    }

    static std::int64_t SeekBytes(void* self, std::int64_t offset, int whence) {
        Reader& reader = *static_cast<Reader*>(self);
        // This flag asks for the size and must not move the position.
        if (whence & AVSEEK_SIZE) return std::ssize(reader.m_Bytes);
        // An offset equal to the size is allowed, and the next read then reports the end.
        if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0 || offset > std::ssize(reader.m_Bytes))
            return AVERROR(EINVAL);
        reader.m_Position = offset;
        return offset;
    }

    // Results from 0 up pass, as some calls return a count, such as the one in `ConvertSound`.
    void Check(int result) const {
        if (result >= 0) return;
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        m_Av.av_strerror(result, reason, sizeof reason);
        throw Error(reason);
    }

    void OpenTrack(const AVStream& stream) {
        const AVCodecParameters& parameters = *stream.codecpar;
        const bool isSound = parameters.codec_type == AVMEDIA_TYPE_AUDIO;
        // A width above 0 shows that a picture track has been taken. Skipped streams get no entry
        // in `m_Tracks`, and `ReadMore` ignores their packets.
        if (!isSound && (parameters.codec_type != AVMEDIA_TYPE_VIDEO || Facts.Width > 0)) return;

        const AVCodec* decoder = m_Av.avcodec_find_decoder(parameters.codec_id);
        if (!decoder) Check(AVERROR_DECODER_NOT_FOUND);
        // The track goes into the map before the checks below, so that the destructor frees its
        // codec when one of them throws. Sound tracks are numbered apart from stream indices: a
        // picture stream followed by two sound streams gets -1, 0 and 1.
        Track& track = m_Tracks[stream.index];
        track = {isSound ? Facts.AudioTrackCount++ : PICTURES, av_q2d(stream.time_base),
                 m_Av.avcodec_alloc_context3(decoder)};
        Check(m_Av.avcodec_parameters_to_context(track.Codec, &parameters));
        Check(m_Av.avcodec_open2(track.Codec, decoder, nullptr));
        if (isSound) {
            const AVDictionaryEntry* language = m_Av.av_dict_get(stream.metadata, "language", nullptr, 0);
            Facts.AudioTracks.push_back(
                {language ? language->value : "", parameters.ch_layout.nb_channels, parameters.sample_rate});
            return;
        }

        if (parameters.width > LARGEST_SIDE || parameters.height > LARGEST_SIDE)
            throw Error("The pictures are too large");
        Facts.Width = parameters.width;
        Facts.Height = parameters.height;
        // Later code divides by the frame rate, so a missing one must not stay 0.
        Facts.FrameRate = stream.r_frame_rate.num > 0 && stream.r_frame_rate.den > 0 ? av_q2d(stream.r_frame_rate) : 30;
    }

    /// No packet drains the decoder.
    void Decode(Track& track, const AVPacket* packet, VideoOutput& output) {
        Check(m_Av.avcodec_send_packet(track.Codec, packet));
        // One packet can yield several frames or none. `EAGAIN` means that the decoder wants
        // another packet, and the end code that it is drained.
        for (;;) {
            const int received = m_Av.avcodec_receive_frame(track.Codec, m_Frame);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            Check(received);
            // Timestamps count ticks of the stream: with 0.001 seconds per tick, 500 is 0.5
            // seconds.
            const double time = static_cast<double>(m_Frame->best_effort_timestamp) * track.SecondsPerTick;
            if (track.Number != PICTURES) {
                if (time >= m_Start) output.Sounds.push_back({time, track.Number, ConvertSound(track)});
            } else if (time + 0.999 / Facts.FrameRate > m_Start) {
                output.Pictures.push_back({time, ConvertPicture()});
                ++m_PictureCount;
            }
        }
    }

    std::vector<Color32> ConvertPicture() {
        // The scaler is reused while its input stays the same and replaced when a frame changes
        // size or format. The output keeps the size in `Facts`.
        m_Scaler = m_Av.sws_getCachedContext(m_Scaler, m_Frame->width, m_Frame->height, AVPixelFormat(m_Frame->format),
                                             Facts.Width, Facts.Height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                             nullptr);
        if (!m_Scaler) throw Error("The pictures have an unknown format");

        // The scaler writes whole blocks, past the end of a row.
        const int stride = (Facts.Width + 63) / 32 * 32;
        m_Scaled.resize(static_cast<size_t>(stride) * (Facts.Height + 1));
        std::uint8_t* const planes[4] = {reinterpret_cast<std::uint8_t*>(m_Scaled.data())};
        const int strides[4] = {stride * static_cast<int>(sizeof(Color32))};
        m_Av.sws_scale(m_Scaler, m_Frame->data, m_Frame->linesize, 0, m_Frame->height, planes, strides);

        std::vector<Color32> pixels(static_cast<size_t>(Facts.Width) * Facts.Height);
        // Turns the picture over, as output rows run from the bottom up: with 3 rows, row 0 comes
        // from scaled row 2. The padding is left behind.
        for (int row = 0; row < Facts.Height; ++row)
            std::copy_n(&m_Scaled[(Facts.Height - 1 - row) * stride], Facts.Width, &pixels[row * Facts.Width]);
        return pixels;
    }

    std::vector<AudioFrame> ConvertSound(Track& track) {
        // The input format is taken from the track's first decoded frame, and the resampler is
        // then kept for later ones.
        if (!track.Resampler) {
            AVChannelLayout stereo{};
            stereo.order = AV_CHANNEL_ORDER_NATIVE;
            stereo.nb_channels = 2;
            stereo.u.mask = AV_CH_LAYOUT_STEREO;
            Check(m_Av.swr_alloc_set_opts2(&track.Resampler, &stereo, AV_SAMPLE_FMT_FLT, VideoOutput::FREQUENCY,
                                           &m_Frame->ch_layout, AVSampleFormat(m_Frame->format), m_Frame->sample_rate,
                                           0, nullptr));
            Check(m_Av.swr_init(track.Resampler));
            m_SoundShapes[track.Number] = GetSoundShape();
        }
        // The resampler reads its input as the format and channel count it was set up with, so
        // other data would be misread.
        if (m_SoundShapes[track.Number] != GetSoundShape()) throw Error("The sound changes its format");

        // This is an upper bound on the output. The vector is cut down to the number of frames
        // written once the conversion is done.
        std::vector<AudioFrame> frames(std::max(0, m_Av.swr_get_out_samples(track.Resampler, m_Frame->nb_samples)));
        auto* into = reinterpret_cast<std::uint8_t*>(frames.data());
        const int count =
            m_Av.swr_convert(track.Resampler, &into, static_cast<int>(frames.size()),
                             const_cast<const std::uint8_t**>(m_Frame->extended_data), m_Frame->nb_samples);
        Check(count);
        frames.resize(count);
        return frames;
    }

    std::pair<int, int> GetSoundShape() const { return {m_Frame->format, m_Frame->ch_layout.nb_channels}; }

    // Must stay above `m_Packet` and `m_Frame`, whose initialisers call through it: members are
    // initialised in the order of declaration.
    const Ffmpeg& m_Av = Ffmpeg::Get();
    std::string m_Bytes;
    size_t m_Position = 0;
    AVIOContext* m_Input = nullptr;
    AVFormatContext* m_Format = nullptr;
    AVPacket* m_Packet = m_Av.av_packet_alloc();
    AVFrame* m_Frame = m_Av.av_frame_alloc();
    SwsContext* m_Scaler = nullptr;
    std::vector<Color32> m_Scaled;
    std::map<int, Track> m_Tracks;
    std::map<int, std::pair<int, int>> m_SoundShapes;
    double m_Start = 0;
    int m_PictureCount = 0;
};

namespace {

/// The libraries load on a thread of their own, not on the background one: the tens of milliseconds that they take
/// would hold up every file written there, and every frame that waits for one, such as the launch's reading its saves.
struct LibraryLoad {
    std::mutex Lock;
    /// Left to leak in a child made by `fork`, which has none of its parent's threads.
    std::thread* Thread = nullptr;
    // The process that started `Thread`, compared with `getpid()` to recognise a forked child.
    pid_t Process = 0;

    /// Never destroyed: the thread may still be loading while the program ends.
    static LibraryLoad& Get() {
        static auto* load = new LibraryLoad;
        return *load;
    }
};

/// The engine stops once the libraries are loaded, as it did once a file being written was finished.
void AwaitLibraryLoad() {
    LibraryLoad& load = LibraryLoad::Get();
    // Joining under the lock cannot block the loading thread, which does not take it.
    const std::scoped_lock lock(load.Lock);
    if (load.Thread && load.Process == getpid()) {
        load.Thread->join();
        delete load.Thread;
    }
    load.Thread = nullptr;
}

REGISTER_HOOK(ENGINE_STOP, AwaitLibraryLoad);

}

void VideoFile::LoadLibrariesAhead() {
    LibraryLoad& load = LibraryLoad::Get();
    const std::scoped_lock lock(load.Lock);
    // A finished thread stays recorded until the engine stops, so repeated calls start no second
    // one. In a forked child the process differs, and a new thread takes its place.
    if (load.Thread && load.Process == getpid()) return;
    load.Process = getpid();
    load.Thread = new std::thread([] {
        try {
            Ffmpeg::Get();
        } catch (const Error&) {
            // Opening a file reports it.
        }
    });
}

// Opening is kept out of the reader's constructor: if it throws, `m_Reader` is already complete,
// and its destructor frees what was allocated so far.
VideoFile::VideoFile(std::string bytes) : m_Reader(std::make_unique<Reader>(std::move(bytes))) { m_Reader->Open(); }
VideoFile::~VideoFile() = default;

const VideoFacts& VideoFile::GetFacts() const { return m_Reader->Facts; }
bool VideoFile::ReadMore(VideoOutput& output) { return m_Reader->ReadMore(output); }
void VideoFile::Seek(double time) { m_Reader->Seek(time); }

}
