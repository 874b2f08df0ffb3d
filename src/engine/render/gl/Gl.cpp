#include "engine/render/gl/Gl.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Gl {

namespace {

/// Left, bottom, right and top.
glm::ivec4 GetPixelEdges(const Rect& rect) { return glm::round(Vector4(rect.GetMin(), rect.GetMax())); }

/// The software renderer fills every pixel by itself, and copies between pictures of one layout as plain memory.
bool IsSoftwareRenderer() {
    static const bool isSoftware = [] {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string_view text = name ? name : "";
        return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos;
    }();
    return isSoftware;
}

/// The software renderer copies from the window, whose pixels lie in another order than a texture's, through a
/// drawing program of its own, which it builds the first time in more than a frame's time. Read out of the window into
/// memory and handed to the texture of the bound target, the same pixels take no longer, and nothing is built.
/// Answers false when the target has no texture to hand them to.
bool CopyOutOfWindow(const glm::ivec4& from, const glm::ivec4& to) {
    GLint type = GL_NONE;
    GLint texture = 0;
    GLint level = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_TEXTURE) return false;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
    const int width = from.z - from.x;
    const int height = from.w - from.y;
    if (width <= 0 || height <= 0) return true;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(from.x, from.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glTexSubImage2D(GL_TEXTURE_2D, level, to.x, to.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return true;
}

}

void SetScissor(const std::optional<Rect>& pixels) {
    if (!pixels) return glDisable(GL_SCISSOR_TEST);
    const glm::ivec4 edges = GetPixelEdges(*pixels);
    glEnable(GL_SCISSOR_TEST);
    glScissor(edges.x, edges.y, std::max(edges.z - edges.x, 0), std::max(edges.w - edges.y, 0));
}

void Clear(const Color& color, const std::optional<Rect>& pixels) {
    SetScissor(pixels);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Copy(GLuint source, const Rect& from, GLuint destination, const Rect& to) {
    const glm::ivec4 a = GetPixelEdges(from);
    const glm::ivec4 b = GetPixelEdges(to);
    const GLenum filter = from.GetSize() == to.GetSize() ? GL_NEAREST : GL_LINEAR;
    const bool isSameSize = a.z - a.x == b.z - b.x && a.w - a.y == b.w - b.y;
    SetScissor({});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    if (source == 0 && destination != 0 && isSameSize && IsSoftwareRenderer() && CopyOutOfWindow(a, b)) return Check();
    glBlitFramebuffer(a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, GL_COLOR_BUFFER_BIT, filter);
    Check();
}

void Check([[maybe_unused]] std::source_location where) {
#ifndef NDEBUG
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Error("{}:{}: graphics error {:#x}", where.file_name(), where.line(), error);
#endif
}

}
