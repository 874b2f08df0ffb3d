#include "engine/render/PixelRead.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"

#include <cstdint>

namespace Engine {

namespace {

GLsync AsFence(void* fence) { return static_cast<GLsync>(fence); }

/// A wait on the fence long enough for any drawing; looked at again while the device is still not done.
constexpr GLuint64 WAIT_NANOSECONDS = 1'000'000'000;

}

PixelRead::PixelRead(int width, int height) : m_Width(width), m_Height(height) {
    const auto bytes = static_cast<GLsizeiptr>(width) * height * static_cast<GLsizeiptr>(sizeof(Color32));
    glGenBuffers(1, &m_Buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_Buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_Fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Handed to the device now, so that it works on them while the frame goes on, and a look that does not flush
    // sees them arrive.
    glFlush();
    Gl::Check();
}

PixelRead::PixelRead(int width, int height, std::vector<Color32> pixels)
    : m_Width(width), m_Height(height), m_Pixels(std::move(pixels)) {}

PixelRead::~PixelRead() { Drop(); }

void PixelRead::Drop() {
    if (Window::HasContext()) {
        if (m_Fence) glDeleteSync(AsFence(m_Fence));
        if (m_Buffer != 0) glDeleteBuffers(1, &m_Buffer);
    }
    m_Fence = nullptr;
    m_Buffer = 0;
}

bool PixelRead::IsDone() {
    if (!m_Fence || !Window::HasContext()) return true;
    const GLenum state = glClientWaitSync(AsFence(m_Fence), 0, 0);
    return state != GL_TIMEOUT_EXPIRED;
}

std::vector<Color32> PixelRead::Take() {
    if (m_Buffer == 0 || !Window::HasContext()) {
        Drop();
        return std::move(m_Pixels);
    }
    if (m_Fence)
        while (glClientWaitSync(AsFence(m_Fence), GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_NANOSECONDS) == GL_TIMEOUT_EXPIRED) {
        }
    const size_t count = static_cast<size_t>(m_Width) * m_Height;
    std::vector<Color32> pixels;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_Buffer);
    if (const auto* mapped = static_cast<const Color32*>(glMapBufferRange(
            GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Color32)), GL_MAP_READ_BIT))) {
        // Copied without first being filled, as a new vector of that size would be.
        pixels.assign(mapped, mapped + count);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        Log::Error("The device could not hand back the pixels of a picture of {} x {}", m_Width, m_Height);
        pixels.assign(count, Color32{0, 0, 0, 0});
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    Gl::Check();
    Drop();
    return pixels;
}

}
