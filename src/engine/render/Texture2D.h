#pragma once

#include "engine/core/Color32.h"
#include "engine/render/TexelCoverage.h"
#include "engine/render/Texture.h"
#include "engine/resources/Content.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

class PixelRead;
class RenderTexture;
namespace PictureDecoding {
class Pending;
struct DevicePicture;
}

/// Pixels are always kept as four bytes. The RGB formats are opaque; `ALPHA8` is white with an alpha.
enum class eTextureFormat { ARGB32, RGBA32, RGB24, RGB565, ALPHA8 };

/// A texture whose pixels, with straight alpha, can be read and written. Changes show at the next draw.
class Texture2D : public Texture {
public:
    /// Starts as transparent black, or as the nearest that the format allows. An empty texture draws nothing.
    explicit Texture2D(int width = 0, int height = 0, eTextureFormat format = eTextureFormat::RGBA32,
                       bool mipmaps = false);
    ~Texture2D() override;

    /// Reads only the size of a PNG file now, and starts decoding its pixels on another thread, for when they are
    /// needed. Throws for any other file.
    static std::shared_ptr<Texture2D> FromFile(const std::string& path);
    /// The same for a PNG file that lies within another, named by `name` in what is logged and counted.
    static std::shared_ptr<Texture2D> FromFile(const FileSpan& file, const std::string& name);
    /// The same without smaller levels, so that it draws small as a texture that decodes the file's bytes does, such
    /// as a photo that the game kept.
    static std::shared_ptr<Texture2D> FromFileWithoutLevels(const std::string& path);
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Transparent();

    eTextureFormat GetFormat() const { return m_Format; }
    /// Discards the pixels.
    void Resize(int width, int height, eTextureFormat format);

    /// Places outside the texture follow its wrap mode.
    Color GetPixel(int x, int y) const;
    /// `u` and `v` run from 0 to 1 between the texture's outer edges.
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color32>& GetPixels32() const;

    void SetPixel(int x, int y, const Color& color);
    /// These take whole rows from the bottom up, and throw when the count or the block does not fit.
    void SetPixels(std::span<const Color> pixels);
    void SetPixels32(std::span<const Color32> pixels);
    void SetPixels32(int x, int y, int width, int height, std::span<const Color32> pixels);

    /// Takes the size and the pixels of `source`, unchanged but for what the format drops.
    void ReadPixels(RenderTexture& source);
    /// The same without waiting for the device to draw them: its size now, its pixels once the device hands them
    /// back, which the start of each frame looks for. Whatever needs them sooner waits for them then. With
    /// `unpremultiplies`, they come in the straight alpha kept here, as `Unpremultiply` leaves them.
    void ReadPixelsLater(RenderTexture& source, bool unpremultiplies);
    /// Whether pixels read later are still on their way.
    bool IsReading() const { return m_Reading != nullptr; }
    /// Takes the pixels of each texture reading them later that the device has handed back.
    static void TakeArrivedReads();
    /// Turns pixels drawn premultiplied, as those read from a render texture are, into the straight alpha kept here.
    void Unpremultiply();

    /// Takes the size and the pixels of a PNG or JPEG file's bytes, or answers false and stays as it is. Transparency
    /// is kept whatever the format; for `ALPHA8`, a picture without any gives its brightness as the alpha. A picture
    /// with a side longer than `largestSide` is refused before its pixels are read.
    bool Decode(std::string_view bytes, int largestSide = 8192);
    std::string EncodeToPng() const;
    /// A copy of the same format, half as wide and high `halvings` times over, each pixel the mean of those it covers.
    std::shared_ptr<Texture2D> MakeHalvedCopy(int halvings) const;

    bool IsOpaque() const override { return m_IsOpaque; }
    void KeepAsDrawn() override;
    const TexelCoverage* GetCoverage() const override { return m_Coverage.IsKnown() ? &m_Coverage : nullptr; }

    /// Starts decoding the file's pixels on another thread, for a texture whose pixels are with neither the device nor
    /// this process: its next draw then finds them ready.
    void DecodeAhead() const;
    /// Hands back the device's copy of each picture of a file that has not been drawn since the frame `frame`, and
    /// whose pixels were left as read: a later draw reads the file again. Answers how many there were.
    static int GiveBackUndrawnPictures(int frame);
    /// The same for each picture but those listed.
    static int GiveBackPicturesBut(const std::unordered_set<const Texture*>& kept);
    /// Hands the device those of the pictures of files in `wanted` that it lacks, or has in part, and whose pixels are
    /// decoded, until `bytes` have gone: a picture larger than what is left of them goes in rows, and the rest of it
    /// in the next call, or whole in its next draw. When none is decoded yet, waits up to `waitSeconds` for the first
    /// of them. Answers how many went, whole or in part, and in `isAnyLeft` whether any is still missing or in part.
    static int HandOverDecoded(const std::unordered_set<const Texture*>& wanted, size_t bytes, bool& isAnyLeft,
                               double waitSeconds = 0);
    /// Whether the device holds only some rows of it, the rest to follow.
    bool IsPartlyOnDevice() const { return m_PartUploaded != nullptr; }

private:
    static std::shared_ptr<Texture2D> FromFile(const FileSpan& file, const std::string& name, bool mipmaps);
    void Upload(bool isNew) override;
    bool HasUploadLeft() const override { return m_PartUploaded != nullptr; }
    void CountOwnMemory(TextureMemory& memory) const override;
    /// Hands the device the file's pixels that a thread made ready for it, about `bytes` of them and the rest later.
    /// Answers false when there are none.
    bool UploadDecodedAhead(size_t bytes);
    /// Hands the device more of the rows still missing there, about `bytes` of them; all of them for `SIZE_MAX`.
    void UploadMoreRows(size_t bytes);
    std::vector<Color32>& Pixels() const;
    /// Takes the pixels read later, waiting for them if need be.
    void TakeRead() const;
    void DropRead();
    /// Hands back the device's copy of each picture of a file, left as read, that `isKept` does not keep.
    static int GiveBackPicturesUnless(const std::function<bool(const Texture2D&)>& isKept);
    /// Drops the channels that the format lacks.
    void Fit(Color32* pixel, const Color32* end) const;

    eTextureFormat m_Format;
    /// Set while the pixels are those of this file, and so need not stay in memory: its name, and where it lies.
    std::string m_File;
    FileSpan m_Span;
    /// The file's pixels on their way, until they are first needed.
    mutable std::shared_ptr<PictureDecoding::Pending> m_Pending;
    /// The file's pixels ready for the device while only some of their rows are there: the level and the row that go
    /// next.
    struct PartUploaded;
    std::unique_ptr<PartUploaded> m_PartUploaded;
    mutable std::vector<Color32> m_Pixels;
    /// The pixels on their way back from the device, and whether they come premultiplied.
    mutable std::unique_ptr<PixelRead> m_Reading;
    bool m_UnpremultipliesRead = false;
    /// The frame that last drew it, for handing back what is no longer drawn.
    int m_DrawnFrame = 0;
    int m_FirstChangedRow = 0;
    int m_EndChangedRow = 0;
    bool m_IsOpaque = false;
    /// Of the device's copy, while no pixel has changed since.
    TexelCoverage m_Coverage;
};

}
