#pragma once

#include "game/items/mixtures/DynamicLiquidMixture.h"

namespace Engine {
class Collider;
}

namespace Kelto::Baking {

/// One juice layer of the fruit-pop mould: its surface and back are drawn only while there is juice, and the drops
/// of the next pour land on it.
class FruitPopLiquidMixture : public DynamicLiquidMixture {
public:
    /// How far below the surface point the surface and the back stop, so that no sliver shows above the juice.
    static constexpr float SURFACE_CLIP_OFFSET = 10;

    static void Describe(Fields<FruitPopLiquidMixture>& fields);

    /// Shows or hides the surface pictures, front and back.
    void EnableLiquidTop(bool enable);

protected:
    void WhenCreated() override;
    /// A layer's surface is a height in the world: when the mould moves, every layer, set or not, follows it.
    void AfterFrame() override;
    void UpdateLiquid() override;
    void UpdateLiquidColors(Color color) override;

private:
    Ref<Collider> m_JuiceParticlesCollisionPlane;
    Ref<Renderer> m_LiquidTopRenderer;
    Ref<Renderer> m_BackLiquidRenderer;
    Ref<Renderer> m_BackLiquidTopRenderer;
    /// The surface height the layer was last cut at.
    float m_ClippedAt = 0;
};

}
