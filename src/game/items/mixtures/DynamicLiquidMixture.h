#pragma once

#include "game/items/mixtures/DynamicMixture.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// A poured liquid that shows its level surface where it meets the walls, stays level as the container turns, and
/// slips away over the lip; the body below it is clipped at the surface.
class DynamicLiquidMixture : public DynamicMixture {
public:
    static constexpr float LIQUID_TOP_Y_SCALE_MIN = 0.04f;
    static constexpr float EXCEEDING_DEGRES_TO_COMPLETE = 4;
    static constexpr float SMALLEST_SCALE = 0.0001f;

    static void Describe(Fields<DynamicLiquidMixture>& fields);

    void SetMixtureRatio(float ratio, bool isFromOutside = true) override;
    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    float GetTopAssetHeight() const;
    float GetDistanceBetweenEdges() const { return m_DistanceBetweenEdges; }
    float GetMixtureStartRatio() const { return m_MixtureStartRatio; }
    void SetMixtureStartRatio(float ratio) { m_MixtureStartRatio = ratio; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void UpdateLiquid();
    virtual void UpdateLiquidTop(float ratio);
    virtual void UpdateLiquidTopAsset(float ratio);
    virtual void UpdateLiquidColors(Color color);
    static void SetColor(const Ref<Sprites::KeltoSprite>& sprite, Color color);
    static void SetColor(const Ref<Renderer>& renderer, Color color);
    float GetTilt() const;

    Ref<SceneObject> m_LiquidTopObject;
    Ref<Sprites::KeltoSprite> m_LiquidTopAsset;
    Ref<Renderer> m_LiquidAsset;
    Ref<Sprites::KeltoSprite> m_BackLiquidTopAsset;
    Ref<Sprites::KeltoSprite> m_BackLiquidAsset;
    bool m_ResetMixtureOnStart = true;
    float m_ExceedingDegreesToComplete = EXCEEDING_DEGRES_TO_COMPLETE;
    float m_DistanceBetweenEdges = 0;
    float m_InitialLiquidTopExtentsX = 1;
    float m_MixtureStartRatio = 0;
    bool m_UpdateLiquidColors = true;
    bool m_ColourLiquidAsset = true;
    bool m_ColourLiquidTopAsset = true;
    bool m_ColourLiquidBackTopAsset = true;
    bool m_ColourLiquidBackAsset = true;
};

}
