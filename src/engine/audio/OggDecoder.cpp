/*
 * Decodes Ogg Vorbis and Opus into stereo frames behind one interface. `Open` looks for the Opus
 * mark near the start of the file and picks the codec; `OggDecoder` then passes calls on to it and
 * pads short reads with silence. The Vorbis codec lets its library pull bytes through
 * `SpanSource`, which makes a stretch of a file look like a whole one. The Opus codec splits all
 * its bytes into packets at once, then decodes them one by one as `Read` asks, holding what is
 * left of a packet for the next call.
 */
#include "engine/audio/OggDecoder.h"

#include "engine/core/Errors.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <ogg/ogg.h>
#include <opus.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class OggDecoder::Codec {
public:
    virtual ~Codec() = default;

    virtual int GetFrequency() const = 0;
    virtual int GetFrameCount() const = 0;
    virtual void Seek(int frame) = 0;
    /// Fills what it can from the front of `frames`, and says how much; less only where the sound ends.
    virtual size_t Read(std::span<AudioFrame> frames) = 0;
};

namespace {

FormatError Unreadable(const std::filesystem::path& path) {
    return FormatError(path.string() + ": no Ogg Vorbis or Opus sound can be read from this file");
}

/// The stretch of a file that holds the sound, opened for the Vorbis reader, which closes it.
struct SpanSource {
    std::FILE* File = nullptr;
    std::uint64_t Begin = 0;
    std::uint64_t Size = 0;
    // Counted from `Begin`, and kept in step with the position of `File`.
    std::uint64_t At = 0;

    static size_t Read(void* into, size_t size, size_t count, void* source) {
        auto& span = *static_cast<SpanSource*>(source);
        if (size == 0) return 0;
        // Ends at the stretch, not the file: at 900 of 1000 bytes, a request for 4096 gets 100,
        // and the next gets 0, which means the end.
        const size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(size * count, span.Size - span.At));
        const size_t read = std::fread(into, 1, wanted, span.File);
        span.At += read;
        return read / size;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& span = *static_cast<SpanSource*>(source);
        const auto base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? static_cast<ogg_int64_t>(span.At)
                                               : static_cast<ogg_int64_t>(span.Size);
        const ogg_int64_t target = base + offset;
        // The end itself is a valid target, as the Vorbis reader seeks there to find the length.
        if (target < 0 || target > static_cast<ogg_int64_t>(span.Size)) return -1;
        if (fseeko(span.File, static_cast<off_t>(span.Begin + static_cast<std::uint64_t>(target)), SEEK_SET) != 0)
            return -1;
        span.At = static_cast<std::uint64_t>(target);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<SpanSource*>(source)->At); }
    static int Close(void* source) {
        const std::unique_ptr<SpanSource> span(static_cast<SpanSource*>(source));
        return std::fclose(span->File);
    }
};

/// The size of the stretch, where it reaches to the end of the file.
std::uint64_t GetSpanSize(const FileSpan& file) {
    if (file.Size != FileSpan::TO_THE_END) return file.Size;
    std::error_code noSuchFile;
    const std::uint64_t size = std::filesystem::file_size(file.File, noSuchFile);
    // A file of 5000 bytes with the sound at 1200 gives 3800. 0 stands for a missing file or a
    // start beyond its end.
    return noSuchFile || size < file.Offset ? 0 : size - file.Offset;
}

/// Music and the longer sounds, read from the file as they play.
class VorbisCodec final : public OggDecoder::Codec {
public:
    explicit VorbisCodec(const FileSpan& file) {
        // This owns the struct but not the open file, so each failure below has to close that
        // itself.
        auto source = std::make_unique<SpanSource>();
        source->File = std::fopen(file.File.c_str(), "rb");
        source->Begin = file.Offset;
        source->Size = GetSpanSize(file);
        if (!source->File) throw Unreadable(file.File);
        // `At` starts at 0, so the file has to stand at the start of the stretch before the first
        // read.
        if (fseeko(source->File, static_cast<off_t>(file.Offset), SEEK_SET) != 0) {
            std::fclose(source->File);
            throw Unreadable(file.File);
        }
        const ov_callbacks callbacks{&SpanSource::Read, &SpanSource::Seek, &SpanSource::Close, &SpanSource::Tell};
        // Once opened, the reader owns the source and closes it; when it fails to open, it leaves it to its caller.
        if (ov_open_callbacks(source.get(), &m_File, nullptr, 0, callbacks) != 0) {
            std::fclose(source->File);
            throw Unreadable(file.File);
        }
        source.release();
        // A sound without frames is refused. The destructor does not run after a throw here, so
        // the reader is cleared by hand, which closes the file too.
        if (GetFrameCount() > 0) return;
        ov_clear(&m_File);
        throw Unreadable(file.File);
    }
    ~VorbisCodec() override { ov_clear(&m_File); }
    VorbisCodec(const VorbisCodec&) = delete;
    VorbisCodec& operator=(const VorbisCodec&) = delete;

    int GetFrequency() const override { return static_cast<int>(ov_info(&m_File, -1)->rate); }
    int GetFrameCount() const override { return static_cast<int>(ov_pcm_total(&m_File, -1)); }
    void Seek(int frame) override { ov_pcm_seek(&m_File, frame); }

    size_t Read(std::span<AudioFrame> frames) override {
        size_t done = 0;
        while (done < frames.size()) {
            float** channels = nullptr;
            const long count = ov_read_float(&m_File, &channels, static_cast<int>(frames.size() - done), nullptr);
            // Zero is the end and a negative count an error; either stops the reading.
            if (count <= 0) break;
            const float* left = channels[0];
            // Mono gives both ears the same channel.
            const float* right = channels[ov_info(&m_File, -1)->channels > 1 ? 1 : 0];
            for (AudioFrame& frame : frames.subspan(done, static_cast<size_t>(count)))
                frame = {*left++, *right++};
            done += static_cast<size_t>(count);
        }
        return done;
    }

private:
    // Mutable because the library takes a plain pointer even for its queries.
    mutable OggVorbis_File m_File{};
};

/// The voice and the effects: small files, held whole and decoded as they play, at the lowest rate that keeps all
/// that the file was made from, so that a voice made at 24 kHz takes half the memory of one at 48 kHz.
class OpusCodec final : public OggDecoder::Codec {
public:
    OpusCodec(const std::filesystem::path& path, const std::string& bytes) {
        ReadPackets(bytes);
        // The first two packets are headers, so sound takes at least three. The order matters: the
        // count guards `m_Packets[0]`, and `ReadHead` sets the `m_PreSkip` compared after it.
        if (m_Packets.size() < 3 || !ReadHead(m_Packets[0]) || m_LastGranule <= m_PreSkip) throw Unreadable(path);
        // A last granule of 96312 with 312 to skip leaves 96000 at 48 kHz; at 24 kHz the step is
        // 2, which makes 48000 frames.
        m_FrameCount = static_cast<int>((m_LastGranule - m_PreSkip) / m_Step);
        int error = 0;
        m_Decoder = opus_decoder_create(m_Frequency, m_Channels, &error);
        if (error != OPUS_OK || m_FrameCount <= 0) {
            opus_decoder_destroy(m_Decoder);
            throw Unreadable(path);
        }
        opus_decoder_ctl(m_Decoder, OPUS_SET_GAIN(m_Gain));
        Seek(0);
    }
    ~OpusCodec() override { opus_decoder_destroy(m_Decoder); }
    OpusCodec(const OpusCodec&) = delete;
    OpusCodec& operator=(const OpusCodec&) = delete;

    int GetFrequency() const override { return m_Frequency; }
    int GetFrameCount() const override { return m_FrameCount; }

    /// The files are short, so a seek decodes again from the start.
    void Seek(int frame) override {
        opus_decoder_ctl(m_Decoder, OPUS_RESET_STATE);
        m_NextPacket = 2;
        m_Decoded.clear();
        m_DecodedFrom = 0;
        m_Position = std::clamp(frame, 0, m_FrameCount);
        // Both parts are decoded and thrown away: at 24 kHz, 312 to skip make 156, so a seek to
        // 1000 skips 1156 frames.
        m_Skip = static_cast<int>(m_PreSkip / m_Step) + m_Position;
    }

    size_t Read(std::span<AudioFrame> frames) override {
        size_t done = 0;
        while (done < frames.size() && m_Position < m_FrameCount) {
            if (m_DecodedFrom == m_Decoded.size() / m_Channels && !DecodeNext()) break;
            // The least of what is still asked for, what the packet has left and what the sound
            // has left; the last cuts off padding in the final packet.
            const size_t count = std::min({frames.size() - done, m_Decoded.size() / m_Channels - m_DecodedFrom,
                                           static_cast<size_t>(m_FrameCount - m_Position)});
            const float* sample = m_Decoded.data() + m_DecodedFrom * m_Channels;
            for (AudioFrame& frame : frames.subspan(done, count)) {
                frame = {sample[0], sample[m_Channels - 1]};
                sample += m_Channels;
            }
            done += count;
            m_DecodedFrom += count;
            m_Position += static_cast<int>(count);
        }
        return done;
    }

private:
    static constexpr int OPUS_RATE = 48000;
    /// The longest packet holds 120 ms.
    static constexpr int LONGEST_PACKET = OPUS_RATE * 120 / 1000;

    void ReadPackets(const std::string& bytes) {
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
        std::ranges::copy(bytes, buffer);
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        ogg_stream_state stream;
        bool hasStream = false;
        ogg_page page;
        while (ogg_sync_pageout(&sync, &page) == 1) {
            if (!hasStream) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                hasStream = true;
            }
            // A second stream chained after the first is left unheard.
            if (ogg_stream_pagein(&stream, &page) != 0) continue;
            ogg_packet packet;
            while (ogg_stream_packetout(&stream, &packet) == 1) {
                // Copied, since the packet's memory belongs to the stream and is reused.
                m_Packets.emplace_back(reinterpret_cast<const char*>(packet.packet), packet.bytes);
                // Ogg gives a position just to the last packet that ends on a page, and -1 to the
                // others; the latest one marks the end of the sound.
                if (packet.granulepos >= 0) m_LastGranule = packet.granulepos;
            }
        }
        if (hasStream) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }

    /// The stream's header: the channels, the frames of the start to skip, the rate that it was made from, and a gain.
    bool ReadHead(const std::string& head) {
        if (head.size() < 19 || !head.starts_with("OpusHead") || head[18] != 0) return false;
        // Through `unsigned char`, or a byte above 127 would turn negative and spoil the shifts.
        const auto byte = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(head[at])); };
        m_Channels = static_cast<int>(byte(9));
        m_PreSkip = byte(10) | byte(11) << 8;
        const unsigned madeAt = byte(12) | byte(13) << 8 | byte(14) << 16 | byte(15) << 24;
        m_Gain = static_cast<int16_t>(byte(16) | byte(17) << 8);
        // The decoder gives any of these rates itself.
        for (const int rate : {8000, 12000, 16000, 24000, OPUS_RATE}) {
            // Takes the first rate that is not below the source's: 22050 gives 24000 and 44100
            // gives 48000. Above 48000 none fits, and `m_Frequency` keeps its initial 48000.
            if (madeAt != 0 && static_cast<unsigned>(rate) < madeAt) continue;
            m_Frequency = rate;
            break;
        }
        m_Step = OPUS_RATE / m_Frequency;
        return m_Channels == 1 || m_Channels == 2;
    }

    // Decodes until a packet holds frames beyond `m_Skip`; false when no more come.
    bool DecodeNext() {
        while (m_NextPacket < m_Packets.size()) {
            const std::string& packet = m_Packets[m_NextPacket++];
            m_Decoded.resize(static_cast<size_t>(LONGEST_PACKET / m_Step * m_Channels));
            const int count =
                opus_decode_float(m_Decoder, reinterpret_cast<const unsigned char*>(packet.data()),
                                  static_cast<opus_int32>(packet.size()), m_Decoded.data(), LONGEST_PACKET / m_Step, 0);
            if (count < 0) break;
            // With 1156 to skip and packets of 480, two are dropped whole, and the third starts at
            // frame 196.
            const int skipped = std::min(count, m_Skip);
            m_Skip -= skipped;
            m_Decoded.resize(static_cast<size_t>(count * m_Channels));
            m_DecodedFrom = static_cast<size_t>(skipped);
            if (skipped < count) return true;
        }
        // Leaves the buffer empty, so `Read` does not take skipped frames for sound.
        m_Decoded.clear();
        m_DecodedFrom = 0;
        return false;
    }

    std::vector<std::string> m_Packets;
    // This and `m_PreSkip` count at 48 kHz, whatever the output rate; `m_FrameCount`, `m_Skip` and
    // `m_Position` count output frames.
    ogg_int64_t m_LastGranule = 0;
    int m_Channels = 0;
    ogg_int64_t m_PreSkip = 0;
    int m_Gain = 0;
    int m_Frequency = OPUS_RATE;
    int m_Step = 1;
    int m_FrameCount = 0;
    OpusDecoder* m_Decoder = nullptr;

    size_t m_NextPacket = 2;
    std::vector<float> m_Decoded;
    size_t m_DecodedFrom = 0;
    int m_Skip = 0;
    int m_Position = 0;
};

std::unique_ptr<OggDecoder::Codec> Open(const FileSpan& span) {
    constexpr std::uint64_t HEAD = 64;
    // Whatever lacks the mark goes to the Vorbis codec, which throws if it cannot open it.
    if (span.Read(HEAD).find("OpusHead") == std::string::npos) return std::make_unique<VorbisCodec>(span);
    return std::make_unique<OpusCodec>(span.File, span.Read());
}

}

OggDecoder::OggDecoder(const FileSpan& file) : m_Codec(Open(file)) {}

OggDecoder::~OggDecoder() = default;

int OggDecoder::GetFrequency() const { return m_Codec->GetFrequency(); }

int OggDecoder::GetFrameCount() const { return m_Codec->GetFrameCount(); }

void OggDecoder::Seek(int frame) { m_Codec->Seek(frame); }

void OggDecoder::Read(std::span<AudioFrame> frames) {
    // Fills the rest with silence, so callers get a full span even past the end.
    std::ranges::fill(frames.subspan(m_Codec->Read(frames)), AudioFrame{});
}

}
