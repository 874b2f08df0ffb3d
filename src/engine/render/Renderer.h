#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

class Camera;
class Material;
class Painter;
class RenderTexture;

/// Something that cameras draw: by rising sorting order, then from far to near, then oldest first.
class Renderer : public Component {
public:
    static void Describe(Fields<Renderer>& fields);

    /// The material as it is, which other renderers may use too.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own material: a shared one is copied at the first call. Nothing when it has no material.
    const std::shared_ptr<Material>& GetMaterial();
    /// Takes `material` itself as its own.
    void SetMaterial(std::shared_ptr<Material> material);

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    /// The box around it in the world, worked out at each call. Empty, at its position, while its object is inactive.
    Bounds GetBounds() const;
    virtual Bounds GetLocalBounds() const = 0;

    /// By default, when the camera's culling mask has the object's layer.
    virtual bool IsSeenBy(const Camera& camera) const;
    /// An overlay is drawn by no camera but above them all, also when there is none. Its world is the screen's pixels.
    virtual bool IsOverlay() const { return false; }
    virtual void Draw(Painter& painter) = 0;
    /// The pixels that `Draw` with `painter` would surely cover with opaque texels, so that what is drawn before it
    /// may leave them out; nothing by default.
    virtual std::optional<Rect> FindOpaquePixels(const Painter& painter) const;

    /// Draws, in order, the enabled renderers that `camera` sees; without a camera, the overlays.
    static void DrawAll(Painter& painter, const Camera* camera);

    /// For a renderer that, where it is drawn, hides all behind it save within `hole`, a part of its local bounds
    /// from 0 to 1 across them, and of no size when it hides all; nothing when it may let anything through.
    void SetCoverHole(std::optional<Rect> hole);
    const std::optional<Rect>& GetCoverHole() const { return m_CoverHole; }
    /// An enabled renderer, active in the scene, that has a hole set; nothing when none has.
    static Ref<Renderer> FindCover();
    /// The world's corners of a part of its local bounds, from 0 to 1 across them.
    std::array<Vector3, 4> GetWorldCorners(const Rect& part) const;
    /// Until `cover` is drawn, what is drawn into `screen` reaches only the pixels `shown`; nothing ends it.
    static void HideUntilDrawn(const Renderer* cover, const Rect& shown, const RenderTexture* screen);
    static void EndHiding();

protected:
    /// A subclass that overrides these calls them too.
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// From the space of `GetLocalBounds` to the world.
    virtual Matrix4 GetDrawTransform() const;

private:
    static inline std::uint64_t s_LastSerial = 0;

    float GetSortingDepth() const;

    static inline const Renderer* s_HidingCover = nullptr;

    std::uint64_t m_Serial = ++s_LastSerial;
    std::optional<Rect> m_CoverHole;
    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;
    int m_SortingOrder = 0;
};

}
