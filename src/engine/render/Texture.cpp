/*
 * Keeps the device side of a picture. The first Bind makes a handle and its storage, every Bind
 * lets the subclass send what it still owes through Upload, and the filter and wrap are set again
 * only when they no longer match. The setters therefore touch no device state: they clear a flag
 * that the next Bind acts on. The constructor and destructor enter and remove each texture in a
 * locked set, which CountMemory walks, while the upload totals have no lock of their own.
 */
#include "engine/render/Texture.h"

#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"

#include <time.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <mutex>
#include <unordered_set>

namespace Engine {

namespace {

// Smaller levels would mix neighbours on an atlas page.
constexpr int MIPMAP_LEVELS = 2;

/// Every texture alive, for counting their memory. Textures can be let go of on any thread.
struct AllTextures {
    std::mutex Lock;
    std::unordered_set<const Texture*> Textures;

    static AllTextures& Get() {
        // Never deleted, so a texture held by a static object can still take itself out of the set
        // while the program ends.
        static auto* all = new AllTextures;
        return *all;
    }
};

TextureUploads s_Uploads;

// Processor time of the calling thread alone: time spent waiting does not add to it, which is why
// Bind also reads the steady clock.
double GetThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_nsec) / 1e6;
}

// Four bytes a texel, with both sides halved from level to level and never counted below 1. A 256
// by 128 texture with 2 levels gives 131072 + 32768 = 163840 bytes.
size_t GetDeviceBytes(int width, int height, int levels) {
    size_t all = 0;
    for (int level = 0; level < levels; ++level) {
        all += static_cast<size_t>(std::max(width, 1)) * std::max(height, 1) * 4;
        width /= 2;
        height /= 2;
    }
    return all;
}

}

Texture::Texture(int width, int height, bool mipmaps) : m_Mipmaps(mipmaps) {
    SetSize(width, height);
    AllTextures& all = AllTextures::Get();
    const std::scoped_lock lock(all.Lock);
    all.Textures.insert(this);
}

Texture::~Texture() {
    DropHandle();
    AllTextures& all = AllTextures::Get();
    const std::scoped_lock lock(all.Lock);
    all.Textures.erase(this);
}

std::vector<TextureMemory> Texture::CountMemory() {
    AllTextures& all = AllTextures::Get();
    const std::scoped_lock lock(all.Lock);
    std::vector<TextureMemory> memory;
    memory.reserve(all.Textures.size());
    for (const Texture* texture : all.Textures) {
        TextureMemory& counted = memory.emplace_back();
        if (texture->m_Handle != 0)
            counted.DeviceBytes = GetDeviceBytes(texture->m_Width, texture->m_Height, texture->GetLevelCount());
        // Runs with the lock held, so an override must not make or destroy a texture: the mutex
        // cannot be taken twice by one thread.
        texture->CountOwnMemory(counted);
    }
    return memory;
}

const TextureUploads& Texture::CountUploads() { return s_Uploads; }

void Texture::CountUploadedBytes(size_t bytes) { s_Uploads.Bytes += bytes; }

void Texture::SetFilter(eTextureFilter filter) {
    m_Filter = filter;
    m_IsSamplingSet = false;
}

void Texture::SetWrap(eTextureWrap wrap) {
    m_Wrap = wrap;
    m_IsSamplingSet = false;
}

void Texture::Bind() {
    Window::MakeCurrent();
    const bool isNew = m_Handle == 0;
    // A bind that has nothing new to make and no rows left over reads no clock, which keeps the
    // common case cheap.
    const bool isCounted = isNew || HasUploadLeft();
    const double start = isCounted ? GetThreadMilliseconds() : 0;
    const auto clockStart = isCounted ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    if (isNew) {
        glGenTextures(1, &m_Handle);
    }
    glBindTexture(GL_TEXTURE_2D, m_Handle);
    // This storage cannot change its size or level count afterwards, so a resize has to drop the
    // handle first. A side of 0 becomes 1, since the device refuses empty storage.
    if (isNew) glTexStorage2D(GL_TEXTURE_2D, GetLevelCount(), GL_RGBA8, std::max(m_Width, 1), std::max(m_Height, 1));
    const size_t bytesBefore = s_Uploads.Bytes;
    Upload(isNew);
    if (isNew) {
        ++s_Uploads.Count;
        // An Upload that called CountUploadedBytes has already moved the total; adding the full
        // size as well would count those bytes twice.
        if (s_Uploads.Bytes == bytesBefore) s_Uploads.Bytes += GetDeviceBytes(m_Width, m_Height, GetLevelCount());
    }
    if (isCounted) {
        s_Uploads.Milliseconds += GetThreadMilliseconds() - start;
        s_Uploads.ClockMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clockStart).count();
    }
    // An upload can change whether it is opaque, and with it the sampling.
    if (isNew || !m_IsSamplingSet || m_SampledLevels != SamplesLevels()) {
        // Choosing a level slows the software renderer, which hurts most on backgrounds, and they have no edge to
        // alias.
        const bool usesLevels = SamplesLevels();
        const bool smooth = m_Filter == eTextureFilter::BILINEAR;
        const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = m_Wrap == eTextureWrap::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Only shrinking can choose between levels; it reads the nearest one and blends within it.
        // Enlarging has no such mode, so it takes the plain filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, usesLevels ? GL_LINEAR_MIPMAP_NEAREST : filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        m_IsSamplingSet = true;
        m_SampledLevels = usesLevels;
    }
}

int Texture::GetLevelCount() const {
    if (!m_Mipmaps) return 1;
    // The bit width is the length of the full chain of levels: 1 for a longest side of 1, 2 for 2
    // or 3, and 11 for 1024, which the limit cuts to 2.
    const auto longest = static_cast<unsigned>(std::max({m_Width, m_Height, 1}));
    return std::min(MIPMAP_LEVELS, static_cast<int>(std::bit_width(longest)));
}

void Texture::DropHandle() {
    if (m_Handle != 0 && Window::HasContext()) glDeleteTextures(1, &m_Handle);
    // Forgotten even when no context is left to delete it in, so that the next Bind starts with
    // new storage.
    m_Handle = 0;
}

void Texture::SetSize(int width, int height) {
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
}

}
