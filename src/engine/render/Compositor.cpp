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

#include <limits>

namespace Engine {

namespace {

std::unique_ptr<RenderTexture> s_CameraPicture;

void StartCompositor() { FrameLoop::Append(ePhase::RENDER, typeid(Compositor), &Compositor::DrawFrame); }

void StopCompositor() { s_CameraPicture.reset(); }

/// A cover, such as a screen change's mask, that hides the whole screen save for a hole: the cameras then draw what
/// lies behind it only where the hole lets it show, and the software renderer fills the screen about once instead of
/// twice.
void HideBehindCover(const std::vector<Ref<Camera>>& cameras, Vector2Int size) {
    const Ref<Renderer> cover = Renderer::FindCover();
    if (!cover) return;
    Ref<Camera> seeing;
    for (const Ref<Camera>& camera : cameras) {
        if (!camera || camera->GetTargetTexture()) continue;
        // An image effect reads round each pixel, and so would read those left undrawn.
        if (camera->HasImageEffects()) return;
        if (!seeing && cover->IsSeenBy(*camera)) seeing = camera;
    }
    const Rect screen = Rect::FromMinMax({0, 0}, size);
    if (!seeing || seeing->GetPixelRect() != screen) return;
    const auto toPixels = [&](const std::array<Vector3, 4>& corners) {
        Vector2 min(std::numeric_limits<float>::max());
        Vector2 max(std::numeric_limits<float>::lowest());
        for (const Vector3& corner : corners) {
            const Vector2 pixel(seeing->WorldToScreenPoint(corner));
            min = glm::min(min, pixel);
            max = glm::max(max, pixel);
        }
        return Rect::FromMinMax(min, max);
    };
    const Rect covered = toPixels(cover->GetWorldCorners({0, 0, 1, 1}));
    if (covered.x > 0 || covered.y > 0 || covered.GetMax().x < screen.width || covered.GetMax().y < screen.height)
        return;
    // A hole of no size shows nothing; a margin takes in the pixels that the edge of any other touches.
    const Rect& part = *cover->GetCoverHole();
    if (part.width <= 0 || part.height <= 0) return Renderer::HideUntilDrawn(cover.Get(), {}, s_CameraPicture.get());
    constexpr float MARGIN = 2;
    const Rect hole = toPixels(cover->GetWorldCorners(part));
    const Vector2 min = glm::clamp(glm::floor(hole.GetMin() - MARGIN), Vector2(0), screen.GetMax());
    const Vector2 max = glm::clamp(glm::ceil(hole.GetMax() + MARGIN), Vector2(0), screen.GetMax());
    Renderer::HideUntilDrawn(cover.Get(), Rect::FromMinMax(min, glm::max(min, max)), s_CameraPicture.get());
}

void DrawCameras(Vector2Int size) {
    const auto cameras = Camera::GetAllEnabled();
    const auto drawsToScreen = [](const Ref<Camera>& camera) { return !camera->GetTargetTexture(); };
    if (!s_CameraPicture || std::ranges::any_of(cameras, drawsToScreen)) {
        if (!s_CameraPicture || s_CameraPicture->GetRect().GetSize() != Vector2(size))
            s_CameraPicture = std::make_unique<RenderTexture>(size.x, size.y);
        s_CameraPicture->Clear(Color::Black());
    }
    HideBehindCover(cameras, size);
    for (const Ref<Camera>& camera : cameras) {
        if (camera) Guarded("drawing a camera", [&] { camera->Render(); });
    }
    Renderer::EndHiding();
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
