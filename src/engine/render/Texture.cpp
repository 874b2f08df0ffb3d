#include "engine/render/Texture.h"

#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <bit>

namespace Engine {

namespace {

// Smaller levels would mix neighbours on an atlas page.
constexpr int MIPMAP_LEVELS = 2;

}

Texture::Texture(int width, int height, bool mipmaps) : m_Mipmaps(mipmaps) { SetSize(width, height); }

Texture::~Texture() { DropHandle(); }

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
    if (isNew) {
        glGenTextures(1, &m_Handle);
    }
    glBindTexture(GL_TEXTURE_2D, m_Handle);
    if (isNew) glTexStorage2D(GL_TEXTURE_2D, GetLevelCount(), GL_RGBA8, std::max(m_Width, 1), std::max(m_Height, 1));
    Upload(isNew);
    if (isNew || !m_IsSamplingSet) {
        // Choosing a level slows the software renderer, which hurts most on backgrounds, and they have no edge to
        // alias.
        const bool usesLevels = m_Mipmaps && !IsOpaque();
        const bool smooth = m_Filter == eTextureFilter::BILINEAR;
        const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = m_Wrap == eTextureWrap::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth && usesLevels ? GL_LINEAR_MIPMAP_NEAREST : filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        m_IsSamplingSet = true;
    }
}

int Texture::GetLevelCount() const {
    if (!m_Mipmaps) return 1;
    const auto longest = static_cast<unsigned>(std::max({m_Width, m_Height, 1}));
    return std::min(MIPMAP_LEVELS, static_cast<int>(std::bit_width(longest)));
}

void Texture::DropHandle() {
    if (m_Handle != 0 && Window::HasContext()) glDeleteTextures(1, &m_Handle);
    m_Handle = 0;
}

void Texture::SetSize(int width, int height) {
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
}

}
