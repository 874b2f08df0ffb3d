#pragma once

#include "engine/core/Color32.h"
#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class PixelRead;

/// Every format is stored as four bytes a pixel.
enum class eRenderTextureFormat { ARGB32, RGB565, DEFAULT };
ENUM_NAMES(eRenderTextureFormat, ARGB32, RGB565, DEFAULT)

/// A texture that cameras and painters draw into. Its pixels are premultiplied and start as transparent black.
/// Clearing and reading it need no graphics device until something has been drawn. A temporary one is simply a new one.
class RenderTexture : public Texture {
public:
    static void Describe(Fields<RenderTexture>& fields);

    /// Drawing is sorted, never depth-tested, so `depthBits` is only remembered.
    explicit RenderTexture(int width = 0, int height = 0, int depthBits = 0,
                           eRenderTextureFormat format = eRenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int GetDepthBits() const { return m_DepthBits; }
    eRenderTextureFormat GetFormat() const { return m_Format; }

    Rect GetRect() const { return {0, 0, static_cast<float>(GetWidth()), static_cast<float>(GetHeight())}; }

    /// True from `Create` or the first use until `Release`.
    bool IsCreated() const { return m_IsCreated; }
    void Create() { m_IsCreated = true; }
    /// Frees the pixels. The texture can still be used, and is then blank.
    void Release();

    /// Stores the colour as it is given, without premultiplying it.
    void Clear(const Color& color);
    /// Has the device make its pixels now, cleared to `color`, rather than in the frame that first draws into it, and
    /// leaves the device's target as it was.
    void Prepare(const Color& color);
    void Clear(const Color& color, const Rect& pixels);
    std::vector<Color32> ReadPixels();
    /// The pixels of a block of it, from its bottom left, row by row: far less for the device to hand back than all.
    std::vector<Color32> ReadPixels(int x, int y, int width, int height);
    /// The same into `pixels`, which keeps its memory: a reader that reads often reuses it rather than having new
    /// pages made ready for every read.
    void ReadPixels(int x, int y, int width, int height, std::vector<Color32>& pixels);
    /// All of them, read without waiting for the device to draw what it was given before.
    std::unique_ptr<PixelRead> ReadPixelsLater();

    /// Makes it the device's target for drawing and reading, and answers its framebuffer. Unbinds the active texture.
    unsigned BindAsTarget();

    bool IsDrawnInto() const override { return true; }

private:
    void Upload(bool isNew) override;
    void CountOwnMemory(TextureMemory& memory) const override { memory.IsDrawnInto = true; }

    int m_DepthBits;
    eRenderTextureFormat m_Format;
    bool m_IsCreated = false;
    std::optional<Color> m_PendingClear = Color{0, 0, 0, 0};
    unsigned m_Framebuffer = 0;
};

}
