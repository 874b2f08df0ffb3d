/*
 * Scrolls a column of smoke tiles upward and reuses them without end. At the start the tiles are
 * stacked downward from the anchor and given one material; each unpaused frame then updates the
 * colour, moves the tiles and sends those that have left the screen to the bottom. The height of
 * the first tile stands for all of them, so the tiles must be equally tall to join without gaps.
 */
#include "game/steps/appliances/OvenSmoke.h"

#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Baking {

REGISTER_TYPE(OvenSmoke, Component);

void OvenSmoke::Describe(Fields<OvenSmoke>& fields) {
    fields.Optional("smokes", &OvenSmoke::m_Smokes);
    fields.Optional("smokeCenterAnchor", &OvenSmoke::m_SmokeCenterAnchor);
    fields.Optional("colorChangeTime", &OvenSmoke::m_ColorChangeTime);
}

void OvenSmoke::WhenStarted() {
    InitSmoke();
    // Must follow InitSmoke, which makes the material that the clip height is written to.
    if (m_SharedMaterial && m_SmokeCenterAnchor && m_SharedMaterial->HasProperty(CLIP_PROPERTY_NAME))
        m_SharedMaterial->SetFloat(CLIP_PROPERTY_NAME, m_SmokeCenterAnchor->GetPosition().y);
}

void OvenSmoke::InitSmoke() {
    if (m_Smokes.empty() || !m_Smokes.front()) return;
    KeltoSprite& first = *m_Smokes.front();
    // Kept for ResetColor, so it has to be read before the oven tints the smoke.
    m_OriginalColor = first.GetColor();
    const Ref<MeshRenderer> firstRenderer = first.GetMeshRenderer();
    m_SmokeHeight = firstRenderer ? firstRenderer->GetBounds().Size.y : 0;
    if (firstRenderer && firstRenderer->GetSharedMaterial())
        m_SharedMaterial = std::make_shared<Material>(*firstRenderer->GetSharedMaterial());
    const Vector3 anchor = m_SmokeCenterAnchor ? m_SmokeCenterAnchor->GetPosition() : GetObject().GetPosition();
    const float z = GetObject().GetPosition().z;
    for (size_t i = 0; i < m_Smokes.size(); ++i) {
        if (!m_Smokes[i]) continue;
        // With the anchor at 500 and a height of 200, the tiles start at 500, 300 and 100.
        m_Smokes[i]->GetObject().SetPosition({anchor.x, anchor.y - m_SmokeHeight * static_cast<float>(i), z});
        if (const Ref<MeshRenderer> renderer = m_Smokes[i]->GetMeshRenderer(); renderer && m_SharedMaterial)
            renderer->SetSharedMaterial(m_SharedMaterial);
    }
}

void OvenSmoke::EachFrame() {
    if (!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused()) return;
    UpdateColor();
    MoveSmoke();
    CheckIfNeedToMoveDownSmoke();
}

void OvenSmoke::MoveSmoke() {
    const float rise = SMOKE_SPEED * Time::Delta();
    for (const Ref<KeltoSprite>& smoke : m_Smokes)
        if (smoke) smoke->GetObject().Move({0, rise, 0});
}

void OvenSmoke::CheckIfNeedToMoveDownSmoke() {
    // Each MoveDown looks up the lowest tile afresh, so two tiles leaving in one frame land one
    // below the other and not on the same spot.
    for (const Ref<KeltoSprite>& smoke : m_Smokes)
        if (smoke && IsSmokeOutsideScreen(*smoke)) MoveDown(*smoke);
}

bool OvenSmoke::IsSmokeOutsideScreen(const KeltoSprite& smoke) const {
    // Half the height is taken off so that a tile counts as gone only once its lower edge has
    // passed the top.
    return smoke.GetObject().GetPosition().y - m_SmokeHeight / 2 > static_cast<float>(Screen::GetNativeSize().y);
}

void OvenSmoke::MoveDown(KeltoSprite& smoke) {
    const Vector3 position = smoke.GetObject().GetPosition();
    // With the lowest tile at 100 and a height of 200, this one goes to -100.
    smoke.GetObject().SetPosition({position.x, GetLastPosition().y - m_SmokeHeight, position.z});
}

Vector3 OvenSmoke::GetLastPosition() const {
    Vector3 lowest(0);
    for (const Ref<KeltoSprite>& smoke : m_Smokes) {
        if (!smoke) continue;
        const Vector3 position = smoke->GetObject().GetPosition();
        const Vector3 offset = lowest - Vector3(0);
        // A lowest position still at the origin means that no tile has been taken yet. Without
        // that test, a column wholly above 0 would give the origin as its lowest tile.
        if (glm::dot(offset, offset) < 1e-10f || position.y < lowest.y) lowest = position;
    }
    return lowest;
}

void OvenSmoke::UpdateColor() {
    if (!m_UpdateColor) return;
    const Color color = m_CurrentColor + (m_NewColor - m_CurrentColor) * Math::Clamp01(m_CurrentLerpT);
    for (const Ref<KeltoSprite>& smoke : m_Smokes)
        if (smoke) smoke->SetColor(color);
    m_CurrentLerpT += m_ColorChangeTime > 0 ? Time::Delta() / m_ColorChangeTime : 1;
    if (m_CurrentLerpT >= 1) {
        m_UpdateColor = false;
        m_CurrentLerpT = 0;
    }
}

void OvenSmoke::SetAlpha(float alpha) {
    for (const Ref<KeltoSprite>& smoke : m_Smokes)
        if (smoke) smoke->SetAlpha(alpha);
}

float OvenSmoke::GetCurrentAlpha() const { return m_Smokes.front()->GetAlpha(); }

void OvenSmoke::SetColor(Color color, float changeTime) {
    if (m_Smokes.empty() || !m_Smokes.front()) return;
    m_ColorChangeTime = changeTime;
    // Starts from the colour now on the tile, so a change asked for midway through another goes on
    // without a jump.
    m_CurrentColor = m_Smokes.front()->GetColor();
    m_NewColor = color;
    m_CurrentLerpT = 0;
    m_UpdateColor = true;
}

void OvenSmoke::SetColor(float alpha, float changeTime) {
    const Color first = m_Smokes.front()->GetColor();
    // Red, green and blue stay as they are on the first tile, so only the opacity is asked to
    // change.
    SetColor(Color(first.r, first.g, first.b, alpha), changeTime);
}

void OvenSmoke::ResetColor() {
    for (const Ref<KeltoSprite>& smoke : m_Smokes)
        if (smoke) smoke->SetColor(m_OriginalColor);
}

void OvenSmoke::WhenDestroyed() {
    m_SharedMaterial.reset();
    m_Smokes.clear();
}

}
