/*
 * Holds a picture's pixels in memory and sends them to the device premultiplied when Bind calls
 * Upload. A picture from a file starts decoding as soon as its header is read, may go up in rows
 * under a byte budget, and can lose its device copy because the file can supply it again. Pixels
 * set by the game cut the tie to the file, stay in memory as they were given, and go up again only
 * in the rows that changed. Code that needs the pixels asks Pixels(), which first collects a read
 * or a decode under way, so a getter may do that work.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Errors.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PictureDecoding.h"
#include "engine/render/PixelRead.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/gl/Gl.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace Engine {

// Where an unfinished upload goes on: the next row to send is Row of Level. The levels before it
// are on the device and have been emptied here.
struct Texture2D::PartUploaded {
    PictureDecoding::DevicePicture Picture;
    int Level = 0;
    int Row = 0;
};

namespace {

/// How much of a picture from a file its upload hands the device now; what is over goes later, in rows.
size_t s_UploadBudget = SIZE_MAX;

std::shared_ptr<Texture2D> MakePlainTexture(Color color) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    return texture;
}

/// The textures of picture files, whose device copies can be handed back and made again from the file.
struct FilePictures {
    std::mutex Lock;
    // Weak, so that the list keeps no texture alive. Entries of textures that are gone stay until
    // GiveBackPicturesUnless sweeps them out.
    std::vector<std::weak_ptr<Texture2D>> Textures;

    static FilePictures& Get() {
        static auto* pictures = new FilePictures;
        return *pictures;
    }
};

std::shared_ptr<Asset> LoadTexture(const ContentFile& file) {
    return Texture2D::FromFile(file.GetSpan(), file.Path.string());
}

std::shared_ptr<Asset> FindAnyTexture(std::string_view key) { return Resources::Load<Texture2D>(key); }

/// The rows of a picture made by the game, copied to be premultiplied for the device. Kept from one upload to the next,
/// such as a video's picture or a canvas changing every frame, so that each copy lands in memory already mapped;
/// a copy larger than this is let go again.
constexpr size_t KEPT_STAGING_PIXELS = 1 << 20;

std::vector<Color32>& GetStagingRows() {
    static std::vector<Color32> staging;
    return staging;
}

/// The textures whose pixels are on their way back from the device.
std::unordered_set<Texture2D*>& GetReadingTextures() {
    static std::unordered_set<Texture2D*> reading;
    return reading;
}

void StartTakingArrivedReads() { FrameLoop::Append(ePhase::INPUT, typeid(PixelRead), &Texture2D::TakeArrivedReads); }

int WrapTexel(int index, int size, eTextureWrap wrap) {
    // The remainder of a negative index is negative, so the size is added before a second
    // remainder: -1 in a size of 4 gives -1, then 3, the last texel, where clamping gives 0. The
    // size must not be 0, which GetPixel rules out first.
    return wrap == eTextureWrap::REPEAT ? (index % size + size) % size : std::clamp(index, 0, size - 1);
}

}

REGISTER_LOADER(Texture2D, LoadTexture, ".png");
REGISTER_FINDER(Texture, FindAnyTexture);
REGISTER_HOOK(ENGINE_START, StartTakingArrivedReads);

Texture2D::Texture2D(int width, int height, eTextureFormat format, bool mipmaps)
    : Texture(width, height, mipmaps), m_Format(format) {}

// The set of reading textures holds plain pointers, so this one has to leave it before it is gone.
Texture2D::~Texture2D() { DropRead(); }

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path) { return FromFile(FileSpan(path), path); }

std::shared_ptr<Texture2D> Texture2D::FromFile(const FileSpan& file, const std::string& name) {
    return FromFile(file, name, true);
}

std::shared_ptr<Texture2D> Texture2D::FromFileWithoutLevels(const std::string& path) {
    return FromFile(FileSpan(path), path, false);
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const FileSpan& file, const std::string& name, bool mipmaps) {
    std::string header;
    try {
        // Only the header is read here: the size is known at once, while the pixels are decoded
        // apart from this call.
        header = file.Read(ImageCodec::PNG_HEADER_SIZE);
    } catch (const LoadError&) {
        // Told below as a file that holds no picture.
    }
    const auto picture = ImageCodec::ReadPngHeader(header);
    if (!picture) throw FormatError(name + " is not a PNG picture.");
    auto texture = std::make_shared<Texture2D>(picture->Width, picture->Height, eTextureFormat::RGBA32, mipmaps);
    texture->m_File = name;
    texture->m_Span = file;
    // Started once the texture exists, because the number of levels to prepare follows from its
    // size.
    texture->m_Pending = PictureDecoding::Start(file, texture->GetLevelCount());
    FilePictures& pictures = FilePictures::Get();
    const std::scoped_lock lock(pictures.Lock);
    pictures.Textures.push_back(texture);
    return texture;
}

void Texture2D::DecodeAhead() const {
    // Does nothing for a picture that is on the device, is being decoded already or has its pixels
    // at hand, so it can be called again freely.
    if (m_File.empty() || GetHandle() != 0 || m_Pending || !m_Pixels.empty()) return;
    m_Pending = PictureDecoding::Start(m_Span, GetLevelCount());
}

int Texture2D::GiveBackUndrawnPictures(int frame) {
    // Each Bind notes the current frame through Upload, and so does KeepAsDrawn. With `frame` 10,
    // a picture last drawn in frame 10 stays and one last drawn in 9 is given back.
    return GiveBackPicturesUnless([frame](const Texture2D& picture) { return picture.m_DrawnFrame >= frame; });
}

int Texture2D::GiveBackPicturesBut(const std::unordered_set<const Texture*>& kept) {
    return GiveBackPicturesUnless([&](const Texture2D& picture) { return kept.contains(&picture); });
}

int Texture2D::GiveBackPicturesUnless(const std::function<bool(const Texture2D&)>& isKept) {
    // Held by strong pointers gathered under the lock, so that no texture can vanish during the
    // work below and `isKept` runs with the lock free.
    std::vector<std::shared_ptr<Texture2D>> textures;
    {
        FilePictures& pictures = FilePictures::Get();
        const std::scoped_lock lock(pictures.Lock);
        std::erase_if(pictures.Textures, [](const std::weak_ptr<Texture2D>& texture) { return texture.expired(); });
        for (const std::weak_ptr<Texture2D>& weak : pictures.Textures)
            if (std::shared_ptr<Texture2D> texture = weak.lock()) textures.push_back(std::move(texture));
    }
    int count = 0;
    for (const std::shared_ptr<Texture2D>& texture : textures) {
        Texture2D& picture = *texture;
        // A texture whose pixels were changed since has no file to read them from again.
        const bool isAsRead = !picture.m_File.empty() && picture.m_FirstChangedRow >= picture.m_EndChangedRow;
        if (!isAsRead || picture.GetHandle() == 0 || isKept(picture)) continue;
        picture.DropHandle();
        picture.m_PartUploaded.reset();
        picture.m_Pending.reset();
        picture.m_Pixels = {};
        ++count;
    }
    return count;
}

// Spends about `bytes` on the wanted pictures that are not wholly on the device, and returns how
// many were sent something. `isAnyLeft` tells the caller to come again, be it for a picture still
// being decoded, one passed over for lack of budget, or one sent in part.
int Texture2D::HandOverDecoded(const std::unordered_set<const Texture*>& wanted, size_t bytes, bool& isAnyLeft,
                               double waitSeconds) {
    isAnyLeft = false;
    std::vector<std::shared_ptr<Texture2D>> missing;
    {
        FilePictures& pictures = FilePictures::Get();
        const std::scoped_lock lock(pictures.Lock);
        for (const std::weak_ptr<Texture2D>& weak : pictures.Textures) {
            std::shared_ptr<Texture2D> texture = weak.lock();
            if (texture && (texture->GetHandle() == 0 || texture->m_PartUploaded) && !texture->m_File.empty() &&
                wanted.contains(texture.get()))
                missing.push_back(std::move(texture));
        }
    }
    // A picture begun goes on first, so that each is whole as soon as it can be.
    std::ranges::stable_partition(missing, &Texture2D::IsPartlyOnDevice);
    const auto isDecoded = [](const Texture2D& picture) {
        return picture.m_PartUploaded || !picture.m_Pixels.empty() ||
               (picture.m_Pending && PictureDecoding::IsDone(*picture.m_Pending));
    };
    // One handed back since is read again, on a thread, for a later frame.
    for (const std::shared_ptr<Texture2D>& texture : missing)
        texture->DecodeAhead();
    // Waits only when not one picture is ready, and then just until the first is or the time is
    // up. With nothing decoded, the loop above has left each of them with a pending decode to wait
    // for.
    if (bytes > 0 && waitSeconds > 0 && !missing.empty() &&
        std::ranges::none_of(missing, [&](const auto& texture) { return isDecoded(*texture); })) {
        std::vector<std::shared_ptr<PictureDecoding::Pending>> pending;
        for (const std::shared_ptr<Texture2D>& texture : missing)
            pending.push_back(texture->m_Pending);
        PictureDecoding::WaitForAny(pending, waitSeconds);
    }
    int count = 0;
    size_t sent = 0;
    for (const std::shared_ptr<Texture2D>& texture : missing) {
        Texture2D& picture = *texture;
        // Pixels decoded here rather than for the device go whole, and so only as the first of a frame's when larger.
        const bool goesInRows = picture.m_PartUploaded || (picture.m_Pixels.empty() && picture.m_Pending);
        const size_t size = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight() * sizeof(Color32);
        // Rows can stop wherever the budget ends, but a whole picture cannot. With 1048576 bytes
        // to spend, a 1024 by 1024 picture held in memory takes 4194304, so it goes only while
        // nothing else has been sent in this call.
        if (!isDecoded(picture) || bytes == 0 || sent >= bytes || (!goesInRows && count > 0 && sent + size > bytes)) {
            isAnyLeft = true;
            continue;
        }
        const size_t before = CountUploads().Bytes;
        // Upload is reached through Bind and takes no budget of its own, so this one is passed
        // beside it. It goes back to no limit right after, because a bind for drawing needs the
        // whole picture.
        s_UploadBudget = bytes - sent;
        picture.Bind();
        s_UploadBudget = SIZE_MAX;
        sent += CountUploads().Bytes - before;
        ++count;
        if (picture.m_PartUploaded) isAnyLeft = true;
    }
    return count;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const auto texture = MakePlainTexture(Color::White());
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::Transparent() {
    static const auto texture = MakePlainTexture(Color::Clear());
    return texture;
}

void Texture2D::Resize(int width, int height, eTextureFormat format) {
    // The storage on the device has a fixed size, so the old handle cannot serve the new one. All
    // else that belongs to the old picture goes too, and Pixels() fills in blank texels if nothing
    // is put in their place.
    DropHandle();
    m_PartUploaded.reset();
    SetSize(width, height);
    m_Format = format;
    m_File.clear();
    m_Span = {};
    m_Pending.reset();
    DropRead();
    m_Pixels.clear();
    m_Coverage = {};
    MarkPixelsChanged();
}

Color Texture2D::GetPixel(int x, int y) const {
    if (Pixels().empty()) return Color::Clear();
    return m_Pixels[WrapTexel(y, GetHeight(), GetWrap()) * GetWidth() + WrapTexel(x, GetWidth(), GetWrap())].ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at halves, hence the shift. In a width of 4, a `u` of 0.5 gives 2 - 0.5 =
    // 1.5: x is 1, and texels 1 and 2 count half each. At the border x can be -1, which GetPixel
    // wraps or clamps.
    const Vector2 place = Vector2(u * GetWidth(), v * GetHeight()) - 0.5f;
    const int x = Math::FloorToInt(place.x);
    const int y = Math::FloorToInt(place.y);
    const auto along = [&](int row) { return Color::Lerp(GetPixel(x, row), GetPixel(x + 1, row), place.x - x); };
    return Color::Lerp(along(y), along(y + 1), place.y - y);
}

const std::vector<Color32>& Texture2D::GetPixels32() const { return Pixels(); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
    const Color32 pixel = Color32::FromColor(color);
    // A place outside the picture throws here, where GetPixel would wrap or clamp it.
    SetPixels32(x, y, 1, 1, {&pixel, 1});
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    std::vector<Color32> bytes(pixels.size());
    std::ranges::transform(pixels, bytes.begin(), Color32::FromColor);
    SetPixels32(bytes);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) { SetPixels32(0, 0, GetWidth(), GetHeight(), pixels); }

void Texture2D::SetPixels32(int x, int y, int width, int height, std::span<const Color32> pixels) {
    const bool fits =
        x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= GetWidth() && y + height <= GetHeight();
    // Checked before anything is touched, so a call that throws leaves the picture as it was.
    if (!fits || std::ssize(pixels) != width * height) throw ArgumentOutOfRangeError("pixels");
    // Has to come before the file is forgotten: a picture not yet decoded is read from it here,
    // and the texels outside the given rectangle keep their content.
    Color32* const all = Pixels().data();
    // From here on the pixels in memory are the only source, and without a file name the picture
    // is no longer given back or read again.
    m_File.clear();
    m_Span = {};
    for (int row = 0; row < height; ++row) {
        Color32* const start = all + (y + row) * GetWidth() + x;
        Fit(start, std::copy_n(pixels.data() + row * width, width, start));
    }
    // An end of 0 means that no change is waiting. Otherwise the range grows to span both: rows 10
    // to 12 and then 40 to 41, ends left out, become 10 to 41, with the rows between sent as well.
    m_FirstChangedRow = m_EndChangedRow > 0 ? std::min(m_FirstChangedRow, y) : y;
    m_EndChangedRow = std::max(m_EndChangedRow, y + height);
    m_Coverage = {};
    MarkPixelsChanged();
}

void Texture2D::ReadPixels(RenderTexture& source) {
    Resize(source.GetWidth(), source.GetHeight(), m_Format);
    m_Pixels = source.ReadPixels();
    Fit(m_Pixels.data(), m_Pixels.data() + m_Pixels.size());
    MarkPixelsChanged();
}

void Texture2D::ReadPixelsLater(RenderTexture& source, bool unpremultiplies) {
    // Comes before the new read is stored, since it drops whatever read is under way.
    Resize(source.GetWidth(), source.GetHeight(), m_Format);
    m_Reading = source.ReadPixelsLater();
    m_UnpremultipliesRead = unpremultiplies;
    // From now on the read is collected by TakeArrivedReads once it is done, or sooner by the
    // first call that needs the pixels.
    GetReadingTextures().insert(this);
}

void Texture2D::TakeArrivedReads() {
    // One a frame at most: each copies and converts a whole picture.
    for (Texture2D* texture : GetReadingTextures())
        if (texture->m_Reading->IsDone()) {
            // Takes the texture out of the set that this loop walks, so the loop must not go on
            // after it.
            texture->TakeRead();
            return;
        }
}

void Texture2D::TakeRead() const {
    // Moved out first, so that a read is taken once and Pixels() does not find it again.
    const std::unique_ptr<PixelRead> reading = std::move(m_Reading);
    GetReadingTextures().erase(const_cast<Texture2D*>(this));
    if (!reading) return;
    m_Pixels = reading->Take();
    // A result of another size is not converted. Pixels() sees that the count is wrong and puts
    // blank texels in its place.
    if (m_Pixels.size() != static_cast<size_t>(GetWidth()) * GetHeight()) return;
    Fit(m_Pixels.data(), m_Pixels.data() + m_Pixels.size());
    if (m_UnpremultipliesRead) PictureDecoding::Unpremultiply(m_Pixels.data(), m_Pixels.data() + m_Pixels.size());
}

void Texture2D::DropRead() {
    if (!m_Reading) return;
    GetReadingTextures().erase(this);
    m_Reading.reset();
}

void Texture2D::Unpremultiply() {
    std::vector<Color32>& pixels = Pixels();
    PictureDecoding::Unpremultiply(pixels.data(), pixels.data() + pixels.size());
    m_FirstChangedRow = 0;
    m_EndChangedRow = GetHeight();
    MarkPixelsChanged();
}

bool Texture2D::Decode(std::string_view bytes, int largestSide) {
    auto picture = ImageCodec::Decode(bytes, largestSide);
    // A picture that cannot be decoded leaves the old one untouched, as the resize comes after
    // this.
    if (!picture) return false;
    Resize(picture->Width, picture->Height, m_Format);
    m_Pixels = std::move(picture->Pixels);
    if (m_Format == eTextureFormat::ALPHA8) {
        // A mask is kept in alpha alone. A file without an alpha channel gives its green value
        // instead, so a grey of 128 becomes white with an alpha of 128.
        for (Color32& pixel : m_Pixels)
            pixel = {255, 255, 255, picture->HasAlpha ? pixel.a : pixel.g};
    }
    return true;
}

std::string Texture2D::EncodeToPng() const { return ImageCodec::EncodePng({GetWidth(), GetHeight(), true, Pixels()}); }

std::shared_ptr<Texture2D> Texture2D::MakeHalvedCopy(int halvings) const {
    int width = GetWidth();
    int height = GetHeight();
    const std::vector<Color32> rows = PictureDecoding::HalveStraight(Pixels(), width, height, halvings);
    // Made in the size that `width` and `height` hold after the halving; SetPixels32 throws unless
    // the rows fill it exactly.
    auto copy = std::make_shared<Texture2D>(width, height, m_Format, GetLevelCount() > 1);
    copy->SetPixels32(rows);
    return copy;
}

void Texture2D::KeepAsDrawn() { m_DrawnFrame = Time::Frame(); }

// Sends what the device lacks, in one of three ways: a new copy from the picture decoded ahead,
// the rows left over from an earlier start, or rows premultiplied here. It runs at each Bind and
// mostly finds nothing to do.
void Texture2D::Upload(bool isNew) {
    m_DrawnFrame = Time::Frame();
    if (isNew && !m_File.empty()) ScenePictures::Uploaded(*this);
    if (isNew && UploadDecodedAhead(s_UploadBudget)) return;
    // Goes before the changed rows, so that what is left of the file's picture cannot overwrite
    // them.
    if (m_PartUploaded) UploadMoreRows(s_UploadBudget);
    // New storage holds nothing yet, so it takes every row whatever was marked as changed.
    int first = isNew ? 0 : m_FirstChangedRow;
    int end = isNew ? GetHeight() : m_EndChangedRow;
    m_FirstChangedRow = m_EndChangedRow = 0;
    if (first >= end) return;
    const int levels = GetLevelCount();
    if (levels > 1) {
        // Each smaller level pairs rows, so a change covers whole pairs.
        const int pair = 1 << (levels - 1);
        // With 2 levels a pair is 2 rows: a change of rows 5 to 7, the end left out, grows to 4 to
        // 8. The end stops at the height where that is odd.
        first -= first % pair;
        end = std::min(GetHeight(), end + (pair - end % pair) % pair);
    }

    // A file's pixels, read from it when they are not at hand, can be read again, so they are handed over rather than
    // copied.
    std::vector<Color32> filePixels;
    const bool handsOver = isNew && !m_File.empty();
    // This leaves the picture without pixels in memory, and a later call that asks for them
    // decodes the file again.
    if (handsOver) filePixels = std::exchange(Pixels(), {});
    std::vector<Color32>& rows = handsOver ? filePixels : GetStagingRows();
    if (!handsOver) {
        const auto start = Pixels().begin() + static_cast<std::ptrdiff_t>(first) * GetWidth();
        // Premultiplying works in place, so it is done on a copy: the pixels kept for the getters
        // must stay straight.
        rows.assign(start, start + static_cast<std::ptrdiff_t>(end - first) * GetWidth());
    }
    const bool areOpaque = PictureDecoding::Premultiply(rows.data(), rows.data() + rows.size());
    // Opaque rows say nothing of the rows around them. A partial upload can therefore keep the
    // picture opaque or end that, but only a whole one can make it so.
    m_IsOpaque = areOpaque && (m_IsOpaque || end - first == GetHeight());
    // Pictures that change in part, as canvases do, are drawn whole.
    const bool isWhole = end - first == GetHeight();
    if (!isWhole)
        m_Coverage = {};
    else
        m_Coverage = areOpaque ? TexelCoverage::MakeOpaque(GetWidth(), GetHeight())
                               : TexelCoverage(rows.data(), GetWidth(), GetHeight());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GetWidth(), end - first, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // Halved here rather than by the device: the software renderer compiles a drawing program for that, which costs
    // more than a hundred milliseconds the first time, and tens for each large texture after it.
    int width = GetWidth();
    int height = end - first;
    std::vector<Color32> halved;
    for (int level = 1; level < levels; ++level) {
        // Each level is made from the one above, whose size `width` and `height` still hold, so
        // they are halved only afterwards. The start row halves with them: rows 4 to 8 land on
        // rows 2 to 4 of the next level.
        halved = PictureDecoding::HalveRows(level == 1 ? rows : halved, width, height);
        first /= 2;
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, first, width, height, GL_RGBA, GL_UNSIGNED_BYTE, halved.data());
    }
    if (!handsOver && rows.capacity() > KEPT_STAGING_PIXELS) rows = {};
    Gl::Check();
}

void Texture2D::CountOwnMemory(TextureMemory& memory) const {
    memory.File = m_File;
    // Looks at the pixels directly rather than through Pixels(), since counting must not decode a
    // picture. The capacity is what the memory really takes, also where fewer pixels are in use.
    memory.HeldBytes = m_Pixels.capacity() * sizeof(Color32);
    if (m_PartUploaded)
        for (const std::vector<Color32>& level : m_PartUploaded->Picture.Levels)
            memory.HeldBytes += level.capacity() * sizeof(Color32);
}

// Tries to use the picture decoded for the device, levels and all. On false nothing has been sent,
// and Upload goes on with the pixels that Pixels() gets.
bool Texture2D::UploadDecodedAhead(size_t bytes) {
    if (m_File.empty() || !m_Pixels.empty() || !m_Pending) return false;
    // The pending decode is taken off the texture whatever comes of it, so a failed one is not
    // tried twice.
    std::optional<PictureDecoding::DevicePicture> picture =
        PictureDecoding::TakeForDevice(*std::exchange(m_Pending, nullptr));
    // The storage was made from the size in the header, so a picture or a chain of levels that
    // differs from it cannot go in.
    if (!picture || picture->Width != GetWidth() || picture->Height != GetHeight() ||
        std::ssize(picture->Levels) != GetLevelCount())
        return false;
    m_FirstChangedRow = m_EndChangedRow = 0;
    m_IsOpaque = picture->IsOpaque;
    m_Coverage = picture->Coverage;
    // Moves the picture away, which is why its opacity and coverage are copied out above. Both
    // then describe the whole picture, even while rows of it are still to come.
    m_PartUploaded = std::make_unique<PartUploaded>(PartUploaded{std::move(*picture)});
    UploadMoreRows(bytes);
    return true;
}

// Sends rows from where the last call stopped, the full size first and then the smaller levels,
// until `bytes` is used up or all is sent.
void Texture2D::UploadMoreRows(size_t bytes) {
    PartUploaded& part = *m_PartUploaded;
    std::vector<std::vector<Color32>>& levels = part.Picture.Levels;
    size_t sent = 0;
    while (part.Level < std::ssize(levels) && sent < bytes) {
        const int width = std::max(GetWidth() >> part.Level, 1);
        const int height = std::max(GetHeight() >> part.Level, 1);
        const size_t rowBytes = static_cast<size_t>(width) * sizeof(Color32);
        // At least one row goes each time, or a budget below a row would never get anywhere. With
        // rows of 4000 bytes and a budget of 10000, 2 rows go first, then 1 more for the 2000
        // left: 12000 in all, over by less than a row.
        const auto rows =
            static_cast<int>(std::min<size_t>(height - part.Row, std::max<size_t>((bytes - sent) / rowBytes, 1)));
        std::vector<Color32>& pixels = levels[part.Level];
        glTexSubImage2D(GL_TEXTURE_2D, part.Level, 0, part.Row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + static_cast<size_t>(part.Row) * width);
        sent += rows * rowBytes;
        part.Row += rows;
        if (part.Row < height) continue;
        // The level is on the device whole, and its memory goes at once.
        pixels = {};
        ++part.Level;
        part.Row = 0;
    }
    // Counted by what was really sent: Bind then leaves out the full size, and HandOverDecoded
    // subtracts it from the frame's budget.
    CountUploadedBytes(sent);
    // Comes after the last use of `part` and `levels`, which refer into what is destroyed here.
    if (part.Level >= std::ssize(levels)) m_PartUploaded.reset();
    Gl::Check();
}

// Gives the pixels from the first source that has them: a read from the device, those in memory,
// the decode under way, the file itself, and at last blank ones. The result always has width times
// height texels, so callers can index it without a check, except in a picture of size 0.
std::vector<Color32>& Texture2D::Pixels() const {
    const size_t count = static_cast<size_t>(GetWidth()) * GetHeight();
    if (m_Reading) TakeRead();
    // The count alone tells whether the pixels are at hand; it is wrong after a resize and after
    // they were handed over to the device.
    if (m_Pixels.size() == count) return m_Pixels;
    if (!m_File.empty()) {
        std::optional<ImageCodec::Picture> picture;
        if (const auto pending = std::exchange(m_Pending, nullptr)) picture = PictureDecoding::Take(*pending);
        // Reached when no decode was under way or it gave nothing; the file is then decoded here,
        // and the caller waits for it.
        if (!picture) picture = ImageCodec::Decode(m_Span.Read());
        if (picture && picture->Pixels.size() == count) return m_Pixels = std::move(picture->Pixels);
        Log::Error("The picture {} is damaged.", m_File);
    }
    Color32 blank{0, 0, 0, 0};
    // Blank depends on the format: fully clear for one with alpha, white with an alpha of 0 for
    // ALPHA8, and opaque black for RGB24 and RGB565.
    Fit(&blank, &blank + 1);
    m_Pixels.assign(count, blank);
    return m_Pixels;
}

// Brings texels to what the format can hold: ALPHA8 keeps only alpha, and the two without alpha
// become opaque. RGB565 colours keep all their eight bits, and fitting twice changes nothing more.
void Texture2D::Fit(Color32* pixel, const Color32* end) const {
    if (m_Format == eTextureFormat::ALPHA8) {
        for (; pixel != end; ++pixel)
            *pixel = {255, 255, 255, pixel->a};
    } else if (m_Format == eTextureFormat::RGB24 || m_Format == eTextureFormat::RGB565) {
        for (; pixel != end; ++pixel)
            pixel->a = 255;
    }
}

}
