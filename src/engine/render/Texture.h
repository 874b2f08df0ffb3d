#pragma once

#include "engine/core/Enums.h"
#include "engine/resources/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class TexelCoverage;

enum class eTextureFilter { POINT, BILINEAR };
ENUM_NAMES(eTextureFilter, POINT, BILINEAR)

enum class eTextureWrap { CLAMP, REPEAT };
ENUM_NAMES(eTextureWrap, CLAMP, REPEAT)

/// What one texture holds, for telling where the memory goes.
struct TextureMemory {
    /// The file that its pixels were read from, or empty for one made or drawn in the game.
    std::string File;
    bool IsDrawnInto = false;
    /// The device's copy, with its smaller levels.
    size_t DeviceBytes = 0;
    /// The pixels kept in this process beside it.
    size_t HeldBytes = 0;
};

/// What making the device's copies of textures has cost so far: how many, their bytes, and the processor time of the
/// thread that made them, for telling where a frame's time goes.
struct TextureUploads {
    int Count = 0;
    size_t Bytes = 0;
    double Milliseconds = 0;
    /// The same by the clock, with the waits for pictures still being decoded.
    double ClockMilliseconds = 0;
};

/// A picture that materials can draw with. Row 0 is the bottom one. It reaches the graphics device when first drawn.
class Texture : public Asset {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    eTextureFilter GetFilter() const { return m_Filter; }
    void SetFilter(eTextureFilter filter);
    eTextureWrap GetWrap() const { return m_Wrap; }
    void SetWrap(eTextureWrap wrap);

    /// Brings the device's premultiplied copy up to date, and binds it to the active texture unit.
    void Bind();
    /// Whether the device has a copy, even an outdated one.
    bool IsOnDevice() const { return m_Handle != 0; }
    /// Whether the device's copy is known to have no see-through pixel.
    virtual bool IsOpaque() const { return false; }
    /// Whether drawing it small reads its half-size level. Without, a level's bias in a lookup changes no pixel.
    bool SamplesLevels() const { return m_Mipmaps && !IsOpaque() && m_Filter == eTextureFilter::BILINEAR; }
    /// Where the device's copy is known to be clear, for drawing only what shows of it. Null when not known.
    virtual const TexelCoverage* GetCoverage() const { return nullptr; }
    /// Changes whenever its pixels may have, and differs between any two textures: what was drawn from a texture of the
    /// same revision looks the same.
    std::uint64_t GetPixelsRevision() const { return m_PixelsRevision; }
    /// Whether something may draw into it at any moment, so that its revision says nothing of the frame to come.
    virtual bool IsDrawnInto() const { return false; }
    /// Counts it as drawn in this frame, where a frame leaves it out because it would change no pixel.
    virtual void KeepAsDrawn() {}

    /// What every texture alive holds. Call it on the thread that draws.
    static std::vector<TextureMemory> CountMemory();
    static const TextureUploads& CountUploads();

protected:
    /// Negative sizes count as 0.
    Texture(int width, int height, bool mipmaps);

    /// Called with the handle bound; `isNew` says that its storage has just been made.
    virtual void Upload(bool isNew) = 0;
    /// Whether the device's copy still lacks some of the rows that an upload began with.
    virtual bool HasUploadLeft() const { return false; }
    /// Counts bytes handed to the device in part of a picture; a texture that counts none has its whole size counted
    /// as its storage is made.
    static void CountUploadedBytes(size_t bytes);
    /// Fills in what the subclass knows of its memory: its file and the pixels that it keeps.
    virtual void CountOwnMemory(TextureMemory& /*memory*/) const {}
    unsigned GetHandle() const { return m_Handle; }
    bool HasMipmaps() const { return m_Mipmaps; }
    /// The levels of the device's copy, the full size among them.
    int GetLevelCount() const;
    void DropHandle();
    void SetSize(int width, int height);
    void MarkPixelsChanged() { m_PixelsRevision = ++s_LastPixelsRevision; }

    int m_Width = 0;
    int m_Height = 0;

private:
    bool m_Mipmaps;
    eTextureFilter m_Filter = eTextureFilter::BILINEAR;
    eTextureWrap m_Wrap = eTextureWrap::CLAMP;
    bool m_IsSamplingSet = false;
    /// What `SamplesLevels` said when the device's sampling was last set.
    bool m_SampledLevels = false;
    unsigned m_Handle = 0;
    static inline std::uint64_t s_LastPixelsRevision = 0;
    std::uint64_t m_PixelsRevision = ++s_LastPixelsRevision;
};

}
