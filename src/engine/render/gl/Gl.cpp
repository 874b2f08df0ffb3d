#include "engine/render/gl/Gl.h"

#include "engine/core/Log.h"

namespace Engine::Gl {

namespace {

/// Left, bottom, right and top.
glm::ivec4 GetPixelEdges(const Rect& rect) { return glm::round(Vector4(rect.GetMin(), rect.GetMax())); }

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
    SetScissor({});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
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
