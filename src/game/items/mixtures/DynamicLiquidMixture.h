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

    /// One surface of the content: the point where it meets the reference wall, what moves and stretches between
    /// the walls, the picture whose width is measured, and its back copy.
    struct Surface {
        Ref<SceneObject> Point;
        Ref<SceneObject> Moved;
        Ref<Sprites::KeltoSprite> Measured;
        Ref<Sprites::KeltoSprite> Back;
        float Threshold = 0;
        float* InitialExtentsX = nullptr;
    };
    /// Puts the point on the reference wall: from the bottom at the threshold to `fullRatio` of the wall at 1, and
    /// up the wall as the container tilts.
    void PlaceSurfacePoint(const Ref<SceneObject>& point, float level, float threshold, float fullRatio);
    /// Levels and stretches the surface from wall to wall; past the wall's angle it slips over the lip.
    void PlaceSurface(const Surface& surface, float ratio);
    /// Where the far wall stands across the container from `point`, at its height in the container's own frame.
    std::optional<Vector3> FindFacingPointInContainer(Vector3 point) const;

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

/// A poured content with a solid layer under its liquid; the solid layer never goes down.
class DynamicLiquidSolidMixture : public DynamicLiquidMixture {
public:
    static constexpr float SOLID_FILL_TRESHOLD = 0.05f;
    static constexpr float SOLID_FULL_BOWL_RATIO = 0.45f;

    static void Describe(Fields<DynamicLiquidSolidMixture>& fields);

    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    /// Shows that much solid without keeping it.
    void SetSolidRatio(float ratio);
    float GetSolidRatio() const { return m_SolidRatio; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    virtual void UpdateSolid(float ratio);
    virtual void UpdateSolidTop(float ratio);
    virtual void UpdateSolidTopAsset(float ratio);

private:
    float m_SolidRatio = 0;
    Ref<SceneObject> m_SolidTopObject;
    Ref<Sprites::KeltoSprite> m_SolidAsset;
    Ref<SceneObject> m_SolidTopAssetContainer;
    Ref<Sprites::KeltoSprite> m_SolidTopAsset;
    Ref<Sprites::KeltoSprite> m_BackSolidAsset;
    Ref<Sprites::KeltoSprite> m_BackSolidTopAsset;
    float m_FillSolidTreshold = SOLID_FILL_TRESHOLD;
    float m_SolidFullRatio = SOLID_FULL_BOWL_RATIO;
    float m_InitialSolidTopExtentsX = 1;
};

}
