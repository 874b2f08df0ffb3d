/*
 * Shows a fill ratio by scaling and moving a picture between marker objects, or by cutting it at a
 * level surface. SetRatio, Reset and SetIsTransfering store their state and then call UpdateRatio,
 * which the bowl and level classes replace with their own placement. The bowl version records the
 * picture's pose when a pour starts and shrinks from there. The level version keeps the picture
 * full size and searches for the world height below which the right share of the container's area
 * lies. The rising powder version adds a colour change over time and a pose set apart from the
 * stored ratio.
 */
#include "game/items/mixtures/Volume.h"

#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace Kelto::Baking {

REGISTER_TYPE(Volume, Component);
REGISTER_TYPE(VolumeMixingBowl, Volume);
REGISTER_TYPE(LevelVolume, VolumeMixingBowl);
REGISTER_TYPE(RisingPowderVolume, Volume);

// All marks are optional, and the placement code leaves the picture as it is when one it needs is
// missing.
void Volume::Describe(Fields<Volume>& fields) {
    fields.Optional("volume", &Volume::m_Volume);
    fields.Optional("full", &Volume::m_Full);
    fields.Optional("empty", &Volume::m_Empty);
    fields.Optional("emptyTransfer", &Volume::m_EmptyTransfer);
}

void Volume::WhenCreated() { Reset(); }

void Volume::Reset() {
    m_IsTransfering = false;
    m_Ratio = 0;
    UpdateRatio();
}

void Volume::SetIsTransfering(bool isTransfering) {
    m_IsTransfering = isTransfering;
    UpdateRatio();
}

void Volume::SetRatio(float ratio) {
    m_Ratio = Math::Clamp01(ratio);
    UpdateRatio();
}

Ref<Renderer> Volume::GetRenderer() {
    // Looked up on first use and kept, so later calls skip the component search. The result is
    // null while there is no picture.
    if (!m_Renderer && m_Volume) m_Renderer = m_Volume->GetComponent<Renderer>();
    return m_Renderer;
}

// The lower half of the ratio grows the picture in place and the upper half raises it at full
// size. At 0.25 it is halfway between the two scales and still at the start mark; at 0.75 it has
// full scale and is halfway up. Mixed volumes are left alone, as their picture is not driven by
// the ratio.
void Volume::UpdateRatio() {
    const Ref<SceneObject> start = GetStartMark();
    if (!m_Volume || m_IsMixedVolume || !start || !m_Full) return;
    // Both are set on every change, so that a jump across the middle (a copy, a reset) never leaves a full
    // picture at its empty size or an empty one raised.
    if (m_Ratio < 0.5f) {
        m_Volume->SetLocalScale(Math::Lerp(start->GetLocalScale(), m_Full->GetLocalScale(), m_Ratio * 2));
        m_Volume->SetPosition(start->GetPosition());
    } else {
        m_Volume->SetLocalScale(m_Full->GetLocalScale());
        m_Volume->SetPosition(Math::Lerp(start->GetPosition(), m_Full->GetPosition(), (m_Ratio - 0.5f) * 2));
    }
}

void VolumeMixingBowl::SetIsTransfering(bool isTransfering) {
    // The pose has to be captured before the base call, which switches the flag and moves the
    // picture at once. An empty volume records nothing, as there is no filled pose to shrink from.
    if (isTransfering && m_Ratio != 0 && m_Volume) {
        m_TransferFullScale = m_Volume->GetLocalScale();
        m_TransferFullPosition = m_Volume->GetPosition();
        m_TransferStartRatio = m_Ratio;
    }
    Volume::SetIsTransfering(isTransfering);
}

void VolumeMixingBowl::UpdateRatio() {
    if (!m_Volume || m_IsMixedVolume) return;
    if (m_IsTransfering) {
        if (!m_EmptyTransfer) return;
        // A pour that began empty has nothing to shrink: it shows the empty-transfer mark.
        const float ratio = m_TransferStartRatio > 0 ? Math::Clamp01(m_Ratio / m_TransferStartRatio) : 0;
        m_Volume->SetLocalScale(Math::Lerp(m_EmptyTransfer->GetLocalScale(), m_TransferFullScale, ratio));
        m_Volume->SetPosition(Math::Lerp(m_EmptyTransfer->GetPosition(), m_TransferFullPosition, ratio));
    } else if (m_Empty && m_Full) {
        m_Volume->SetLocalScale(Math::Lerp(m_Empty->GetLocalScale(), m_Full->GetLocalScale(), m_Ratio));
        m_Volume->SetPosition(Math::Lerp(m_Empty->GetPosition(), m_Full->GetPosition(), m_Ratio));
    }
}

namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The absolute value makes the winding direction irrelevant, and the modulo closes the outline. An
// empty outline gives 0.
float Area(const std::vector<Vector2>& outline) {
    float twice = 0;
    for (size_t index = 0; index < outline.size(); ++index) {
        const Vector2& from = outline[index];
        const Vector2& to = outline[(index + 1) % outline.size()];
        twice += from.x * to.y - to.x * from.y;
    }
    return std::abs(twice) / 2;
}

/// The part of an outline at or below a height.
std::vector<Vector2> Below(const std::vector<Vector2>& outline, float height) {
    std::vector<Vector2> kept;
    for (size_t index = 0; index < outline.size(); ++index) {
        const Vector2& from = outline[index];
        const Vector2& to = outline[(index + 1) % outline.size()];
        if (from.y <= height) kept.push_back(from);
        // An edge adds a cut point only when its ends lie on different sides of the height, so the
        // two y values differ and the division cannot be by zero. An edge from y 0 to y 4 cut at 1
        // is split a quarter of the way along.
        if ((from.y <= height) != (to.y <= height))
            kept.push_back(Math::Lerp(from, to, (height - from.y) / (to.y - from.y)));
    }
    return kept;
}

// Returned in place of a height when there is no level to search for: an outline of fewer than
// three points, or a full container.
constexpr float NO_SURFACE = 1e9f;

}

void LevelVolume::Describe(Fields<LevelVolume>& fields) {
    fields.Required("leftWall", &LevelVolume::m_LeftWall);
    fields.Required("rightWall", &LevelVolume::m_RightWall);
}

// The right wall is read backwards so that the points form one ring. This relies on both colliders
// listing their points in the same direction, otherwise the outline crosses itself. With either
// wall missing the outline is empty.
std::vector<Vector2> LevelVolume::GetInside() const {
    std::vector<Vector2> outline;
    if (!m_LeftWall || !m_RightWall) return outline;
    // Down one wall and back up the other, in the world as the jug stands now.
    for (const Vector2& point : m_LeftWall->GetPoints())
        outline.emplace_back(m_LeftWall->GetObject().TransformPoint(Vector3(point, 0)));
    const std::vector<Vector2>& right = m_RightWall->GetPoints();
    for (auto point = right.rbegin(); point != right.rend(); ++point)
        outline.emplace_back(m_RightWall->GetObject().TransformPoint(Vector3(*point, 0)));
    return outline;
}

float LevelVolume::GetSurfaceHeight() const {
    const std::vector<Vector2> inside = GetInside();
    if (inside.size() < 3) return NO_SURFACE;
    const auto [lowest, highest] =
        std::ranges::minmax(inside | std::views::transform([](const Vector2& point) { return point.y; }));
    if (m_Ratio >= 1) return NO_SURFACE;
    // Working with area instead of height keeps the amount right for slanted walls and a tipped
    // container. For an upright box 2 wide and 4 tall at ratio 0.25, the wanted area is 2 of 8,
    // which puts the surface 1 above the bottom.
    const float wanted = Area(inside) * m_Ratio;
    float low = lowest, high = highest;
    // Bisection works because the area below a height never shrinks as the height rises. The
    // answer stays between low and high, and 24 halvings narrow the span about 16.8 million times.
    // At ratio 0 the upper bound closes in on the lowest point.
    for (int halving = 0; halving < 24; ++halving) {
        const float middle = (low + high) / 2;
        (Area(Below(inside, middle)) < wanted ? low : high) = middle;
    }
    return high;
}

// Does nothing without a renderer, a material or the surface property, so a picture with another
// shader is simply left uncut.
void LevelVolume::ApplySurface() {
    const Ref<Renderer> renderer = GetRenderer();
    const std::shared_ptr<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    if (material && material->HasProperty(SURFACE_PROPERTY)) material->SetFloat(SURFACE_PROPERTY, GetSurfaceHeight());
}

// The picture always takes the full mark's pose, also during a transfer; the ratio shows only
// through the surface height.
void LevelVolume::UpdateRatio() {
    if (!m_Volume || !m_Full) return;
    m_Volume->SetLocalScale(m_Full->GetLocalScale());
    m_Volume->SetPosition(m_Full->GetPosition());
    ApplySurface();
}

// The jug tips and moves without its ratio changing: the surface stays level all the same.
void LevelVolume::AfterFrame() { ApplySurface(); }

void RisingPowderVolume::Describe(Fields<RisingPowderVolume>& fields) {
    fields.Optional("colorChangeTime", &RisingPowderVolume::m_ColorChangeTime);
}

void RisingPowderVolume::WhenCreated() {
    // The base call resets the ratio and pose first. The colour read afterwards is the one that
    // ResetColor goes back to.
    Volume::WhenCreated();
    if (const Ref<Renderer> renderer = GetRenderer()) m_OriginalColor = renderer->GetMaterial()->GetColor();
}

void RisingPowderVolume::EachFrame() {
    if (!m_UpdateColor || PauseManager::Instance()->IsPaused()) return;
    const Ref<Renderer> renderer = GetRenderer();
    if (!renderer) return;
    const std::shared_ptr<Material>& material = renderer->GetMaterial();
    const Color blend = Color::Lerp(m_CurrentColor, m_NewColor, Math::Clamp01(m_CurrentLerpT));
    // Only the colour is blended; the alpha is taken from the material as it stands, so
    // transparency set elsewhere survives.
    material->SetColor(blend.WithAlpha(material->GetColor().a));
    // Progress is a share of the change time: with 2 seconds and a frame of 0.02 it grows by 0.01.
    // It stands still while the game is paused, because of the early return above.
    m_CurrentLerpT += Time::Delta() / m_ColorChangeTime;
    if (m_CurrentLerpT >= 1) {
        m_UpdateColor = false;
        m_CurrentLerpT = 0;
    }
}

// Leaves the material unchanged for now; EachFrame does the blending. The given time also replaces
// the one read from the template.
void RisingPowderVolume::SetColor(Color newColor, float changeTime) {
    m_ColorChangeTime = changeTime;
    if (const Ref<Renderer> renderer = GetRenderer()) m_CurrentColor = renderer->GetMaterial()->GetColor();
    m_NewColor = newColor;
    m_UpdateColor = true;
}

void RisingPowderVolume::ResetColor() {
    if (const Ref<Renderer> renderer = GetRenderer()) renderer->GetMaterial()->SetColor(m_OriginalColor);
}

// Scale and position move together over the whole range, unlike the two halves of the base class.
// The stored ratio is not touched.
void RisingPowderVolume::UpdateRising(float ratio) {
    if (!m_Volume || !m_Empty || !m_Full) return;
    const float t = Math::Clamp01(ratio);
    m_Volume->SetLocalScale(Math::Lerp(m_Empty->GetLocalScale(), m_Full->GetLocalScale(), t));
    m_Volume->SetPosition(Math::Lerp(m_Empty->GetPosition(), m_Full->GetPosition(), t));
}

// Takes over the look of another volume and then hides that one, so that only this picture shows.
// If either renderer is missing, the other volume stays visible.
void RisingPowderVolume::CopyFrom(Ref<Volume> volume) {
    if (!m_Volume || !volume) return;
    const Ref<Renderer> mine = GetRenderer();
    const Ref<Renderer> theirs = volume->GetRenderer();
    if (!mine || !theirs) return;
    const std::shared_ptr<Material>& to = mine->GetMaterial();
    const std::shared_ptr<Material>& from = theirs->GetMaterial();
    // A colour is copied only when both materials have the property, so differing shaders can be
    // paired.
    for (const char* property : {"_BaseColor", "_HighlightColor", "_OutlineColor"})
        if (to->HasProperty(property) && from->HasProperty(property)) to->SetColor(property, from->GetColor(property));
    theirs->SetEnabled(false);
}

}
