/*
 * Derives a pixel rectangle, point conversions and a projection from the viewport, the lens
 * settings and the object's position and rotation, and draws the scene's renderers with them. The
 * conversions and the projection share one measure of the view, so a point converted to the screen
 * lands where it is drawn. A render clears, raises the first event, draws the renderers, raises
 * the second event and then runs the image effects over the result. Enabled cameras also stand in
 * a list shared by the whole process, from which the compositor takes its drawing order.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Window.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Compositor.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScratchTextures.h"
#include "engine/render/gl/Gl.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

std::vector<Ref<Camera>> s_EnabledCameras;

}

REGISTER_TYPE(Camera, Component);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Optional("depth", &Camera::m_Depth);
    fields.Optional("clearFlags", &Camera::m_ClearFlags);
    fields.Optional("backgroundColor", &Camera::m_BackgroundColor);
    fields.Optional("cullingMask", &Camera::m_CullingMask);
    fields.Optional("isOrthographic", &Camera::m_IsOrthographic);
    fields.Optional("orthographicSize", &Camera::m_OrthographicSize);
    fields.Optional("fieldOfView", &Camera::m_FieldOfView);
    fields.Optional("nearClipPlane", &Camera::m_NearClipPlane);
    fields.Optional("farClipPlane", &Camera::m_FarClipPlane);
    fields.Optional("viewport", &Camera::m_Viewport);
    fields.Optional("targetTexture", &Camera::m_TargetTexture);
}

std::vector<Ref<Camera>> Camera::GetAllEnabled() {
    auto cameras = s_EnabledCameras;
    // Cameras of equal depth keep the order in which they were enabled. Sorting a copy also lets a
    // camera be switched on or off while the caller goes through the result.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->m_Depth; });
    return cameras;
}

float Camera::GetAspect() const {
    if (m_Aspect) return *m_Aspect;
    const Rect pixels = GetPixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Rect Camera::GetPixelRect() const {
    return GetPixelRect(m_TargetTexture ? m_TargetTexture->GetRect().GetSize() : Vector2(Window::GetSize()));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect pixels = GetPixelRect();
    // The lower limit of one pixel keeps an empty viewport from dividing by zero.
    return {(Vector2(point) - pixels.GetMin()) / glm::max(pixels.GetSize(), 1.0f), point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = GetPixelRect();
    return {pixels.GetMin() + Vector2(point) * pixels.GetSize(), point.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Viewport 0 to 1 becomes -1 to 1 and is scaled by half the view. With an orthographic size of
    // 384 and an aspect of 1.5, the point (1, 0.5) lies 576 to the right and 0 up. The object's
    // scale plays no part.
    const Vector3 local((Vector2(point) * 2.0f - 1.0f) * GetHalfView(point.z), point.z);
    return GetObject().GetPosition() + GetObject().GetRotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = glm::inverse(GetObject().GetRotation()) * (point - GetObject().GetPosition());
    return {Vector2(local) / GetHalfView(local.z) * 0.5f + 0.5f, local.z};
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    // Taking the direction from two points on the same line of sight serves both projections: the
    // rays run parallel in an orthographic view and spread in a perspective one.
    const Vector3 start = ViewportToWorldPoint({point, m_NearClipPlane});
    return {start, Math::Normalized(ViewportToWorldPoint({point, m_FarClipPlane}) - start)};
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    // A camera that stops drawing to the screen may leave it with none that does. One that is off drew nothing there,
    // as the helper cameras that draw into a canvas or an outline never do: the picture stays where it is.
    if (texture && !m_TargetTexture && IsActiveAndEnabled()) Compositor::KeepPicture();
    m_TargetTexture = std::move(texture);
}

void Camera::Render() {
    // A handler may point the camera elsewhere.
    const auto texture = m_TargetTexture;
    // Without a target, straight into the window.
    RenderTexture* const target =
        texture ? texture.get() : (Compositor::IsDrawingToWindow() ? nullptr : Compositor::GetCameraPicture());
    // A null target means either the window, while the compositor draws straight into it, or a
    // screen picture that does not exist yet; only the first can be drawn into.
    if (!target && !Compositor::IsDrawingToWindow()) return;
    const Rect pixels = GetPixelRect(target ? target->GetRect().GetSize() : Vector2(Window::GetSize()));
    if (pixels.width < 1 || pixels.height < 1) return;

    if (m_ClearFlags == eClearFlags::SOLID_COLOR) {
        if (target) {
            target->Clear(m_BackgroundColor, pixels);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // The compositor may be redrawing just one rectangle of the window. Clearing all of
            // the camera's part would then wipe pixels that are not drawn again.
            Gl::Clear(m_BackgroundColor, Painter::LimitToShown(pixels, nullptr));
        }
    }
    const auto raise = [&](const Event<Painter&>& event) {
        // The projection starts at 0, 0 and not at the viewport's corner: with a viewport over
        // pixels 640 to 1280, a handler still draws from x = 0 to 640.
        Painter painter(target, pixels, Painter::GetPixelProjection({0, 0, pixels.width, pixels.height}));
        Guarded("a camera's drawing event", [&] { event(painter); });
    };
    raise(BeforeRender);
    // A camera that sees no layer, as a canvas's that draws only its brush's stamps a few times a frame, has nothing to
    // look for among the scene's renderers.
    if (m_CullingMask != LayerMask::Nothing()) {
        Painter painter(target, pixels, GetViewProjection());
        Renderer::DrawAll(painter, this);
    }
    raise(AfterRender);
    // The effects come last, so they also work on what the `AfterRender` handlers drew.
    ApplyImageEffects(target, pixels);
}

void Camera::PassOver() {
    // Nothing is drawn: the screen's size is all that it needs of the target.
    const Rect pixels = GetPixelRect();
    if (pixels.width < 1 || pixels.height < 1) return;
    Painter painter(m_TargetTexture.get(), pixels, GetViewProjection());
    // This is the same call as in `Render`; the compositor sets `Painter` to record or to count
    // textures beforehand. Clearing, events and image effects are left out, so a caller that needs
    // the whole picture told must check for those itself.
    Renderer::DrawAll(painter, this);
}

bool Camera::HasImageEffects() const {
    return std::ranges::any_of(GetObject().GetComponents<IImageEffect>(), [](const Ref<IImageEffect>& effect) {
        // The same test as in `ApplyImageEffects`; the two must agree, since the compositor relies
        // on this answer to know whether meshes alone make up the picture.
        return effect && effect.As<Component>()->IsEnabled();
    });
}

void Camera::WhenEnabled() { s_EnabledCameras.emplace_back(this); }

void Camera::WhenDisabled() {
    // Its last picture stays in the window, and the next frame takes it out from there if no camera draws again.
    std::erase(s_EnabledCameras, Ref(this));
}

Vector2 Camera::GetHalfView(float distance) const {
    // An orthographic view is as high at any distance. A perspective one grows with it: at 60
    // degrees and a distance of 100, half the height is 100 * tan(30°), about 57.7.
    const float height =
        m_IsOrthographic ? m_OrthographicSize : distance * std::tan(m_FieldOfView / 2 * Math::DEG_TO_RAD);
    return {height * GetAspect(), height};
}

Matrix4 Camera::GetViewProjection() const {
    // A frustum is given by its extents on the near plane, hence that distance; an orthographic
    // view ignores it.
    const Vector2 half = GetHalfView(m_NearClipPlane);
    const auto project = m_IsOrthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    const Matrix4 turn = glm::mat4_cast(glm::inverse(GetObject().GetRotation()));
    // `translate` multiplies on the right, so a point is first moved relative to the camera and
    // then turned.
    return project(-half.x, half.x, -half.y, half.y, m_NearClipPlane, m_FarClipPlane) *
           glm::translate(turn, -GetObject().GetPosition());
}

Rect Camera::GetPixelRect(Vector2 targetSize) const {
    // Corners are rounded, not sizes, so viewports that share an edge leave no gap or overlap:
    // split at 0.3, a target 101 pixels wide gives 0 to 30 and 30 to 101. Clamping cuts off what
    // reaches outside the target.
    const auto toPixels = [&](Vector2 corner) { return glm::round(glm::clamp(corner, 0.0f, 1.0f) * targetSize); };
    return Rect::FromMinMax(toPixels(m_Viewport.GetMin()), toPixels(m_Viewport.GetMax()));
}

void Camera::ApplyImageEffects(RenderTexture* target, const Rect& pixels) const {
    const Vector2Int size = pixels.GetSize();
    // Without a target, the window's.
    const auto bindTarget = [&] { return target ? target->BindAsTarget() : 0U; };
    for (const Ref<IImageEffect>& effect : GetObject().GetComponents<IImageEffect>()) {
        if (!effect || !effect.As<Component>()->IsEnabled()) continue;
        const std::shared_ptr<RenderTexture> source = ScratchTextures::Take(size.x, size.y);
        const std::shared_ptr<RenderTexture> destination = ScratchTextures::Take(size.x, size.y);
        // Pixels that the effect leaves undrawn come out transparent, whatever the scratch texture
        // held.
        destination->Clear(Color::Clear());
        // Copied afresh for each effect, so each one works on the result of those before it.
        Gl::Copy(bindTarget(), pixels, source->BindAsTarget(), source->GetRect());
        // An effect that fails is not copied back: the picture stays as it was, and the next
        // effect carries on from there.
        if (Guarded("an image effect", [&] { effect->WhenImageRendered(source, *destination); }))
            Gl::Copy(destination->BindAsTarget(), destination->GetRect(), bindTarget(), pixels);
    }
}

}
