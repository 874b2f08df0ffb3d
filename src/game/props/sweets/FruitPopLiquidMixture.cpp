/*
 * Draws one juice layer of the mould, cutting the front surface and the back at the surface's
 * world height. UpdateLiquid lets the base class do its update, then switches and cuts the
 * renderers cached in WhenCreated. AfterFrame repeats that when the surface has moved, with
 * m_ClippedAt as the memory between the two.
 */
#include "game/props/sweets/FruitPopLiquidMixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/props/sweets/DipColors.h"

namespace Kelto::Baking {

REGISTER_TYPE(FruitPopLiquidMixture, DynamicLiquidMixture);

namespace {

/// The body is shaded more gently than the surfaces, which catch the light.
constexpr float JUICE_BODY_SHADE = 0.1f;

Ref<Renderer> JuiceRendererOf(const Ref<Sprites::KeltoSprite>& sprite) {
    return sprite ? Ref<Renderer>(sprite->GetMeshRenderer().Get()) : nullptr;
}

}

void FruitPopLiquidMixture::Describe(Fields<FruitPopLiquidMixture>& fields) {
    fields.Optional("juiceParticlesCollisionPlane", &FruitPopLiquidMixture::m_JuiceParticlesCollisionPlane);
}

void FruitPopLiquidMixture::WhenCreated() {
    DynamicLiquidMixture::WhenCreated();
    m_LiquidTopRenderer = JuiceRendererOf(m_LiquidTopAsset);
    m_BackLiquidRenderer = JuiceRendererOf(m_BackLiquidAsset);
    m_BackLiquidTopRenderer = JuiceRendererOf(m_BackLiquidTopAsset);
}

// This switches the objects, while UpdateLiquid switches renderers, so the two settings stay
// apart: enabling a renderer there leaves the object of a covered surface inactive.
void FruitPopLiquidMixture::EnableLiquidTop(bool enable) {
    if (m_LiquidTopAsset) m_LiquidTopAsset->GetObject().SetActive(enable);
    if (m_BackLiquidTopAsset) m_BackLiquidTopAsset->GetObject().SetActive(enable);
}

void FruitPopLiquidMixture::AfterFrame() {
    DynamicLiquidMixture::AfterFrame();
    // An exact comparison is enough, since m_ClippedAt was read from the same position. A layer at
    // rest, or one without juice, stops here.
    if (!m_LiquidTopObject || m_CurrentMixRatio <= 0 || m_LiquidTopObject->GetPosition().y == m_ClippedAt) return;
    UpdateLiquid();
}

void FruitPopLiquidMixture::UpdateLiquid() {
    DynamicLiquidMixture::UpdateLiquid();
    if (m_LiquidTopObject) m_ClippedAt = m_LiquidTopObject->GetPosition().y;
    const bool hasJuice = m_CurrentMixRatio > 0;
    for (const Ref<Renderer>& renderer : {m_LiquidTopRenderer, m_BackLiquidRenderer})
        if (renderer) renderer->SetEnabled(hasJuice);
    if (m_JuiceParticlesCollisionPlane) m_JuiceParticlesCollisionPlane->SetEnabled(hasJuice);
    if (!hasJuice) return;
    // Both pictures share one cut: a surface at height 250 ends them at 240.
    const float clip = m_LiquidTopObject->GetPosition().y - SURFACE_CLIP_OFFSET;
    for (const Ref<Renderer>& renderer : {m_LiquidTopRenderer, m_BackLiquidRenderer})
        if (renderer) renderer->GetMaterial()->SetFloat("_PositionMax", clip);
}

void FruitPopLiquidMixture::UpdateLiquidColors(Color color) {
    if (m_LiquidTopRenderer) SetDipColor(*m_LiquidTopRenderer->GetMaterial(), color);
    if (m_BackLiquidRenderer) {
        m_BackLiquidRenderer->GetMaterial()->SetFloat("_PositionMin", -1000);
        SetDipColor(*m_BackLiquidRenderer->GetMaterial(), color);
    }
    if (m_BackLiquidTopRenderer) SetDipColor(*m_BackLiquidTopRenderer->GetMaterial(), color);
    // The juice seen through the mould takes the colour too: grey art in three shades, or else plainly.
    if (m_ColourLiquidAsset && m_LiquidAsset && m_LiquidAsset->GetSharedMaterial()) {
        // A body with _BaseColor is shaded by 0.1, where the surfaces above take the default 0.2.
        // Without that property it gets the single colour, as it has no highlight or outline to
        // set.
        if (m_LiquidAsset->GetSharedMaterial()->HasProperty("_BaseColor"))
            SetDipColor(*m_LiquidAsset->GetMaterial(), color, JUICE_BODY_SHADE);
        else
            SetColor(m_LiquidAsset, color);
    }
    if (m_TransferAnimation) m_TransferAnimation->UpdateColors(color);
}

}
