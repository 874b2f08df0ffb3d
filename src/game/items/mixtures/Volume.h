#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class EdgeCollider2D;
class Renderer;
}

namespace Kelto::Baking {

/// A fill picture between an empty and a full mark: it first grows to full size in place, then rises.
class Volume : public Component {
public:
    static void Describe(Fields<Volume>& fields);

    virtual bool IsTransfering() const { return m_IsTransfering; }
    virtual void SetIsTransfering(bool isTransfering);
    float GetRatio() const { return m_Ratio; }
    /// Kept within 0..1.
    void SetRatio(float ratio);
    /// A stirred volume keeps its shape whatever the ratio.
    bool IsMixedVolume() const { return m_IsMixedVolume; }
    void SetIsMixedVolume(bool isMixed) { m_IsMixedVolume = isMixed; }
    Ref<Renderer> GetRenderer();
    void Reset();
    Ref<SceneObject> GetPicture() const { return m_Volume; }
    Ref<SceneObject> GetFullMark() const { return m_Full; }
    Ref<SceneObject> GetEmptyMark() const { return m_Empty; }

protected:
    void WhenCreated() override;
    virtual void UpdateRatio();
    Ref<SceneObject> GetStartMark() const { return m_IsTransfering ? m_EmptyTransfer : m_Empty; }

    Ref<SceneObject> m_Volume;
    Ref<SceneObject> m_Full;
    Ref<SceneObject> m_Empty;
    Ref<SceneObject> m_EmptyTransfer;
    bool m_IsMixedVolume = false;
    float m_Ratio = 0;
    bool m_IsTransfering = false;
    Ref<Renderer> m_Renderer;
};

/// The volume of a container that is poured out: it shrinks from where it was toward the empty-transfer mark.
class VolumeMixingBowl : public Volume {
public:
    static void Describe(Fields<VolumeMixingBowl>&) {}

    void SetIsTransfering(bool isTransfering) override;

protected:
    void UpdateRatio() override;

private:
    Vector3 m_TransferFullScale{1};
    Vector3 m_TransferFullPosition{0};
    float m_TransferStartRatio = 0;
};

/// The fill of a jug that tips to pour: its picture fills the whole jug, cut off at a level surface under which
/// the jug's share of its inside matches the ratio, however far the jug is tipped. Shrunk toward a mark instead, as
/// a bowl's volume is, the fill would tip with the jug and end as a sliver stuck across its bottom.
class LevelVolume : public VolumeMixingBowl {
public:
    static constexpr const char* SURFACE_PROPERTY = "_PositionMax";

    static void Describe(Fields<LevelVolume>& fields);

    /// In the world; above everything while the jug is full or has no walls.
    float GetSurfaceHeight() const;

protected:
    void UpdateRatio() override;
    void AfterFrame() override;

private:
    std::vector<Vector2> GetInside() const;
    void ApplySurface();

    Ref<EdgeCollider2D> m_LeftWall;
    Ref<EdgeCollider2D> m_RightWall;
};

/// Batter that rises in its mould, and changes colour as it bakes.
class RisingPowderVolume : public Volume {
public:
    static void Describe(Fields<RisingPowderVolume>& fields);

    /// Takes the colours of the other volume, whose picture is then hidden.
    virtual void CopyFrom(Ref<Volume> volume);
    virtual void UpdateRising(float ratio);
    /// A change begun during another goes on from where that one was.
    virtual void SetColor(Color newColor, float changeTime);
    void ResetColor();

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    float m_ColorChangeTime = 1;
    Color m_OriginalColor = Color::White();
    Color m_CurrentColor = Color::White();
    Color m_NewColor = Color::White();
    bool m_UpdateColor = false;
    float m_CurrentLerpT = 0;
};

}
