/*
 * Puts off work on the device as long as it can: a clear of the whole texture only stores a
 * colour, and reads made while that colour is pending are answered from it. Binding the texture as
 * a target is what brings the framebuffer and the stored clear to the device, through Upload, and
 * from then on pixels are read back from there. Release returns to a pending transparent clear, so
 * the texture can be used again.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Errors.h"
#include "engine/platform/Window.h"
#include "engine/reflection/Fields.h"
#include "engine/render/PixelRead.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

REGISTER_TYPE(RenderTexture, Asset);

void RenderTexture::Describe(Fields<RenderTexture>& fields) {
    fields.Required("width", &RenderTexture::m_Width);
    fields.Required("height", &RenderTexture::m_Height);
}

RenderTexture::RenderTexture(int width, int height, int depthBits, eRenderTextureFormat format)
    : Texture(width, height, false), m_DepthBits(depthBits), m_Format(format) {}

RenderTexture::~RenderTexture() { Release(); }

// The framebuffer is deleted only while there is a context but forgotten either way, so a second
// call deletes nothing twice.
void RenderTexture::Release() {
    if (m_Framebuffer != 0 && Window::HasContext()) glDeleteFramebuffers(1, &m_Framebuffer);
    m_Framebuffer = 0;
    DropHandle();
    m_PendingClear = Color::Clear();
    m_IsCreated = false;
}

void RenderTexture::Clear(const Color& color) {
    m_PendingClear = color;
    m_IsCreated = true;
}

void RenderTexture::Clear(const Color& color, const Rect& pixels) {
    if (pixels == GetRect()) return Clear(color);
    // Bound before clearing, so that a clear still pending reaches the whole texture first and the
    // block's colour lands on top.
    BindAsTarget();
    Gl::Clear(color, pixels);
}

std::vector<Color32> RenderTexture::ReadPixels() { return ReadPixels(0, 0, GetWidth(), GetHeight()); }

std::vector<Color32> RenderTexture::ReadPixels(int x, int y, int width, int height) {
    std::vector<Color32> pixels;
    ReadPixels(x, y, width, height, pixels);
    return pixels;
}

void RenderTexture::ReadPixels(int x, int y, int width, int height, std::vector<Color32>& pixels) {
    const bool fits =
        x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= GetWidth() && y + height <= GetHeight();
    if (!fits) throw ArgumentOutOfRangeError("pixels");
    const size_t count = static_cast<size_t>(width) * height;
    // While a clear is pending every texel has its colour. The fallback colour only meets an empty
    // block, where nothing is stored.
    if (m_PendingClear || count == 0) {
        pixels.assign(count, Color32::FromColor(m_PendingClear.value_or(Color::Clear())));
        return;
    }
    // The device writes every texel: what the memory held before is never seen.
    pixels.resize(count);
    BindAsTarget();
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Gl::Check();
}

std::unique_ptr<PixelRead> RenderTexture::ReadPixelsLater() {
    if (m_PendingClear || GetWidth() == 0 || GetHeight() == 0)
        return std::make_unique<PixelRead>(GetWidth(), GetHeight(), ReadPixels());
    // PixelRead reads whichever target is bound when it is constructed.
    BindAsTarget();
    return std::make_unique<PixelRead>(GetWidth(), GetHeight());
}

void RenderTexture::Prepare(const Color& color) {
    Clear(color);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    BindAsTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    Gl::Check();
}

unsigned RenderTexture::BindAsTarget() {
    // Goes before the framebuffer is bound, since Upload is what creates m_Framebuffer.
    Bind();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    return m_Framebuffer;
}

void RenderTexture::Upload(bool isNew) {
    m_IsCreated = true;
    if (isNew) {
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetHandle(), 0);
    }
    // A texture that is not new has not had its framebuffer bound above. The reset keeps a later
    // upload from wiping what was drawn since.
    if (m_PendingClear) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        Gl::Clear(*m_PendingClear);
        m_PendingClear.reset();
    }
}

}
