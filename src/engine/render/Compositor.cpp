#include "engine/render/Compositor.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"

#include <limits>
#include <optional>
#include <string>

namespace Engine {

namespace {

std::unique_ptr<RenderTexture> s_CameraPicture;
/// The cameras are drawing straight into the window.
bool s_IsDrawingToWindow = false;
/// The window's drawing buffer holds the cameras' last picture, with nothing over it, and the picture kept is older.
bool s_IsPictureInWindow = false;
/// The window's size when the cameras last drew into it.
Vector2Int s_WindowPictureSize{0};
std::optional<bool> s_IsSoftwareRenderer;
int s_CopiesOutOfWindow = 0;
/// What the cameras' picture in the window was drawn from, and how many draws had gone into the window by its end.
std::optional<std::vector<DrawnMesh>> s_Drawn;
int s_WindowDrawsAfterCameras = 0;
std::optional<std::vector<Rect>> s_LastRedrawn;
/// Whether the next frame goes over the scene first to find what changed, where the window still holds the picture.
bool s_LooksAhead = true;
/// A frame drawn whole is telling what it draws into the window, into `s_Told`; false once something drew there
/// that its meshes do not tell.
bool s_Telling = false;
bool s_IsTold = false;
std::vector<DrawnMesh> s_Told;

/// At most that many rectangles are drawn again apart, each going over the whole scene; beyond, the two that waste the
/// fewest pixels together become one.
constexpr size_t MOST_REDRAWN = 4;
/// Past that share of the window, it is drawn whole: the pixels that drawing it in part spares cost less than going
/// over the scene again for each rectangle, and than leaving nothing out behind what is opaque.
constexpr float MOST_REDRAWN_SHARE = 0.5f;

void StartCompositor() {
    FrameLoop::Append(ePhase::RENDER, typeid(Compositor), &Compositor::DrawFrame);
    // A change of size makes the window let go of what it holds.
    Window::Resizing.Add(&Compositor::KeepPicture);
}

void StopCompositor() {
    Window::Resizing.Remove(&Compositor::KeepPicture);
    s_CameraPicture.reset();
    s_IsPictureInWindow = false;
    s_IsSoftwareRenderer.reset();
    s_WindowPictureSize = Vector2Int(0);
    s_Drawn.reset();
    s_LastRedrawn.reset();
    s_LooksAhead = true;
}

/// The software renderer fills every pixel by itself, so the copy of the cameras' picture into the window costs it
/// a screen's worth of work a frame, and its drawing buffer is plain memory that showing a frame leaves as it was. A
/// graphics processor copies for next to nothing, and may hand back a drawing buffer of no known content.
bool IsSoftwareRenderer() {
    if (!s_IsSoftwareRenderer) {
        const std::string name = GraphicsDevice::GetName();
        s_IsSoftwareRenderer = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    }
    return *s_IsSoftwareRenderer;
}

/// Whether this frame's cameras can draw straight into the window: some camera draws to the screen, and no cover
/// hides part of what they draw.
bool CanDrawToWindow(const std::vector<Ref<Camera>>& cameras) {
    const auto drawsToScreen = [](const Ref<Camera>& camera) { return camera && !camera->GetTargetTexture(); };
    return std::ranges::any_of(cameras, drawsToScreen) && !Renderer::FindCover() && IsSoftwareRenderer();
}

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

/// Whether what the camera draws into the window can be told mesh by mesh: nothing draws there but its meshes.
bool IsToldByMeshes(const Camera& camera) {
    return !camera.HasImageEffects() && camera.BeforeRender.IsEmpty() && camera.AfterRender.IsEmpty();
}

/// The camera's own clearing, over its part of the window, as one more thing drawn.
DrawnMesh RecordClearing(const Camera& camera) {
    const auto clear = static_cast<int>(camera.GetClearFlags());
    const Color background = camera.GetBackgroundColor();
    std::uint64_t look = static_cast<std::uint64_t>(clear) + 1;
    for (const float value : {background.r, background.g, background.b, background.a})
        look = look * 1000003 ^ std::hash<float>()(value);
    return {.Look = look, .Pixels = camera.GetPixelRect()};
}

void DrawOverlays(Painter& painter) {
    Renderer::DrawAll(painter, nullptr);
    Compositor::OverlayDrawing(painter);
}

/// What the cameras that draw straight into the window would draw, mesh by mesh, and the overlays over them. Nothing
/// when something would draw there that the meshes do not tell, such as an image effect.
std::optional<std::vector<DrawnMesh>> RecordWindow(const std::vector<Ref<Camera>>& cameras, Vector2Int size) {
    std::vector<DrawnMesh> drawn;
    bool isTold = true;
    Painter::SetRecording(&drawn, false);
    for (const Ref<Camera>& camera : cameras) {
        if (!camera || camera->GetTargetTexture()) continue;
        isTold = isTold && IsToldByMeshes(*camera);
        drawn.push_back(RecordClearing(*camera));
        if (!Guarded("going over a camera", [&] { camera->PassOver(); })) isTold = false;
    }
    {
        const Rect screen = Rect::FromMinMax({0, 0}, size);
        Painter painter(nullptr, screen, Painter::GetPixelProjection(screen));
        if (!Guarded("going over the overlays", [&] { DrawOverlays(painter); })) isTold = false;
    }
    Painter::SetRecording(nullptr, false);
    if (!isTold) return {};
    return drawn;
}

/// Merges the rectangles that meet, and then the closest, until at most `most` are left.
std::vector<Rect> MergeRects(std::vector<Rect> rects, size_t most) {
    const auto join = [](const Rect& a, const Rect& b) {
        return Rect::FromMinMax(glm::min(a.GetMin(), b.GetMin()), glm::max(a.GetMax(), b.GetMax()));
    };
    const auto area = [](const Rect& rect) { return rect.width * rect.height; };
    std::erase_if(rects, [&](const Rect& rect) { return rect.width <= 0 || rect.height <= 0; });
    for (bool isMerged = true; isMerged;) {
        isMerged = false;
        for (size_t i = 0; i < rects.size() && !isMerged; ++i)
            for (size_t j = i + 1; j < rects.size() && !isMerged; ++j) {
                const Rect joined = join(rects[i], rects[j]);
                const bool meet = area(joined) <= area(rects[i]) + area(rects[j]) || rects[i].Overlaps(rects[j]);
                if (!meet) continue;
                rects[i] = joined;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                isMerged = true;
            }
        if (isMerged || rects.size() <= most) continue;
        // The pair that together waste the fewest pixels.
        size_t best = 0;
        size_t other = 1;
        float waste = std::numeric_limits<float>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (const float more = area(join(rects[i], rects[j])) - area(rects[i]) - area(rects[j]); more < waste) {
                    waste = more;
                    best = i;
                    other = j;
                }
        rects[best] = join(rects[best], rects[other]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(other));
        isMerged = true;
    }
    return rects;
}

/// The pixels of the window where `now` differs from what the window shows, drawn from `before`. Nothing when the two
/// cannot be told apart mesh by mesh, and all of it must be drawn.
std::optional<std::vector<Rect>> FindChangedPixels(const std::vector<DrawnMesh>& before,
                                                   const std::vector<DrawnMesh>& now, Vector2Int size) {
    if (before.size() != now.size()) return {};
    std::vector<Rect> changed;
    for (size_t i = 0; i < now.size(); ++i) {
        if (before[i] == now[i] && !now[i].IsChanging) continue;
        changed.push_back(before[i].Pixels);
        changed.push_back(now[i].Pixels);
    }
    std::vector<Rect> merged = MergeRects(std::move(changed), MOST_REDRAWN);
    float area = 0;
    for (const Rect& rect : merged)
        area += rect.width * rect.height;
    if (area > MOST_REDRAWN_SHARE * static_cast<float>(size.x) * static_cast<float>(size.y)) return {};
    return merged;
}

/// Answers false where a camera's drawing failed.
bool RenderCameras(const std::vector<Ref<Camera>>& cameras) {
    bool isDrawn = true;
    for (const Ref<Camera>& camera : cameras) {
        if (!camera) continue;
        if (s_Telling && !camera->GetTargetTexture()) {
            s_IsTold = s_IsTold && IsToldByMeshes(*camera);
            s_Told.push_back(RecordClearing(*camera));
        }
        if (!Guarded("drawing a camera", [&] { camera->Render(); })) isDrawn = false;
    }
    return isDrawn;
}

/// Answers whether the cameras drew straight into the window.
bool DrawCameras(Vector2Int size) {
    const auto cameras = Camera::GetAllEnabled();
    if (CanDrawToWindow(cameras)) {
        // Where the window still holds the cameras' last picture, with nothing drawn over it since, only what has
        // changed since is drawn again: an untouched screen with a few small things moving costs a few of its pixels.
        // Finding that out costs a pass over the scene before drawing it, which only pays after a frame that changed
        // little: where much changes frame after frame, as while a screen slides in, each frame is drawn whole and
        // tells what it drew as it draws, for the next to compare.
        const bool isPictureKept = s_IsPictureInWindow && s_WindowPictureSize == size && s_Drawn &&
                                   Painter::GetWindowDrawCount() == s_WindowDrawsAfterCameras;
        std::optional<std::vector<DrawnMesh>> ahead;
        s_LastRedrawn.reset();
        if (isPictureKept && s_LooksAhead) {
            ahead = RecordWindow(cameras, size);
            if (ahead) s_LastRedrawn = FindChangedPixels(*s_Drawn, *ahead, size);
        }
        s_IsPictureInWindow = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        s_IsDrawingToWindow = true;
        if (s_LastRedrawn) {
            for (const Rect& pixels : *s_LastRedrawn) {
                Painter::SetShownPixels(pixels, nullptr);
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                Gl::Clear(Color::Black(), pixels);
                RenderCameras(cameras);
                Painter::SetShownPixels(std::nullopt, nullptr);
            }
            s_Drawn = std::move(ahead);
        } else if (ahead) {
            // Too much changed to draw it in part; so it will, most likely, in the frames that follow.
            s_LooksAhead = false;
            s_Drawn = std::move(ahead);
            Gl::Clear(Color::Black());
            RenderCameras(cameras);
        } else {
            s_Told.clear();
            s_Telling = true;
            s_IsTold = true;
            Painter::SetRecording(&s_Told, true);
            Gl::Clear(Color::Black());
            if (!RenderCameras(cameras)) s_IsTold = false;
        }
        s_IsDrawingToWindow = false;
        s_IsPictureInWindow = true;
        s_WindowPictureSize = size;
        s_WindowDrawsAfterCameras = Painter::GetWindowDrawCount();
        return true;
    }
    s_Drawn.reset();
    s_LastRedrawn.reset();
    const auto drawsToScreen = [](const Ref<Camera>& camera) { return !camera->GetTargetTexture(); };
    const bool isRedrawn = std::ranges::any_of(cameras, drawsToScreen);
    // The picture that stays up while no camera draws to the screen.
    if (!isRedrawn) Compositor::KeepPicture();
    s_IsPictureInWindow = false;
    if (!s_CameraPicture || isRedrawn) {
        if (!s_CameraPicture || s_CameraPicture->GetRect().GetSize() != Vector2(size))
            s_CameraPicture = std::make_unique<RenderTexture>(size.x, size.y);
        s_CameraPicture->Clear(Color::Black());
    }
    HideBehindCover(cameras, size);
    for (const Ref<Camera>& camera : cameras) {
        if (camera) Guarded("drawing a camera", [&] { camera->Render(); });
    }
    Renderer::EndHiding();
    return false;
}

/// Ends what a frame drawn whole told of itself as it drew, overlays and all, and keeps it for the next frame.
void EndTelling(Vector2Int size) {
    if (!std::exchange(s_Telling, false)) return;
    Painter::SetRecording(nullptr, false);
    std::optional<std::vector<DrawnMesh>> told;
    if (s_IsTold) told = std::move(s_Told);
    s_Told = {};
    // Little changed since the frame before, or nothing is known of it: the next frame may well change little too.
    s_LooksAhead = !s_Drawn || (told && FindChangedPixels(*s_Drawn, *told, size));
    s_Drawn = std::move(told);
}

}

REGISTER_HOOK(ENGINE_START, StartCompositor);
REGISTER_HOOK(ENGINE_STOP, StopCompositor);

RenderTexture* Compositor::GetCameraPicture() {
    KeepPicture();
    return s_CameraPicture.get();
}

bool Compositor::IsDrawingToWindow() { return s_IsDrawingToWindow; }

void Compositor::KeepPicture() {
    if (!std::exchange(s_IsPictureInWindow, false) || !Window::HasContext()) return;
    const Vector2Int size = s_WindowPictureSize;
    if (!s_CameraPicture || s_CameraPicture->GetRect().GetSize() != Vector2(size))
        s_CameraPicture = std::make_unique<RenderTexture>(size.x, size.y);
    // A window that has changed its size since has let go of what it held.
    if (Window::GetSize() != size) return s_CameraPicture->Clear(Color::Black());
    const Rect pixels = s_CameraPicture->GetRect();
    Gl::Copy(0, pixels, s_CameraPicture->BindAsTarget(), pixels);
    ++s_CopiesOutOfWindow;
}

int Compositor::CountCopiesOutOfWindow() { return s_CopiesOutOfWindow; }

const std::optional<std::vector<Rect>>& Compositor::GetLastRedrawn() { return s_LastRedrawn; }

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
    if (DrawCameras(size)) {
        // What lies over the cameras' picture takes it out of the window first, should the cameras stop drawing.
        Painter::SetBeforeDrawingToWindow(&KeepPicture);
    } else {
        Gl::Copy(s_CameraPicture->BindAsTarget(), s_CameraPicture->GetRect(), 0, screen);
    }
    {
        Painter painter(nullptr, screen, Painter::GetPixelProjection(screen));
        if (!Guarded("drawing the overlays", [&] { DrawOverlays(painter); })) s_IsTold = false;
    }
    EndTelling(size);
    Painter::SetBeforeDrawingToWindow(nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}
