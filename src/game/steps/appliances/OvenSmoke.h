#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Material;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// A column of smoke tiles over a hot oven that scrolls up without end: a tile that leaves the top of the screen goes
/// back below the lowest one. The oven sets its opacity; all tiles share one copy of the first tile's material.
class OvenSmoke : public Component {
public:
    /// World units a second, upward.
    static constexpr float SMOKE_SPEED = 150;
    static constexpr const char* CLIP_PROPERTY_NAME = "_PositionMin";

    static void Describe(Fields<OvenSmoke>& fields);

    void SetAlpha(float alpha);
    /// The first tile's; needs a tile.
    float GetCurrentAlpha() const;
    void UpdateColor();
    /// Eases from the first tile's colour to this one.
    void SetColor(Color color, float changeTime);
    /// Eases to the first tile's colour with this opacity; needs a tile.
    void SetColor(float alpha, float changeTime);
    void ResetColor();

    const std::vector<Ref<KeltoSprite>>& GetSmokes() const { return m_Smokes; }
    float GetSmokeHeight() const { return m_SmokeHeight; }
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_SharedMaterial; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    virtual void InitSmoke();
    virtual void MoveSmoke();
    virtual void CheckIfNeedToMoveDownSmoke();
    virtual bool IsSmokeOutsideScreen(const KeltoSprite& smoke) const;
    virtual void MoveDown(KeltoSprite& smoke);
    /// Of the lowest tile.
    virtual Vector3 GetLastPosition() const;

private:
    std::vector<Ref<KeltoSprite>> m_Smokes;
    std::shared_ptr<Material> m_SharedMaterial;
    Ref<SceneObject> m_SmokeCenterAnchor;
    float m_SmokeHeight = 0;
    float m_ColorChangeTime = 1;
    Color m_OriginalColor = Color::White();
    Color m_CurrentColor = Color::White();
    Color m_NewColor = Color::White();
    bool m_UpdateColor = false;
    float m_CurrentLerpT = 0;
};

}
