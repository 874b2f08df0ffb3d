#include "engine/render/Compositor.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

namespace {

std::unique_ptr<RenderTexture> s_CameraPicture;

void StartCompositor() { FrameLoop::Append(ePhase::RENDER, typeid(Compositor), &Compositor::DrawFrame); }

void StopCompositor() { s_CameraPicture.reset(); }

void DrawCameras(Vector2Int size) {
    const auto cameras = Camera::GetAllEnabled();
    const auto drawsToScreen = [](const Ref<Camera>& camera) { return !camera->GetTargetTexture(); };
    if (!s_CameraPicture || std::ranges::any_of(cameras, drawsToScreen)) {
        if (!s_CameraPicture || s_CameraPicture->GetRect().GetSize() != Vector2(size))
            s_CameraPicture = std::make_unique<RenderTexture>(size.x, size.y);
        s_CameraPicture->Clear(Color::Black());
    }
    for (const Ref<Camera>& camera : cameras) {
        if (camera) Guarded("drawing a camera", [&] { camera->Render(); });
    }
}

}

REGISTER_HOOK(ENGINE_START, StartCompositor);
REGISTER_HOOK(ENGINE_STOP, StopCompositor);

RenderTexture* Compositor::GetCameraPicture() { return s_CameraPicture.get(); }

std::shared_ptr<Texture2D> Compositor::ReadScreen() {
    RenderTexture copy(Window::GetSize().x, Window::GetSize().y);
    Gl::Copy(0, copy.GetRect(), copy.BindAsTarget(), copy.GetRect());
    auto picture = std::make_shared<Texture2D>(0, 0, eTextureFormat::RGB24);
    picture->ReadPixels(copy);
    return picture;
}

std::unordered_set<const Texture*> Compositor::ListTexturesToDraw() {
    std::unordered_set<const Texture*> textures;
    Painter::SetTextureCount(&textures);
    for (const Ref<Camera>& camera : Camera::GetAllEnabled()) {
        if (camera) Guarded("going over a camera", [&] { camera->PassOver(); });
    }
    {
        const Vector2Int size = Window::GetSize();
        const Rect screen = Rect::FromMinMax({0, 0}, size);
        Painter painter(nullptr, screen, Painter::GetPixelProjection(screen));
        Guarded("going over the overlays", [&] { Renderer::DrawAll(painter, nullptr); });
    }
    Painter::SetTextureCount(nullptr);
    return textures;
}

void Compositor::DrawFrame() {
    const Vector2Int size = Window::GetSize();
    const Rect screen = Rect::FromMinMax({0, 0}, size);
    DrawCameras(size);

    Gl::Copy(s_CameraPicture->BindAsTarget(), s_CameraPicture->GetRect(), 0, screen);
    Painter painter(nullptr, screen, Painter::GetPixelProjection(screen));
    Renderer::DrawAll(painter, nullptr);
    OverlayDrawing(painter);
    painter.Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}
