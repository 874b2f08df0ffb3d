/*
 * Runs the pouring of a container's content and keeps the geometry of its walls. BeginPouring
 * tilts it, AfterFrame moves on from preparing to pouring once the preparation time is up,
 * PausePouring tilts it back, and the end of that clip leads to idle and to the next container's
 * action. While it pours, UpdatePouring lowers the ratio and SetMixtureRatio starts or stops the
 * stream by comparing it with the thresholds. Three flags carry this between calls: pouring has
 * started, the content flows, the stream was told to stop. Wall segments are kept as drawn and
 * copied to world space at each SetMixtureRatio.
 */
#include "game/items/mixtures/DynamicMixture.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/items/mixtures/MixtureLayer.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/presentation/rendering/MaterialTint.h"

#include <cmath>

namespace Kelto::Baking {

REGISTER_TYPE(DynamicMixture, BowlContent);
REGISTER_TYPE(DynamicSolidMixture, DynamicMixture);

namespace {

// The points are in the path's own coordinates. A missing path gives no points, and the geometry
// methods then return zeros.
std::vector<Vector2> ReadPoints(const Ref<EdgeCollider2D>& path) {
    return path ? path->GetPoints() : std::vector<Vector2>{};
}

}

// The pouringAnimation is used without a null test and must be set; the optional object references
// are tested before use.
void DynamicMixture::Describe(Fields<DynamicMixture>& fields) {
    fields.Required("pouringAnimation", &DynamicMixture::m_PouringAnimation);
    fields.Optional("pouringInAnimation", &DynamicMixture::m_PouringInAnimation);
    fields.Optional("pouringOutAnimation", &DynamicMixture::m_PouringOutAnimation);
    fields.Optional("rotationComponent", &DynamicMixture::m_RotationComponent);
    fields.Optional("pausable", &DynamicMixture::m_Pausable);
    fields.Optional("rotationSpeedWhileNotPouring", &DynamicMixture::m_RotationSpeedWhileNotPouring);
    fields.Optional("rotationSpeedWhilePouring", &DynamicMixture::m_RotationSpeedWhilePouring);
    fields.Optional("pouringTilt", &DynamicMixture::m_PouringTilt);
    fields.Required("refPath", &DynamicMixture::m_RefPath);
    fields.Required("facingPath", &DynamicMixture::m_FacingPath);
    fields.Optional("fillLiquidTreshold", &DynamicMixture::m_FillLiquidTreshold);
    fields.Optional("liquidFullRatio", &DynamicMixture::m_LiquidFullRatio);
    fields.Optional("transferSpeed", &DynamicMixture::m_TransferSpeed);
    fields.Optional("volume", &DynamicMixture::m_Volume);
    fields.Optional("liquidAssetRenderer", &DynamicMixture::m_LiquidAssetRenderer);
    fields.Optional("transferAnimation", &DynamicMixture::m_TransferAnimation);
    fields.Optional("setAnimationPrepTime", &DynamicMixture::m_SetAnimationPrepTime);
    fields.Optional("totalPrepAnimationTime", &DynamicMixture::m_TotalPrepAnimationTime);
}

// Joins neighbouring pairs of points that run in nearly the same direction: (0,4), (1,2), (2,0)
// have slopes of -2 and -2 and become one line from (0,4) to (2,0). The order of the points is
// kept, and the other methods take the reference path's first point as the lip and its last as the
// bottom, so it must be drawn that way. Fewer than two points give no lines.
std::vector<Line> DynamicMixture::RetrieveUniqueSegments(const std::vector<Vector2>& points) {
    std::vector<Line> lines;
    std::optional<float> previousSlope;
    bool wasVertical = false;
    for (size_t index = 0; index + 1 < points.size(); ++index) {
        const Vector2& from = points[index];
        const Vector2& to = points[index + 1];
        const float dx = to.x - from.x;
        // A wall goes on only in its own direction: an upright pair never merges with a flat one.
        const bool isVertical = std::abs(dx) < 0.01f;
        const float slope = isVertical ? 0 : (to.y - from.y) / dx;
        const bool continues = !lines.empty() && isVertical == wasVertical &&
                               (isVertical || std::abs(slope - *previousSlope) <= UNIQUE_SLOPE_DIFFERENCE_PERMITTED);
        if (continues)
            lines.back() = Line(lines.back().P1, to);
        else
            lines.emplace_back(from, to);
        // The next pair is compared with this one, not with the joined line, so a wall that bends
        // gently can become one line if each step stays within the limit.
        previousSlope = slope;
        wasVertical = isVertical;
    }
    return lines;
}

void DynamicMixture::WhenCreated() {
    m_UniqueSegmentsOnRef = RetrieveUniqueSegments(ReadPoints(m_RefPath));
    m_UniqueSegmentsOnFacingPath = RetrieveUniqueSegments(ReadPoints(m_FacingPath));
    if (m_PouringTilt) m_PouringTilt->SetPouringItem(this);
    UpdateLines();
    // Measured once, from the walls as they stand in the world now, so the container must be at
    // rest when it is created; tilts are later compared with this angle. UpdateLines has to run
    // before it.
    m_BowlSideAngle = CalculateSideAngle();
    m_RefPathDistance = GetPathDistance(m_UpdatedSegmentsRef);
    if (m_TransferAnimation) m_TransferAnimation->Initialize();
}

void DynamicMixture::WhenDestroyed() {
    BowlContent::WhenDestroyed();
    m_RefPath = nullptr;
    m_FacingPath = nullptr;
    m_PouringAnimation = nullptr;
    m_RotationComponent = nullptr;
    m_PouringTilt = nullptr;
    // With the segments gone, the geometry methods fall back to zero.
    m_UniqueSegmentsOnRef.clear();
    m_UniqueSegmentsOnFacingPath.clear();
    m_UpdatedSegmentsRef.clear();
    m_UpdatedSegmentsFacingPath.clear();
}

namespace {

// Builds new lines from the moved ends, because turning the container changes a line's slope as
// well as its place.
std::vector<Line> ToWorld(const Ref<EdgeCollider2D>& path, const std::vector<Line>& lines) {
    std::vector<Line> world;
    if (!path) return world;
    const SceneObject& object = path->GetObject();
    for (const Line& line : lines)
        world.emplace_back(Vector2(object.TransformPoint(Vector3(line.P1, 0))),
                           Vector2(object.TransformPoint(Vector3(line.P2, 0))));
    return world;
}

}

// Replaces both vectors, so a pointer from FindSegment into them must not be kept across this
// call.
void DynamicMixture::UpdateLines() {
    m_UpdatedSegmentsRef = ToWorld(m_RefPath, m_UniqueSegmentsOnRef);
    m_UpdatedSegmentsFacingPath = ToWorld(m_FacingPath, m_UniqueSegmentsOnFacingPath);
}

// Computed afresh from the path's present position, leaving the stored world lines as they were at
// the last SetMixtureRatio.
std::vector<Line> DynamicMixture::GetCurrentReferenceLines() const { return ToWorld(m_RefPath, m_UniqueSegmentsOnRef); }

float DynamicMixture::GetPathDistance(const std::vector<Line>& lines) {
    float distance = 0;
    for (const Line& line : lines)
        distance += glm::distance(line.P1, line.P2);
    return distance;
}

// Both ends count as inside, whichever is higher.
bool DynamicMixture::IsWithinSegmentY(const Line& line, float y) {
    return y >= std::min(line.P1.y, line.P2.y) && y <= std::max(line.P1.y, line.P2.y);
}

// Returns the first match in path order, so a height shared by two segments at a corner gives the
// earlier one. The pointer leads into the vector passed in, and null means the wall does not reach
// that height.
const Line* DynamicMixture::FindSegment(const std::vector<Line>& lines, float y) {
    for (const Line& line : lines)
        if (IsWithinSegmentY(line, y)) return &line;
    return nullptr;
}

float DynamicMixture::CalculateSideAngle() const {
    if (m_UpdatedSegmentsRef.empty()) return 0;
    const Vector2 lip = m_UpdatedSegmentsRef.front().P1;
    const Vector2 bottom = m_UpdatedSegmentsRef.back().P2;
    // The angle between the line from bottom to lip and the vertical, the same for a wall leaning
    // left or right. A lip 3 to the side and 4 above gives about 36.9 degrees, so that line lies
    // level after a tilt of about 53.1.
    return std::abs(glm::degrees(std::atan2(lip.x - bottom.x, lip.y - bottom.y)));
}

// Walks up the reference wall from the bottom, the last segment, to the lip. With lengths of 3 and
// 2 from the lip down, a ratio of 0.6 means a distance of 3: the lower segment uses up 2, and the
// point lies a third of the way up the upper one. Ratios of 0 or less give the bottom, 1 or more
// the lip. The m_RefPathDistance must belong to the present world lines.
Vector3 DynamicMixture::GetPositionAtRatio(float ratio) const {
    if (m_UpdatedSegmentsRef.empty()) return Vector3(0);
    if (ratio >= 1) return Vector3(m_UpdatedSegmentsRef.front().P1, 0);
    float distance = std::max(ratio, 0.0f) * m_RefPathDistance;
    size_t index = m_UpdatedSegmentsRef.size() - 1;
    while (index > 0 && distance > glm::distance(m_UpdatedSegmentsRef[index].P1, m_UpdatedSegmentsRef[index].P2)) {
        distance -= glm::distance(m_UpdatedSegmentsRef[index].P1, m_UpdatedSegmentsRef[index].P2);
        --index;
    }
    const Line& line = m_UpdatedSegmentsRef[index];
    const float length = glm::distance(line.P1, line.P2);
    return Vector3(Math::Lerp(line.P2, line.P1, length > 0 ? Math::Clamp01(distance / length) : 0), 0);
}

// The reference path's last point, taken by its order and not by comparing heights, so in a tipped
// container another point may lie lower.
Vector3 DynamicMixture::GetLowestPoint() const {
    return m_UpdatedSegmentsRef.empty() ? Vector3(0) : Vector3(m_UpdatedSegmentsRef.back().P2, 0);
}

Vector3 DynamicMixture::GetBottomPosition() const {
    const Vector3 lowest = GetLowestPoint();
    // The path is flat and has no depth, so the content's own z is used.
    return {lowest.x, lowest.y, GetObject().GetPosition().z};
}

// The gap between the walls at the height of the bottom point, or 0 if the facing wall does not
// reach that height.
float DynamicMixture::GetBowlMinWidth() const {
    const Vector3 bottom = GetLowestPoint();
    const Line* facing = FindSegment(m_UpdatedSegmentsFacingPath, bottom.y);
    if (!facing) return 0;
    const float x = facing->IsVertical() || facing->M == 0 ? (facing->IsVertical() ? facing->Constant : facing->P1.x)
                                                           : facing->GetX(bottom.y);
    return std::abs(x - bottom.x);
}

void DynamicMixture::SetMixtureRatio(float ratio, bool isFromOutside) {
    // Done even when the ratio is unchanged, since the container may have turned since the last
    // call.
    UpdateLines();
    // The ratio fed back each frame already holds the multiplier and must come in with
    // isFromOutside false. With a multiplier of 0.5, 0.8 becomes 0.4, and a second pass would make
    // it 0.2.
    const float r = isFromOutside ? ratio * m_RatioMultiplier : ratio;
    // The drain in UpdatePouring writes m_CurrentMixRatio itself, so it does not pass here; it
    // reports through POURING_MIXTURE_RATIO_CHANGED instead.
    if (r != m_CurrentMixRatio) {
        m_CurrentMixRatio = Math::Clamp01(r);
        if (m_Volume) m_Volume->SetRatio(m_CurrentMixRatio);
        Notify(ePouringEvent::MIXTURE_RATIO_CHANGED);
    }
    if (m_IsContentPouringOut && !m_StopPouringStarted && r < m_MinimumMixtureRatio + STOP_MARGIN) {
        // Near the minimum the stream is stopped once. Clearing m_PouringStarted means that it
        // flows again only after another preparation.
        StopPouringAnimation();
        m_PouringStarted = false;
        m_StopPouringStarted = true;
        return;
    }
    if (r > m_FillLiquidTreshold) {
        if (!m_IsContentPouringOut && m_PouringStarted) {
            // AfterFrame sets m_PouringStarted when the preparation is over, so the stream waits
            // for the tilt; m_IsContentPouringOut keeps it from being started again each frame.
            m_StopPouringStarted = false;
            m_IsContentPouringOut = true;
            StartPouringAnimation();
        } else if (r < m_FillLiquidTreshold + STOP_MARGIN && m_IsContentPouringOut && !m_StopPouringStarted) {
            // Just above the fill threshold the stream is told to stop ahead of the moment when
            // the liquid is hidden.
            m_StopPouringStarted = true;
            StopPouringAnimation();
        }
    } else if (m_PouringStarted && m_LiquidAssetRenderer && m_LiquidAssetRenderer->IsEnabled()) {
        m_PouringStarted = false;
        m_LiquidAssetRenderer->SetEnabled(false);
    }
}

void DynamicMixture::StartPouringAnimation() {
    if (m_TransferAnimation) m_TransferAnimation->StartAnimation();
}

void DynamicMixture::StopPouringAnimation() {
    if (m_TransferAnimation) m_TransferAnimation->StopAnimation();
}

// Ignored while a pour is being prepared or runs, but accepted on the way back, which is how a
// pour resumes.
void DynamicMixture::BeginPouring() {
    if (m_PouringState == ePouringState::PREPARE_POURING || m_PouringState == ePouringState::POURING_IN) return;
    const Ref<ClipState> in = m_PouringAnimation->GetState(m_PouringInAnimation);
    if (in) {
        const Ref<ClipState> out = m_PouringAnimation->GetState(m_PouringOutAnimation);
        float time = 0;
        if (out && m_PouringAnimation->IsPlaying(m_PouringOutAnimation))
            time = std::max(0.0f, in->GetLength() - out->GetTime());
        if (!m_SetAnimationPrepTime) m_TotalPrepAnimationTime = 0.75f * in->GetLength();
        // Both clips are asked for their state before this, as nothing counts as playing
        // afterwards.
        m_PouringAnimation->Stop();
        in->SetTime(time);
        m_PouringAnimation->Play(m_PouringInAnimation);
        in->SetSpeed(m_RotationSpeedWhileNotPouring);
    }
    if (m_PouringTilt) m_PouringTilt->DisableHint();
    // A pour that resumes starts its stream again, which a flow left over from the last pour would skip.
    m_IsContentPouringOut = false;
    m_StopPouringStarted = false;
    m_PouringState = ePouringState::PREPARE_POURING;
    Notify(ePouringEvent::PREPARE_POURING_STARTED);
}

void DynamicMixture::PausePouring() {
    if (!m_Pausable || m_PouringState != ePouringState::POURING_IN) return;
    // Between the minimum and the fill threshold the pour cannot be paused: with 0 and 0.05, a
    // ratio of 0.03 goes on pouring out.
    if (m_CurrentMixRatio < m_FillLiquidTreshold && m_CurrentMixRatio > m_MinimumMixtureRatio) return;
    const Ref<ClipState> in = m_PouringAnimation->GetState(m_PouringInAnimation);
    const Ref<ClipState> out = m_PouringAnimation->GetState(m_PouringOutAnimation);
    if (out) {
        float time = 0;
        if (in && m_PouringAnimation->IsPlaying(m_PouringInAnimation) && in->GetLength() > 0)
            time = (1 - in->GetTime() / in->GetLength()) * out->GetLength();
        m_PouringAnimation->Stop();
        out->SetTime(time);
        m_PouringAnimation->Play(m_PouringOutAnimation);
        out->SetSpeed(m_RotationSpeedWhileNotPouring);
    }
    if (!m_StopPouringStarted && m_TransferAnimation) m_TransferAnimation->PauseAnimation();
    // The button comes back only while a press on it pours: on the way to the next container, where the tilt is
    // off, a press on it would be lost, and the tilt shows it again once there.
    if (m_PouringTilt && m_PouringTilt->IsActive() && m_PouringTilt->GetTiltHint() &&
        std::abs(m_CurrentMixRatio - m_MinimumMixtureRatio) > 0.1f)
        m_PouringTilt->ActivateHint();
    m_PouringState = ePouringState::POURING_OUT;
    Notify(ePouringEvent::POURING_OUT_STARTED);
}

void DynamicMixture::AfterFrame() {
    if (PauseManager::Instance()->IsPaused()) return;
    switch (m_PouringState) {
    case ePouringState::PREPARE_POURING:
        // BeginPouring does not reset this time, only NextSubContainer does, so a resumed pour
        // that has already been prepared goes on at the next frame.
        m_CurrentPrepAnimationTime += Time::Delta();
        SetMixtureRatio(m_CurrentMixRatio, false);
        if (m_CurrentPrepAnimationTime >= m_TotalPrepAnimationTime) {
            // The ratio was already set for this frame, so the stream starts at the next one, from
            // UpdatePouring.
            m_PouringStarted = true;
            m_PouringState = ePouringState::POURING_IN;
            Notify(ePouringEvent::POURING_IN_STARTED);
        }
        break;
    case ePouringState::POURING_IN:
    case ePouringState::POURING_OUT: UpdatePouring(); break;
    case ePouringState::IDLE: break;
    }
}

void DynamicMixture::UpdatePouring() {
    // Comes before the drain, so that walls, surface and stream follow this frame's tilt even if
    // nothing flows.
    SetMixtureRatio(m_CurrentMixRatio, false);
    if (OnContentPouringOut()) {
        if (const Ref<ClipState> in = m_PouringAnimation->GetState(m_PouringInAnimation))
            in->SetSpeed(m_RotationSpeedWhilePouring);
        // At a speed of 0.2 per second, half a second takes away 0.1.
        m_CurrentMixRatio -= Time::Delta() * m_TransferSpeed;
        Notify(ePouringEvent::POURING_MIXTURE_RATIO_CHANGED);
    } else if (!m_StopPouringStarted) {
        // The flag is not set here, so the call can come frame after frame, and a StopAnimation
        // must bear being repeated.
        StopPouringAnimation();
    }
    if (m_PouringState == ePouringState::POURING_OUT && !m_PouringAnimation->IsPlaying(m_PouringOutAnimation)) {
        // Idle before the action runs, so the action may begin the next pour. It stays stored
        // until it is replaced or ResetSubContainerAction clears it.
        m_PouringState = ePouringState::IDLE;
        if (m_NextSubContainerAction) {
            m_NextSubContainerAction();
            m_StopPouringStarted = false;
        }
    }
}

// The ratio is taken as it is, without the multiplier. The flags are cleared last because the two
// calls before them read and change them.
void DynamicMixture::Reset(float ratio) {
    SetMixtureRatio(ratio, false);
    EnablePouring(false);
    m_PouringStarted = false;
    m_IsContentPouringOut = false;
    m_StopPouringStarted = false;
}

void DynamicMixture::EnablePouring(bool isEnabled) {
    if (isEnabled) {
        if (!m_PouringTilt) return;
        m_PouringTilt->SetIsActive(true);
        if (m_PouringTilt->GetTiltHint()) m_PouringTilt->ActivateHint();
        return;
    }
    if (m_PouringTilt) {
        // Switched off before PausePouring runs, which shows the hint again only on an active
        // tilt.
        m_PouringTilt->SetIsActive(false);
        m_PouringTilt->DestroyTilt();
    }
    if (m_PouringState == ePouringState::POURING_IN) PausePouring();
}

void DynamicMixture::EnableTransfer(bool enabled) {
    if (m_Volume) m_Volume->SetIsTransfering(enabled);
}

void DynamicMixture::UpdateContentAverageTint(float liquidRatio, float /*solidRatio*/, Color averageTint) {
    // An outside ratio, so the multiplier applies.
    SetMixtureRatio(liquidRatio);
    if (m_TransferAnimation) m_TransferAnimation->UpdateColors(averageTint);
    if (!m_LiquidAssetRenderer || !m_LiquidAssetRenderer->GetSharedMaterial()) return;
    const std::shared_ptr<Material>& material = m_LiquidAssetRenderer->GetMaterial();
    // Grey art drawn for three tones takes the colour as its tones, as a bowl's layers do: tinted over its grey,
    // it would show half as bright.
    if (material->HasProperty("_BaseColor")) {
        material->SetColor("_Color", Color(1, 1, 1, averageTint.a));
        ShadeMaterial(*material, averageTint, MixtureLayer::TINT_LIGHTNESS, MixtureLayer::TINT_LIGHTNESS);
    } else if (material->HasProperty("_Color")) {
        material->SetColor("_Color", averageTint);
    }
}

// With m_PouringStarted cleared, the stream cannot start until another preparation has ended.
void DynamicMixture::ResetSubContainerAction() {
    m_NextSubContainerAction = {};
    m_PouringStarted = false;
    if (m_LiquidAssetRenderer) m_LiquidAssetRenderer->SetEnabled(false);
}

// The callback runs when the way back of a pour ends; called while idle, it waits for the end of a
// later pour. The preparation time starts from 0 again, so the next pour is prepared in full.
// Marking the stream as stopped before pausing keeps PausePouring from pausing it as well.
void DynamicMixture::NextSubContainer(Callback<> callback) {
    m_NextSubContainerAction = std::move(callback);
    m_IsContentPouringOut = false;
    m_CurrentPrepAnimationTime = 0;
    if (!m_StopPouringStarted) {
        StopPouringAnimation();
        m_StopPouringStarted = true;
    }
    EnablePouring(false);
    PausePouring();
}

}
