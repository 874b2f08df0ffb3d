// Builds the videos of content/video/*.xml into content/resources/Videos/Clips/, and those of the promoted apps,
// content/network/video/*.xml, into content/network/prod/: each storyboard moves drawings of
// content/ over a background and plays a few notes under them, and becomes a VP8 and Vorbis WebM file.
//
//     <video width="960" height="540" seconds="3" fps="24" background="#FFF3E0">
//       <layer art="art/SpriteAtlas/Title/Logo.svg">       positions are world units of a 768-high view, y up
//         <key time="0" x="0" y="400" scale="0.8" alpha="0" />
//         <key time="0.6" y="60" alpha="1" ease="back" />  a key keeps what it does not name from the one before
//       </layer>
//       <note time="0.2" hertz="523.25" seconds="0.5" volume="0.3" />
//     </video>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The view is this high whatever the size of the video: at 540 pixels, one unit is 540 / 768 =
// 0.703 pixels.
constexpr double VIEW_HEIGHT = 768;
constexpr int SAMPLE_RATE = 48000;

// The state of a layer at one moment. KeyAt fills it by position, so the order of the fields
// matters. Rotation is in degrees, counterclockwise.
struct Key {
    double Time = 0;
    double X = 0, Y = 0, Scale = 1, Alpha = 1, Rotation = 0;
    // Shapes the stretch that ends at this key, so that of a layer's first key has no effect.
    std::string Ease = "out";
};

// Copies share the one reference to Art, which Build gives back when the video is done. Keys must
// hold at least one key, as KeyAt reads the first without asking, and their times should rise,
// because nothing sorts them.
struct Layer {
    RsvgHandle* Art = nullptr;
    RsvgRectangle ViewBox{};
    std::vector<Key> Keys;
};

struct Note {
    double Time = 0, Hertz = 440, Seconds = 0.4, Volume = 0.25;
};

// The values here also serve Read as fallbacks for attributes that a storyboard leaves out.
// Background holds red, green and blue from 0 to 1. Layers are painted in order, the later over
// the earlier.
struct Storyboard {
    int Width = 960, Height = 540, Fps = 24;
    double Seconds = 3;
    double Background[3] = {1, 1, 1};
    std::vector<Layer> Layers;
    std::vector<Note> Notes;
};

// FFmpeg reports failure as a negative number, while zero and above mean success. The exception
// travels up to main, which prints it and stops the run.
void Check(int result, const char* what) {
    if (result >= 0) return;
    char text[256];
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
}

// Maps the elapsed share of a stretch, 0 to 1, to the share of the change made by then. Each curve
// starts at 0 and ends at 1, but "back" and "bounce" pass 1 on the way. An unknown name gets the
// "out" curve of the last line.
double Ease(const std::string& kind, double t) {
    if (kind == "linear") return t;
    if (kind == "in") return t * t;
    if (kind == "inout") return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    if (kind == "back") {
        // Overshoots and returns: at t = 0.5 this is 1 - 0.338 + 0.425 = 1.088.
        constexpr double c1 = 1.70158, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    }
    if (kind == "bounce") {
        // Lands, squashes a little and settles.
        return 1 - std::cos(t * M_PI * 2.5) * std::exp(-5 * t) * (1 - t);
    }
    return 1 - (1 - t) * (1 - t);
}

// Blends the two keys around the given time. Before the first key and after the last, the layer
// stands still in that key's state, so one that should appear late needs a first key with alpha 0.
Key KeyAt(const Layer& layer, double time) {
    const auto& keys = layer.Keys;
    if (time <= keys.front().Time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key that is not yet past. Two keys with the same time therefore make
        // a jump: at that moment the first still holds, and right after it the blend starts from
        // the second.
        if (time > keys[i].Time) continue;
        const Key& from = keys[i - 1];
        const Key& to = keys[i];
        // With keys at 0 and 0.6 and "back" on the second, time 0.3 gives a share of 0.5, eased to
        // 1.088. A y going from 400 to 60 is then at 30, already beyond its goal. The floor keeps
        // the divisor above zero.
        const double t = Ease(to.Ease, (time - from.Time) / std::max(1e-9, to.Time - from.Time));
        const auto mix = [t](double a, double b) { return a + (b - a) * t; };
        return {time,
                mix(from.X, to.X),
                mix(from.Y, to.Y),
                mix(from.Scale, to.Scale),
                mix(from.Alpha, to.Alpha),
                mix(from.Rotation, to.Rotation),
                to.Ease};
    }
    return keys.back();
}

// Loads a storyboard and opens the drawings it names. An unreadable file or drawing throws,
// whereas missing attributes take their defaults.
Storyboard Read(const fs::path& file) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) throw std::runtime_error("cannot read " + file.string());
    const pugi::xml_node video = document.child("video");
    Storyboard board;
    board.Width = video.attribute("width").as_int(board.Width);
    board.Height = video.attribute("height").as_int(board.Height);
    board.Fps = video.attribute("fps").as_int(board.Fps);
    board.Seconds = video.attribute("seconds").as_double(board.Seconds);
    const std::string background = video.attribute("background").as_string("#FFFFFF");
    // Takes two hex digits each from positions 1, 3 and 5: "#FFF3E0" gives 255, 243 and 224, or 1,
    // 0.953 and 0.878. A three-digit colour throws, since position 5 lies past its end.
    for (int i = 0; i < 3; ++i)
        board.Background[i] = std::stoi(background.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;

    for (const pugi::xml_node element : video.children("layer")) {
        Layer layer;
        const fs::path art = fs::path(CONTENT_FOLDER) / element.attribute("art").as_string();
        GError* error = nullptr;
        layer.Art = rsvg_handle_new_from_file(art.c_str(), &error);
        if (!layer.Art) throw std::runtime_error("cannot read " + art.string());
        gboolean hasWidth, hasHeight, hasViewBox;
        RsvgLength width, height;
        rsvg_handle_get_intrinsic_dimensions(layer.Art, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &layer.ViewBox);
        // The viewBox gives Draw both the size of the drawing in world units and the place of its
        // origin, so there is no drawing without one.
        if (!hasViewBox) throw std::runtime_error(art.string() + " has no viewBox");
        // Declared outside the loop so that each key starts from the values of the one before.
        Key key;
        for (const pugi::xml_node keyElement : element.children("key")) {
            key.Time = keyElement.attribute("time").as_double(key.Time);
            key.X = keyElement.attribute("x").as_double(key.X);
            key.Y = keyElement.attribute("y").as_double(key.Y);
            key.Scale = keyElement.attribute("scale").as_double(key.Scale);
            key.Alpha = keyElement.attribute("alpha").as_double(key.Alpha);
            key.Rotation = keyElement.attribute("rotation").as_double(key.Rotation);
            // The exception to carrying over: a key that names no ease gets "out", not the ease of
            // the key before.
            key.Ease = keyElement.attribute("ease").as_string("out");
            layer.Keys.push_back(key);
        }
        // A layer without keys stands in the middle at full size and opacity for the whole video.
        if (layer.Keys.empty()) layer.Keys.push_back(key);
        board.Layers.push_back(layer);
    }
    for (const pugi::xml_node element : video.children("note"))
        board.Notes.push_back({element.attribute("time").as_double(), element.attribute("hertz").as_double(440),
                               element.attribute("seconds").as_double(0.4),
                               element.attribute("volume").as_double(0.25)});
    return board;
}

// Paints one moment of the storyboard. The background covers the whole frame first, so Build can
// use the same surface for frame after frame.
void Draw(const Storyboard& board, cairo_t* cr, double time) {
    cairo_set_source_rgb(cr, board.Background[0], board.Background[1], board.Background[2]);
    cairo_paint(cr);
    const double unit = board.Height / VIEW_HEIGHT;
    for (const Layer& layer : board.Layers) {
        const Key key = KeyAt(layer, time);
        if (key.Alpha <= 0 || key.Scale < 0.01) continue;
        // The renderer cannot make its inner pictures for a drawing that lies wholly off the frame.
        const double reach = std::hypot(layer.ViewBox.width, layer.ViewBox.height) * key.Scale * unit;
        // World positions count from the middle of the frame with y up, while cairo counts from
        // the top left with y down. In a 960 by 540 frame, y = 192 lands at 270 - 135 = 135.
        const double centreX = board.Width / 2.0 + key.X * unit, centreY = board.Height / 2.0 - key.Y * unit;
        // The reach is the whole diagonal, not half of it, because the drawing's origin may be at
        // a corner of its viewBox. It holds for every rotation.
        if (centreX + reach < 0 || centreX - reach > board.Width || centreY + reach < 0 ||
            centreY - reach > board.Height)
            continue;
        // Each drawing is rendered upright on a picture of its own first, which the renderer manages also for a
        // drawing that lies partly off the frame.
        const double size = key.Scale * unit;
        const RsvgRectangle& box = layer.ViewBox;
        // Rounded up so that the last part of a pixel has room: a box 200 wide at size 0.5625 is
        // 112.5 pixels and gets 113, while the viewport stays at 112.5 to keep the scale exact.
        cairo_surface_t* art =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(box.width * size)),
                                       static_cast<int>(std::ceil(box.height * size)));
        cairo_t* artCr = cairo_create(art);
        const RsvgRectangle viewport{0, 0, box.width * size, box.height * size};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(layer.Art, artCr, &viewport, &error))
            throw std::runtime_error(std::string("cannot draw: ") + (error ? error->message : "?"));
        cairo_destroy(artCr);
        cairo_save(cr);
        // The origin of the drawing's own coordinates goes to the layer's position, and the
        // rotation turns around it. Both must come before the source is set, as cairo ties a
        // source to the transformation in force at that time.
        cairo_translate(cr, centreX, centreY);
        // Cairo's positive angles turn clockwise on a surface with y down, hence the minus.
        cairo_rotate(cr, -key.Rotation * M_PI / 180);
        // Shifts the picture so that the drawing's origin meets the pivot: a viewBox starting at
        // -50 is moved by -28.1 pixels at size 0.5625.
        cairo_set_source_surface(cr, art, box.x * size, box.y * size);
        cairo_paint_with_alpha(cr, key.Alpha);
        cairo_restore(cr);
        cairo_surface_destroy(art);
        // An error sticks to a cairo context and silences later drawing, so one look after each
        // layer is enough to catch it.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("cannot draw: ") + cairo_status_to_string(cairo_status(cr)));
    }
}

/// A soft bell: a sine with a little of its octave, a quick rise and a long fall.
std::vector<float> Sing(const Storyboard& board) {
    // One channel for the whole length of the video: 3 seconds are 144000 samples. Notes that run
    // past the end are cut there.
    std::vector<float> samples(static_cast<size_t>(board.Seconds * SAMPLE_RATE));
    for (const Note& note : board.Notes) {
        const auto start = static_cast<size_t>(note.Time * SAMPLE_RATE);
        const auto length = static_cast<size_t>(note.Seconds * SAMPLE_RATE);
        for (size_t i = 0; i < length && start + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            // Rises over 10 ms, or 480 samples, since a sudden start would click. The fall is
            // measured against the note's own length, so a short and a long note both end at
            // exp(-4), about 2% of their strength.
            const double envelope = std::min(1.0, t / 0.01) * std::exp(-4.0 * t / note.Seconds);
            const double phase = 2 * M_PI * note.Hertz * t;
            // Added, not assigned, so that notes sounding together form a chord.
            samples[start + i] +=
                static_cast<float>(note.Volume * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
        }
    }
    // Limited only after all notes are summed, as it is the sum that can grow too loud.
    for (float& sample : samples)
        sample = std::clamp(sample, -0.95f, 0.95f);
    return samples;
}

// The streams belong to Format and go with it, while the two codec contexts have to be freed on
// their own.
struct Output {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Video = nullptr;
    AVCodecContext* Audio = nullptr;
    AVStream* VideoStream = nullptr;
    AVStream* AudioStream = nullptr;
};

// Opens an encoder and adds its stream to the file. The settings must be made before
// avcodec_open2, and the stream's parameters copied after it, because opening can produce header
// data that the file needs.
AVCodecContext* OpenEncoder(const char* name, const std::function<void(AVCodecContext&)>& configure,
                            AVFormatContext* format, AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) throw std::runtime_error(std::string("no encoder ") + name);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    configure(*context);
    // Some containers keep the codec's headers once at the start of the file instead of in the
    // packets, and the encoder has to know this before it opens.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(context, codec, nullptr), name);
    stream = avformat_new_stream(format, nullptr);
    stream->time_base = context->time_base;
    Check(avcodec_parameters_from_context(stream->codecpar, context), "parameters");
    return context;
}

// Gives the encoder one frame and writes whatever packets are ready, which may be none or several.
// A null frame tells it that no more will come and brings out those it still holds.
void Send(Output& output, AVCodecContext* context, AVStream* stream, AVFrame* frame) {
    Check(avcodec_send_frame(context, frame), "encode");
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(context, packet) == 0) {
        // Writing the file header may change a stream's time base from the one asked for. If the
        // stream counts milliseconds, frame 12 at 24 frames a second becomes 500.
        av_packet_rescale_ts(packet, context->time_base, stream->time_base);
        // The encoder knows nothing of the file's streams, so without this the sound would be
        // taken for part of stream 0.
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves it blank, so the same packet serves the next
        // round.
        Check(av_interleaved_write_frame(output.Format, packet), "write");
    }
    av_packet_free(&packet);
}

// Makes one video from its storyboard. Both streams must exist before the header is written, and
// both encoders must be emptied before the trailer.
void Build(const fs::path& storyboardFile, const fs::path& videoFile) {
    const Storyboard board = Read(storyboardFile);
    Output output;
    Check(avformat_alloc_output_context2(&output.Format, nullptr, "webm", videoFile.c_str()), "format");
    output.Video = OpenEncoder(
        "libvpx",
        [&](AVCodecContext& c) {
            c.width = board.Width;
            c.height = board.Height;
            c.pix_fmt = AV_PIX_FMT_YUV420P;
            // Time is counted in frames, so a picture's timestamp is simply its number.
            c.time_base = {1, board.Fps};
            c.framerate = {board.Fps, 1};
            c.bit_rate = 900000;
            // At most a second's worth of frames between key frames, which keeps seeking quick.
            c.gop_size = board.Fps;
        },
        output.Format, output.VideoStream);
    output.Audio = OpenEncoder(
        "libvorbis",
        [&](AVCodecContext& c) {
            c.sample_rate = SAMPLE_RATE;
            // Planar floats: each channel has a plane of its own, which the copying below relies
            // on.
            c.sample_fmt = AV_SAMPLE_FMT_FLTP;
            av_channel_layout_default(&c.ch_layout, 2);
            c.time_base = {1, SAMPLE_RATE};
            c.bit_rate = 96000;
        },
        output.Format, output.AudioStream);
    Check(avio_open(&output.Format->pb, videoFile.c_str(), AVIO_FLAG_WRITE), "open");
    Check(avformat_write_header(output.Format, nullptr), "header");

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, board.Width, board.Height);
    cairo_t* cr = cairo_create(surface);
    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = board.Width;
    picture->height = board.Height;
    Check(av_frame_get_buffer(picture, 0), "picture");
    // Rounded, not cut, so that a product a hair below a whole number does not lose a frame.
    const int frames = static_cast<int>(std::lround(board.Seconds * board.Fps));
    for (int f = 0; f < frames; ++f) {
        // The last of 72 frames at 24 a second shows time 2.958, so a key at 3 seconds is
        // approached but not quite reached.
        Draw(board, cr, static_cast<double>(f) / board.Fps);
        // Cairo must finish pending drawing before its pixels are read directly.
        cairo_surface_flush(surface);
        // The encoder may still hold the previous picture's buffer; in that case this provides
        // another to write into.
        Check(av_frame_make_writable(picture), "writable");
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < board.Height; ++y)
            for (int x = 0; x < board.Width; ++x) {
                const unsigned char* p = pixels + y * stride + x * 4;
                // The surface keeps each pixel as a 32-bit number, which on a little-endian
                // machine lies in memory as blue, green, red and an unused byte.
                const double b = p[0], g = p[1], r = p[2];
                // Video range brightness: black becomes 16 and white 16 + 0.859 * 255 = 235.
                picture->data[0][y * picture->linesize[0] + x] =
                    static_cast<uint8_t>(std::clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b, 0.0, 255.0));
                // The colour planes have half the width and height, so the top left pixel of each
                // two by two block speaks for all four.
                if (x % 2 == 0 && y % 2 == 0) {
                    picture->data[1][y / 2 * picture->linesize[1] + x / 2] =
                        static_cast<uint8_t>(std::clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b, 0.0, 255.0));
                    picture->data[2][y / 2 * picture->linesize[2] + x / 2] =
                        static_cast<uint8_t>(std::clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b, 0.0, 255.0));
                }
            }
        picture->pts = f;
        Send(output, output.Video, output.VideoStream, picture);
    }
    Send(output, output.Video, output.VideoStream, nullptr);

    const std::vector<float> sound = Sing(board);
    // A frame size of 0 means that the encoder takes blocks of any length.
    const int block = output.Audio->frame_size > 0 ? output.Audio->frame_size : 1024;
    AVFrame* chunk = av_frame_alloc();
    for (size_t start = 0; start < sound.size(); start += block) {
        // The last block may be shorter: 144000 samples in blocks of 1024 leave 640 for it.
        const int count = static_cast<int>(std::min<size_t>(block, sound.size() - start));
        // Set anew in every round, because av_frame_unref below clears these fields along with the
        // buffer.
        chunk->format = AV_SAMPLE_FMT_FLTP;
        chunk->sample_rate = SAMPLE_RATE;
        chunk->nb_samples = count;
        av_channel_layout_default(&chunk->ch_layout, 2);
        Check(av_frame_get_buffer(chunk, 0), "sound");
        // The same sound goes to both channels.
        for (int channel = 0; channel < 2; ++channel)
            std::copy_n(sound.data() + start, count, reinterpret_cast<float*>(chunk->data[channel]));
        // The audio time base is one sample, so the position in the sound is the timestamp.
        chunk->pts = static_cast<int64_t>(start);
        Send(output, output.Audio, output.AudioStream, chunk);
        av_frame_unref(chunk);
    }
    Send(output, output.Audio, output.AudioStream, nullptr);

    // Writes out packets still waiting to be interleaved and completes the file, so it needs the
    // file open.
    Check(av_write_trailer(output.Format), "trailer");
    avio_closep(&output.Format->pb);
    av_frame_free(&picture);
    av_frame_free(&chunk);
    avcodec_free_context(&output.Video);
    avcodec_free_context(&output.Audio);
    avformat_free_context(output.Format);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    for (const Layer& layer : board.Layers)
        g_object_unref(layer.Art);
}

}

/// For looking at a storyboard: one frame of it as a PNG file.
void DrawFrame(const fs::path& storyboardFile, double time, const fs::path& pngFile) {
    const Storyboard board = Read(storyboardFile);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, board.Width, board.Height);
    cairo_t* cr = cairo_create(surface);
    Draw(board, cr, time);
    cairo_surface_write_to_png(surface, pngFile.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

/// With no argument, builds every video; with a name, that one; `frame <name> <seconds> <file.png>` draws one frame.
int main(int argc, char** argv) {
    try {
        const fs::path content(CONTENT_FOLDER);
        if (argc == 5 && std::string(argv[1]) == "frame") {
            const fs::path game = content / "video" / (std::string(argv[2]) + ".xml");
            const fs::path network = content / "network/video" / (std::string(argv[2]) + ".xml");
            // The game's folder wins when both have the name. If neither has it, Read reports the
            // network path as unreadable.
            DrawFrame(fs::exists(game) ? game : network, std::stod(argv[3]), argv[4]);
            return 0;
        }
        // The game's own videos, and those of the promoted apps that the local content host hands out.
        const std::pair<fs::path, fs::path> folders[] = {{content / "video", content / "resources/Videos/Clips"},
                                                         {content / "network/video", content / "network/prod"}};
        for (const auto& [storyboards, clips] : folders) {
            fs::create_directories(clips);
            for (const auto& entry : fs::directory_iterator(storyboards)) {
                if (entry.path().extension() != ".xml") continue;
                // The name is compared without its extension and in both folders, so a storyboard
                // in each is built twice, into separate places. A name that matches nothing builds
                // nothing and still returns 0.
                if (argc > 1 && entry.path().stem() != argv[1]) continue;
                const fs::path target = clips / (entry.path().stem().string() + ".webm");
                Build(entry.path(), target);
                std::cout << target.string() << "\n";
            }
        }
    } catch (const std::exception& error) {
        // The first failure ends the run, and videos finished before it stay in place.
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
