#include "game/items/mixtures/DynamicLiquidMixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/mixtures/BowlTransferAnimation.h"

namespace Kelto::Baking {

REGISTER_TYPE(DynamicLiquidMixture, DynamicMixture);

namespace {

Ref<Renderer> RendererOf(const Ref<Sprites::KeltoSprite>& sprite) {
    return sprite ? Ref<Renderer>(sprite->GetMeshRenderer().Get()) : nullptr;
}

float HalfWidth(const Ref<Sprites::KeltoSprite>& sprite) {
    const Ref<Renderer> renderer = RendererOf(sprite);
    return renderer ? renderer->GetBounds().Size.x / 2 : 0;
}

void SwitchRenderer(const Ref<Renderer>& renderer, bool isOn) {
    if (renderer) renderer->SetEnabled(isOn);
}

}

void DynamicLiquidMixture::Describe(Fields<DynamicLiquidMixture>& fields) {
    fields.Required("liquidTopObject", &DynamicLiquidMixture::m_LiquidTopObject);
    fields.Required("liquidTopAsset", &DynamicLiquidMixture::m_LiquidTopAsset);
    fields.Required("liquidAsset", &DynamicLiquidMixture::m_LiquidAsset);
    fields.Optional("backLiquidTopAsset", &DynamicLiquidMixture::m_BackLiquidTopAsset);
    fields.Optional("backLiquidAsset", &DynamicLiquidMixture::m_BackLiquidAsset);
    fields.Optional("resetMixtureOnStart", &DynamicLiquidMixture::m_ResetMixtureOnStart);
    fields.Optional("exceedingDegreesToComplete", &DynamicLiquidMixture::m_ExceedingDegreesToComplete);
    fields.Optional("mixtureStartRatio", &DynamicLiquidMixture::m_MixtureStartRatio);
    fields.Optional("updateLiquidColors", &DynamicLiquidMixture::m_UpdateLiquidColors);
    fields.Optional("colourLiquidAsset", &DynamicLiquidMixture::m_ColourLiquidAsset);
    fields.Optional("colourLiquidTopAsset", &DynamicLiquidMixture::m_ColourLiquidTopAsset);
    fields.Optional("colourLiquidBackTopAsset", &DynamicLiquidMixture::m_ColourLiquidBackTopAsset);
    fields.Optional("colourLiquidBackAsset", &DynamicLiquidMixture::m_ColourLiquidBackAsset);
}

void DynamicLiquidMixture::WhenCreated() {
    DynamicMixture::WhenCreated();
    if (m_LiquidTopAsset)
        m_InitialLiquidTopExtentsX = HalfWidth(m_LiquidTopAsset) * m_LiquidTopAsset->GetObject().GetLocalScale().x;
}

void DynamicLiquidMixture::WhenStarted() {
    DynamicMixture::WhenStarted();
    SetMixtureRatio(m_ResetMixtureOnStart ? 0 : m_MixtureStartRatio);
}

void DynamicLiquidMixture::WhenDestroyed() {
    DynamicMixture::WhenDestroyed();
    m_LiquidTopObject = nullptr;
    m_LiquidTopAsset = nullptr;
    m_LiquidAsset = nullptr;
}

float DynamicLiquidMixture::GetTopAssetHeight() const { return m_LiquidTopObject->GetPosition().y; }

float DynamicLiquidMixture::GetTilt() const { return m_RotationComponent ? m_RotationComponent->GetLocalAngle() : 0; }

void DynamicLiquidMixture::SetMixtureRatio(float ratio, bool isFromOutside) {
    DynamicMixture::SetMixtureRatio(ratio, isFromOutside);
    UpdateLiquidTop(Math::Clamp01(ratio));
    UpdateLiquid();
}

void DynamicLiquidMixture::UpdateContentAverageTint(float liquidRatio, float /*solidRatio*/, Color averageTint) {
    SetMixtureRatio(liquidRatio);
    if (m_UpdateLiquidColors) UpdateLiquidColors(averageTint);
}

void DynamicLiquidMixture::UpdateLiquid() {
    const Ref<Renderer> back = RendererOf(m_BackLiquidAsset);
    if (m_CurrentMixRatio <= m_FillLiquidTreshold) {
        SwitchRenderer(m_LiquidAsset, false);
        SwitchRenderer(back, false);
        return;
    }
    const float surface = m_LiquidTopObject->GetPosition().y;
    for (const Ref<Renderer>& body : {m_LiquidAsset, back}) {
        if (!body) continue;
        body->SetEnabled(true);
        body->GetMaterial()->SetFloat("_PositionMax", surface);
    }
}

void DynamicLiquidMixture::UpdateLiquidTop(float ratio) {
    const Vector3 point = m_LiquidTopObject->GetPosition();
    if (ratio <= m_FillLiquidTreshold) {
        const Vector3 bottom = GetLowestPoint();
        m_LiquidTopObject->SetPosition({bottom.x, bottom.y, point.z});
    } else {
        m_RefPathDistance = GetPathDistance(m_UpdatedSegmentsRef);
        const float share = GetTilt() / (90 - m_BowlSideAngle) +
                            m_LiquidFullRatio * (m_CurrentMixRatio - m_FillLiquidTreshold) / (1 - m_FillLiquidTreshold);
        const Vector3 onWall = GetPositionAtRatio(share);
        m_LiquidTopObject->SetPosition({onWall.x, onWall.y, point.z});
    }
    UpdateLiquidTopAsset(ratio);
}

void DynamicLiquidMixture::UpdateLiquidTopAsset(float ratio) {
    if (!m_LiquidTopAsset) return;
    SceneObject& surface = m_LiquidTopAsset->GetObject();
    const Vector3 point = m_LiquidTopObject->GetPosition();
    const float tilt = GetTilt();
    const float wallAngle = 90 - m_BowlSideAngle;
    const Vector3 scale = surface.GetLocalScale();
    const float e = HalfWidth(m_LiquidTopAsset);
    const auto followBack = [&](bool isTurned) {
        if (!m_BackLiquidTopAsset) return;
        SceneObject& back = m_BackLiquidTopAsset->GetObject();
        const Vector3 local = surface.GetLocalPosition();
        back.SetLocalPosition({local.x, local.y, back.GetLocalPosition().z});
        if (isTurned) back.SetEulerAngles(Vector3(0));
    };

    if (const Line* facing = FindSegment(m_UpdatedSegmentsFacingPath, point.y)) {
        const float facingX = facing->IsVertical() ? facing->Constant
                              : facing->M == 0     ? facing->P1.x
                                                   : facing->GetX(point.y);
        surface.SetPosition({(point.x + facingX) / 2, point.y, surface.GetPosition().z});
        followBack(false);
        // The surface stays level however the container turns.
        surface.SetEulerAngles(Vector3(0));
        if (m_BackLiquidTopAsset) m_BackLiquidTopAsset->GetObject().SetEulerAngles(Vector3(0));
        const float d = glm::distance(Vector2(point), Vector2(surface.GetPosition()));
        m_DistanceBetweenEdges = d;
        const float flatten =
            LIQUID_TOP_Y_SCALE_MIN + (1 - LIQUID_TOP_Y_SCALE_MIN) * (1 - Math::Clamp01(tilt / wallAngle));
        if (ratio >= m_FillLiquidTreshold) {
            if (e <= 0) return;
            const float x = scale.x * d / e;
            surface.SetLocalScale({x, x * flatten, scale.z});
        } else {
            float x = SMALLEST_SCALE;
            if (m_InitialLiquidTopExtentsX == 0) {
                m_InitialLiquidTopExtentsX = e * scale.x;
            } else {
                const float r = ratio <= 0 ? SMALLEST_SCALE : ratio;
                x = std::min(e > 0 ? scale.x * d / e : 0, d * (r / m_FillLiquidTreshold) / m_InitialLiquidTopExtentsX);
                if (x <= 0) x = SMALLEST_SCALE;
            }
            surface.SetLocalScale({x, x * flatten, scale.z});
        }
    } else {
        const float over = tilt - wallAngle;
        if (over <= 0) return;
        const Ref<Renderer> back = RendererOf(m_BackLiquidTopAsset);
        if (over >= m_ExceedingDegreesToComplete) {
            SwitchRenderer(RendererOf(m_LiquidTopAsset), false);
            SwitchRenderer(back, false);
            return;
        }
        SwitchRenderer(RendererOf(m_LiquidTopAsset), true);
        SwitchRenderer(back, true);
        const float t = Math::Clamp01(1 - over / m_ExceedingDegreesToComplete);
        const Vector2 lip = m_UpdatedSegmentsRef.empty() ? Vector2(point) : m_UpdatedSegmentsRef.front().P1;
        const Vector2 far = m_UpdatedSegmentsFacingPath.empty() ? lip : m_UpdatedSegmentsFacingPath.back().P2;
        const Vector2 q = Math::Lerp(lip, far, t);
        surface.SetPosition({(point.x + q.x) / 2, (point.y + q.y) / 2, surface.GetPosition().z});
        followBack(false);
        if (e > 0)
            surface.SetLocalScale(
                {scale.x * glm::distance(Vector2(point), Vector2(surface.GetPosition())) / e, scale.y, scale.z});
    }
    if (m_BackLiquidTopAsset) m_BackLiquidTopAsset->GetObject().SetLocalScale(surface.GetLocalScale());
}

void DynamicLiquidMixture::SetColor(const Ref<Sprites::KeltoSprite>& sprite, Color color) {
    if (sprite) sprite->SetColor(color);
}

void DynamicLiquidMixture::SetColor(const Ref<Renderer>& renderer, Color color) {
    if (renderer && renderer->GetSharedMaterial() && renderer->GetSharedMaterial()->HasProperty("_Color"))
        renderer->GetMaterial()->SetColor("_Color", color);
}

void DynamicLiquidMixture::UpdateLiquidColors(Color color) {
    if (m_ColourLiquidAsset) SetColor(m_LiquidAsset, color);
    if (m_ColourLiquidTopAsset) SetColor(m_LiquidTopAsset, color);
    if (m_ColourLiquidBackAsset) SetColor(m_BackLiquidAsset, color);
    if (m_ColourLiquidBackTopAsset) SetColor(m_BackLiquidTopAsset, color);
    if (m_TransferAnimation) m_TransferAnimation->UpdateColors(color);
}

}
