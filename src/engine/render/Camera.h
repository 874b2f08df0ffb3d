#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Painter;
class RenderTexture;

/// There is no depth buffer, so `DEPTH` and `NOTHING` both draw over what is there.
enum class eClearFlags { SOLID_COLOR, DEPTH, NOTHING };
ENUM_NAMES(eClearFlags, SOLID_COLOR, DEPTH, NOTHING)

/// Looks along its object's +z. Enabled cameras draw every frame by rising depth; any camera draws on demand.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// Raised in each render, before and after the renderers are drawn. The painter's world is the viewport's pixels.
    Event<Painter&> BeforeRender;
    Event<Painter&> AfterRender;

    /// The enabled cameras of active objects, in drawing order.
    static std::vector<Ref<Camera>> GetAllEnabled();

    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    eClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(eClearFlags flags) { m_ClearFlags = flags; }
    Color GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    LayerMask GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(LayerMask mask) { m_CullingMask = mask; }

    bool IsOrthographic() const { return m_IsOrthographic; }
    void SetOrthographic(bool isOrthographic) { m_IsOrthographic = isOrthographic; }
    /// Half the height of the view.
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    /// The height of a perspective view, in degrees.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance) { m_FarClipPlane = distance; }

    /// Width over height: that of the viewport's pixels, until one is set.
    float GetAspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect.reset(); }

    /// The part of the target that it draws into, from 0 to 1 each way, and the same in whole pixels.
    const Rect& GetViewport() const { return m_Viewport; }
    void SetViewport(const Rect& viewport) { m_Viewport = viewport; }
    Rect GetPixelRect() const;

    /// Nothing stands for the screen.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    /// Screen points are the target's pixels and viewport points run from 0 to 1; their z is the distance ahead.
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    Vector3 ScreenToWorldPoint(Vector2 point) const { return ScreenToWorldPoint(Vector3(point, 0)); }
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(ScreenToViewportPoint({point, 0})); }

    /// Draws into its target now, enabled or not. Drawing to the screen waits until the screen has shown a frame.
    void Render();
    /// Goes over what `Render` would draw, drawing nothing; the painters' count of textures then lists what it uses.
    void PassOver();
    /// Whether an enabled image effect works over what it draws.
    bool HasImageEffects() const;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Vector2 GetHalfView(float distance) const;
    Matrix4 GetViewProjection() const;
    Rect GetPixelRect(Vector2 targetSize) const;
    void ApplyImageEffects(RenderTexture* target, const Rect& pixels) const;

    float m_Depth = 0;
    eClearFlags m_ClearFlags = eClearFlags::SOLID_COLOR;
    Color m_BackgroundColor = Color::Black();
    LayerMask m_CullingMask = LayerMask::Everything();
    bool m_IsOrthographic = true;
    float m_OrthographicSize = 384;
    float m_FieldOfView = 60;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 2000;
    std::optional<float> m_Aspect;
    Rect m_Viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> m_TargetTexture;
};

}
