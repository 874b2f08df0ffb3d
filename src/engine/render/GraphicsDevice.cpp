/*
 * Answers questions about the graphics device and clears the bound target through OpenGL ES. What
 * depends on the driver checks first for a current SDL context, so without one the texts are
 * empty, the type is `Null` and a clear does nothing.
 */
#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace Engine::GraphicsDevice {

namespace {

bool HasContext() { return SDL_GL_GetCurrentContext() != nullptr; }

std::string ReadText(GLenum name) {
    const GLubyte* text = HasContext() ? glGetString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}

int GetID() { return 0; }
int GetVendorID() { return 0; }
std::string GetName() { return ReadText(GL_RENDERER); }
std::string GetVendor() { return ReadText(GL_VENDOR); }
std::string GetVersion() { return ReadText(GL_VERSION); }
GraphicsDeviceType GetType() { return HasContext() ? GraphicsDeviceType::OpenGLES3 : GraphicsDeviceType::Null; }
int GetMemorySize() { return 0; }
int GetShaderLevel() { return HasContext() ? 30 : 0; }
bool IsMultiThreaded() { return false; }
bool UvStartsAtTop() { return false; }

void ClearTarget(bool clearDepth, bool clearColor, const Color& color, float depth) {
    if (!HasContext() || (!clearDepth && !clearColor)) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(depth);
    // glClear obeys the scissor box and the write masks in force, so depth stays as it was while
    // depth writing is off.
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

}
