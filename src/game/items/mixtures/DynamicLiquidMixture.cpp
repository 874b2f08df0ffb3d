/*
 * Draws a liquid, and in the second type a solid layer with it, inside a container that tilts. A
 * new liquid ratio goes first through the base class, which refreshes the walls in world space and
 * the current ratio. Then a point is put on the reference wall, a top picture is stretched from it
 * towards the facing wall, and the body is clipped at the point's height. The order matters: the
 * point reads walls and ratio, and picture and body read the point. Liquid and solid share the two
 * placing methods and differ in the parts, threshold and full ratio they hand over.
 */
#include "game/items/mixtures/DynamicLiquidMixture.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/mixtures/BowlTransferAnimation.h"

namespace Kelto::Baking {

REGISTER_TYPE(DynamicLiquidMixture, DynamicMixture);
REGISTER_TYPE(DynamicLiquidSolidMixture, DynamicLiquidMixture);

namespace {

Ref<Renderer> RendererOf(const Ref<Sprites::KeltoSprite>& sprite) {
    return sprite ? Ref<Renderer>(sprite->GetMeshRenderer().Get()) : nullptr;
}

// Half the width at the sprite's present scale. Without a renderer it is 0, so callers test the
// result before they divide by it.
float HalfWidth(const Ref<Sprites::KeltoSprite>& sprite) {
    const Ref<Renderer> renderer = RendererOf(sprite);
    return renderer ? renderer->GetBounds().Size.x / 2 : 0;
}

/// Where a wall's segment is at the height `y`; a flat one, its first end.
float XAt(const Line& line, float y) {
    return line.IsVertical() ? line.Constant : line.M == 0 ? line.P1.x : line.GetX(y);
}

void SwitchRenderer(const Ref<Renderer>& renderer, bool isOn) {
    if (renderer) renderer->SetEnabled(isOn);
}

}

// The liquidTopObject is read without a null test when the surface is placed and the body clipped,
// so it must be set. Back copies may be missing and are then skipped.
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
    // Half width times scale is the yardstick PlaceSurface divides by while a surface grows below
    // its threshold. If it comes out as 0 here, PlaceSurface takes it again later.
    if (m_LiquidTopAsset)
        m_InitialLiquidTopExtentsX = HalfWidth(m_LiquidTopAsset) * m_LiquidTopAsset->GetObject().GetLocalScale().x;
}

void DynamicLiquidMixture::WhenStarted() {
    DynamicMixture::WhenStarted();
    // The start value counts as an outside ratio, so m_RatioMultiplier applies to it too. A start
    // ratio set after this call, or while m_ResetMixtureOnStart is true, has no effect here.
    SetMixtureRatio(m_ResetMixtureOnStart ? 0 : m_MixtureStartRatio);
}

void DynamicLiquidMixture::WhenDestroyed() {
    DynamicMixture::WhenDestroyed();
    m_LiquidTopObject = nullptr;
    m_LiquidTopAsset = nullptr;
    m_LiquidAsset = nullptr;
}

// The height of the point on the reference wall, not of the stretched picture, whose middle can
// lie higher or lower when it is laid across a tipped container.
float DynamicLiquidMixture::GetTopAssetHeight() const { return m_LiquidTopObject->GetPosition().y; }

// In degrees, as it is compared with the wall's angle; a container without a rotation component
// counts as upright.
float DynamicLiquidMixture::GetTilt() const { return m_RotationComponent ? m_RotationComponent->GetLocalAngle() : 0; }

// Runs each frame of a pour even when the ratio stands still, because the tilt alone moves the
// surface. The base call comes first for its fresh walls and m_CurrentMixRatio, and UpdateLiquid
// last because it clips at the point that UpdateLiquidTop has just moved.
void DynamicLiquidMixture::SetMixtureRatio(float ratio, bool isFromOutside) {
    DynamicMixture::SetMixtureRatio(ratio, isFromOutside);
    UpdateLiquidTop(Math::Clamp01(ratio));
    UpdateLiquid();
}

// Replaces the base version instead of extending it, so the stream gets its colour in
// UpdateLiquidColors. With m_UpdateLiquidColors off, neither the liquid nor the stream is tinted.
void DynamicLiquidMixture::UpdateContentAverageTint(float liquidRatio, float /*solidRatio*/, Color averageTint) {
    SetMixtureRatio(liquidRatio);
    if (m_UpdateLiquidColors) UpdateLiquidColors(averageTint);
}

// Goes by m_CurrentMixRatio, not by the ratio that was passed in. At or below the threshold front
// and back bodies are hidden; above it both are cut off at the world height of the surface point.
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

void DynamicLiquidMixture::PlaceSurfacePoint(const Ref<SceneObject>& point, float level, float threshold,
                                             float fullRatio) {
    const Vector3 position = point->GetPosition();
    if (level <= threshold) {
        const Vector3 bottom = GetLowestPoint();
        point->SetPosition({bottom.x, bottom.y, position.z});
        return;
    }
    // Tilt and fill add up as shares of the wall's length, counted from the bottom. With a side
    // angle of 30 the wall lies level at a tilt of 60. With a threshold of 0.05 and a full ratio
    // of 0.45, a level of 0.525 gives 0.45 * 0.475 / 0.95 = 0.225 upright, and a tilt of 30 adds
    // 0.5 to make 0.725. From 1 on the point stays at the lip.
    const float share = GetTilt() / (90 - m_BowlSideAngle) + fullRatio * (level - threshold) / (1 - threshold);
    const Vector3 onWall = GetPositionAtRatio(share);
    point->SetPosition({onWall.x, onWall.y, position.z});
}

void DynamicLiquidMixture::UpdateLiquidTop(float ratio) {
    // GetPositionAtRatio turns a share into a length with this value, so it must match the world
    // lines the base call has just rebuilt.
    m_RefPathDistance = GetPathDistance(m_UpdatedSegmentsRef);
    // A passed ratio up to the threshold sends the point to the bottom; above it the height
    // follows m_CurrentMixRatio, which includes the multiplier.
    PlaceSurfacePoint(m_LiquidTopObject, ratio <= m_FillLiquidTreshold ? ratio : m_CurrentMixRatio,
                      m_FillLiquidTreshold, m_LiquidFullRatio);
    UpdateLiquidTopAsset(ratio);
}

void DynamicLiquidMixture::UpdateLiquidTopAsset(float ratio) {
    if (!m_LiquidTopAsset) return;
    // The yardstick goes in by address so that PlaceSurface can fill in the field itself when it
    // is still 0.
    PlaceSurface({m_LiquidTopObject, &m_LiquidTopAsset->GetObject(), m_LiquidTopAsset, m_BackLiquidTopAsset,
                  m_FillLiquidTreshold, &m_InitialLiquidTopExtentsX},
                 ratio);
}

// Chooses by where the level meets the facing wall. If it does, in world space or in the
// container's frame, the picture spans the two walls. If it does not and the point is near the
// bottom, the picture shrinks to a dot. Past the wall's angle it slides to the lip and is then
// hidden. In the remaining case it stays as it was.
void DynamicLiquidMixture::PlaceSurface(const Surface& parts, float ratio) {
    SceneObject& moved = *parts.Moved;
    const Vector3 point = parts.Point->GetPosition();
    const float tilt = GetTilt();
    const float wallAngle = 90 - m_BowlSideAngle;
    const Vector3 scale = moved.GetLocalScale();
    // The back copy takes x and y in local coordinates and keeps its own z, so its depth order
    // survives. The two coincide only if their parents' frames match.
    const auto followBack = [&] {
        if (!parts.Back) return;
        SceneObject& back = parts.Back->GetObject();
        const Vector3 local = moved.GetLocalPosition();
        back.SetLocalPosition({local.x, local.y, back.GetLocalPosition().z});
    };

    // Degrees by which the container is tipped beyond the angle at which the line from bottom to
    // lip is level; above 0 the content runs over the lip.
    const float over = tilt - wallAngle;
    // Below the lowest point of the far wall, as in a pan tipped well over, the level meets that wall nowhere: the
    // surface then lies across the container at its height there, turned with it, rather than where it lay when the
    // level last met the wall, from where it turned on with the container and stood out of it.
    const Line* facing = FindSegment(m_UpdatedSegmentsFacingPath, point.y);
    const std::optional<Vector3> across = facing || over > 0 ? std::nullopt : FindFacingPointInContainer(point);
    if (facing || across) {
        const float facingX = across ? across->x : XAt(*facing, point.y);
        const float facingY = across ? across->y : point.y;
        moved.SetPosition({(point.x + facingX) / 2, (point.y + facingY) / 2, moved.GetPosition().z});
        followBack();
        // The surface stays level however the container turns; laid across it, it is measured level all the same.
        moved.SetEulerAngles(Vector3(0));
        if (parts.Back) parts.Back->GetObject().SetEulerAngles(Vector3(0));
        const float e = HalfWidth(parts.Measured);
        // Half the span, since the picture has just been moved to the middle between the two
        // walls.
        const float d = glm::distance(Vector2(point), Vector2(moved.GetPosition()));
        m_DistanceBetweenEdges = d;
        // Thins the picture as the container tips: a factor of 1 upright, 0.04 + 0.96 * 0.5 = 0.52
        // at half the wall's angle, and 0.04 from that angle on.
        const float flatten =
            LIQUID_TOP_Y_SCALE_MIN + (1 - LIQUID_TOP_Y_SCALE_MIN) * (1 - Math::Clamp01(tilt / wallAngle));
        float x = SMALLEST_SCALE;
        if (ratio >= parts.Threshold) {
            if (e <= 0) return;
            // Corrects the present scale by wanted over measured half width: at scale 0.5, a half
            // width of 2 and a d of 3 give 0.75.
            x = scale.x * d / e;
        } else if (*parts.InitialExtentsX == 0) {
            *parts.InitialExtentsX = e * scale.x;
        } else {
            // A surface grows from a point as the first drops come in; it never shrinks to nothing, so that a
            // later jump above the threshold can measure it again.
            const float r = ratio <= 0 ? SMALLEST_SCALE : ratio;
            // The width grows with the ratio's share of the threshold but never past the facing
            // wall. With d at 2, a ratio of 0.025, a threshold of 0.05 and a yardstick of 4, the
            // scale is 2 * 0.5 / 4 = 0.25, unless the full span needs less.
            x = std::min(e > 0 ? scale.x * d / e : 0, d * (r / parts.Threshold) / *parts.InitialExtentsX);
            if (x <= 0) x = SMALLEST_SCALE;
        }
        moved.SetLocalScale({x, x * flatten, scale.z});
        if (across) {
            // Turned only now, after the width was measured level; bounds of a turned picture
            // would give a different width.
            const Quaternion turned = m_FacingPath->GetObject().GetRotation();
            moved.SetRotation(turned);
            if (parts.Back) parts.Back->GetObject().SetRotation(turned);
        }
    } else if (over <= 0 && glm::distance(Vector2(point), Vector2(GetLowestPoint())) < 1) {
        // Nearly empty, the level lies in the container's lowest corner and meets neither wall there, as in a pan
        // tipped over: the surface is a point there, not the one that it was, carried there with the level and
        // standing out beside the pan.
        moved.SetPosition({point.x, point.y, moved.GetPosition().z});
        followBack();
        moved.SetLocalScale({SMALLEST_SCALE, SMALLEST_SCALE, scale.z});
    } else {
        // Not over the lip and with no wall to meet, the surface keeps its last place and size.
        if (over <= 0) return;
        const Ref<Renderer> front = RendererOf(parts.Measured);
        const Ref<Renderer> back = RendererOf(parts.Back);
        if (over >= m_ExceedingDegreesToComplete) {
            SwitchRenderer(front, false);
            SwitchRenderer(back, false);
            return;
        }
        SwitchRenderer(front, true);
        SwitchRenderer(back, true);
        // With the default of 4 degrees, 1 degree over gives 0.75, so the far end lies three
        // quarters of the way from the lip to the facing path's last end. At 4 degrees it would
        // reach the lip, where the renderers are switched off instead.
        const float t = Math::Clamp01(1 - over / m_ExceedingDegreesToComplete);
        const Vector2 lip = m_UpdatedSegmentsRef.empty() ? Vector2(point) : m_UpdatedSegmentsRef.front().P1;
        const Vector2 far = m_UpdatedSegmentsFacingPath.empty() ? lip : m_UpdatedSegmentsFacingPath.back().P2;
        const Vector2 q = Math::Lerp(lip, far, t);
        moved.SetPosition({(point.x + q.x) / 2, (point.y + q.y) / 2, moved.GetPosition().z});
        followBack();
        if (const float e = HalfWidth(parts.Measured); e > 0)
            moved.SetLocalScale(
                {scale.x * glm::distance(Vector2(point), Vector2(moved.GetPosition())) / e, scale.y, scale.z});
    }
    if (parts.Back) parts.Back->GetObject().SetLocalScale(moved.GetLocalScale());
}

std::optional<Vector3> DynamicLiquidMixture::FindFacingPointInContainer(Vector3 point) const {
    if (!m_FacingPath) return std::nullopt;
    // In the container's own frame, where its walls stand as they were drawn.
    const SceneObject& frame = m_FacingPath->GetObject();
    // The level is carried into the frame in which the unturned segments are stored, matched there
    // at the same local height, and the result is carried back to world space. No path, or a wall
    // that does not reach that height, gives nullopt.
    const Vector3 local = frame.InverseTransformPoint(point);
    const Line* facing = FindSegment(m_UniqueSegmentsOnFacingPath, local.y);
    if (!facing) return std::nullopt;
    return frame.TransformPoint({XAt(*facing, local.y), local.y, local.z});
}

void DynamicLiquidMixture::SetColor(const Ref<Sprites::KeltoSprite>& sprite, Color color) {
    if (sprite) sprite->SetColor(color);
}

void DynamicLiquidMixture::SetColor(const Ref<Renderer>& renderer, Color color) {
    // A renderer without a material, or a material without this property, keeps its look.
    if (renderer && renderer->GetSharedMaterial() && renderer->GetSharedMaterial()->HasProperty("_Color"))
        renderer->GetMaterial()->SetColor("_Color", color);
}

// The four flags choose which parts of the content take the tint; the stream takes it whatever
// they say.
void DynamicLiquidMixture::UpdateLiquidColors(Color color) {
    if (m_ColourLiquidAsset) SetColor(m_LiquidAsset, color);
    if (m_ColourLiquidTopAsset) SetColor(m_LiquidTopAsset, color);
    if (m_ColourLiquidBackAsset) SetColor(m_BackLiquidAsset, color);
    if (m_ColourLiquidBackTopAsset) SetColor(m_BackLiquidTopAsset, color);
    if (m_TransferAnimation) m_TransferAnimation->UpdateColors(color);
}

void DynamicLiquidSolidMixture::Describe(Fields<DynamicLiquidSolidMixture>& fields) {
    fields.Required("solidTopObject", &DynamicLiquidSolidMixture::m_SolidTopObject);
    fields.Required("solidAsset", &DynamicLiquidSolidMixture::m_SolidAsset);
    fields.Required("solidTopAssetContainer", &DynamicLiquidSolidMixture::m_SolidTopAssetContainer);
    fields.Required("solidTopAsset", &DynamicLiquidSolidMixture::m_SolidTopAsset);
    fields.Optional("backSolidAsset", &DynamicLiquidSolidMixture::m_BackSolidAsset);
    fields.Optional("backSolidTopAsset", &DynamicLiquidSolidMixture::m_BackSolidTopAsset);
    fields.Optional("fillSolidTreshold", &DynamicLiquidSolidMixture::m_FillSolidTreshold);
    fields.Optional("solidFullRatio", &DynamicLiquidSolidMixture::m_SolidFullRatio);
}

void DynamicLiquidSolidMixture::WhenCreated() {
    DynamicLiquidMixture::WhenCreated();
    // The container's scale is used, not the sprite's, because the container is what PlaceSurface
    // stretches for the solid.
    if (m_SolidTopAsset && m_SolidTopAssetContainer)
        m_InitialSolidTopExtentsX = HalfWidth(m_SolidTopAsset) * m_SolidTopAssetContainer->GetLocalScale().x;
}

void DynamicLiquidSolidMixture::WhenDestroyed() {
    DynamicLiquidMixture::WhenDestroyed();
    m_SolidTopObject = nullptr;
    m_SolidAsset = nullptr;
    m_SolidTopAssetContainer = nullptr;
    m_SolidTopAsset = nullptr;
    m_BackSolidAsset = nullptr;
    m_BackSolidTopAsset = nullptr;
}

void DynamicLiquidSolidMixture::UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) {
    // The liquid goes first: its update refreshes the wall lines and their length, which placing
    // the solid point reads without renewing them.
    DynamicLiquidMixture::UpdateContentAverageTint(liquidRatio, solidRatio, averageTint);
    // Keeps the highest ratio so far: after 0.3, a call with 0.1 still shows 0.3.
    m_SolidRatio = std::max(m_SolidRatio, solidRatio);
    UpdateSolidTop(m_SolidRatio);
    UpdateSolid(m_SolidRatio);
}

// The next UpdateContentAverageTint goes back to the kept ratio or a higher one. The walls are
// those of the last SetMixtureRatio.
void DynamicLiquidSolidMixture::SetSolidRatio(float ratio) {
    UpdateSolidTop(ratio);
    UpdateSolid(ratio);
}

// Needs UpdateSolidTop before it, since the bodies are cut off at the height of the solid's point.
// A ratio equal to the threshold still hides them.
void DynamicLiquidSolidMixture::UpdateSolid(float ratio) {
    const bool isShown = ratio > m_FillSolidTreshold;
    for (const Ref<Renderer>& body : {RendererOf(m_SolidAsset), RendererOf(m_BackSolidAsset)}) {
        if (!body) continue;
        body->SetEnabled(isShown);
        if (isShown) body->GetMaterial()->SetFloat("_PositionMax", m_SolidTopObject->GetPosition().y);
    }
}

void DynamicLiquidSolidMixture::UpdateSolidTop(float ratio) {
    PlaceSurfacePoint(m_SolidTopObject, ratio, m_FillSolidTreshold, m_SolidFullRatio);
    UpdateSolidTopAsset(ratio);
}

void DynamicLiquidSolidMixture::UpdateSolidTopAsset(float ratio) {
    PlaceSurface({m_SolidTopObject, m_SolidTopAssetContainer, m_SolidTopAsset, m_BackSolidTopAsset, m_FillSolidTreshold,
                  &m_InitialSolidTopExtentsX},
                 ratio);
}

}
