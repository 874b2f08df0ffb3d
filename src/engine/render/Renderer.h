#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Camera;
class Material;
class Painter;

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

    /// Draws, in order, the enabled renderers that `camera` sees; without a camera, the overlays.
    static void DrawAll(Painter& painter, const Camera* camera);

protected:
    /// A subclass that overrides these calls them too.
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// From the space of `GetLocalBounds` to the world.
    virtual Matrix4 GetDrawTransform() const;

private:
    static inline std::uint64_t s_LastSerial = 0;

    float GetSortingDepth() const;

    std::uint64_t m_Serial = ++s_LastSerial;
    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;
    int m_SortingOrder = 0;
};

}
