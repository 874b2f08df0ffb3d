#include "game/steps/processing/MixingTool.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/configuration/ConfigurationManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/processing/MixingToolController.h"

#include <cfloat>
#include <numbers>

namespace Kelto::Baking {

REGISTER_TYPE(MixingTool, ApplianceTool);
REGISTER_TYPE(AutomaticMixingTool, MixingTool);
REGISTER_TYPE(DoughvaleMixer, AutomaticMixingTool);

using eMixingEvent = MixingToolController::eMixingEvent;

void MixingTool::Describe(Fields<MixingTool>& fields) {
    fields.Optional("mixingOffset", &MixingTool::m_MixingOffset);
    fields.Optional("offSetFromBorder", &MixingTool::m_OffSetFromBorder);
    fields.Optional("useEllipticalMovement", &MixingTool::m_UseEllipticalMovement);
    fields.Optional("ellipticalRadii", &MixingTool::m_EllipticalRadii);
    fields.Optional("assetFadeDistance", &MixingTool::m_AssetFadeDistance);
    fields.Optional("useFading", &MixingTool::m_UseFading);
    fields.Optional("hintAnimation", &MixingTool::m_HintAnimation);
    fields.Required("touchableObject", &MixingTool::m_TouchableObject);
    fields.Optional("toolSprite", &MixingTool::m_ToolSprite);
    fields.Optional("toolComponentToFade", &MixingTool::m_ToolComponentToFade);
    fields.Optional("fadingStartAnchor", &MixingTool::m_FadingStartAnchor);
    fields.Optional("mixingStartSFX", &MixingTool::m_MixingStartSFX);
    fields.Optional("mixingMoveSFX", &MixingTool::m_MixingMoveSFX);
    fields.Optional("mixingEndSFX", &MixingTool::m_MixingEndSFX);
    fields.Optional("explosionOnFail", &MixingTool::m_ExplosionOnFail);
}

float MixingTool::AngleDifference(float from, float to) {
    float difference = (to - from) - std::floor((to - from) / 360) * 360;
    difference = std::clamp(difference, 0.0f, 360.0f);
    return difference > 180 ? difference - 360 : difference;
}

void MixingTool::WhenCreated() {
    ApplianceTool::WhenCreated();
    if (m_TouchableObject) m_TouchableObject->GetObject().SetActive(false);
    m_MixtureShaderClipping = Shader::Find(FADE_SHADER);
    if (!ConfigurationManager::IsInstanceNull()) {
        m_DegreesAmountCompletion =
            ConfigurationManager::Instance()->GetFloatValue("MixingCompletionAngle", m_DegreesAmountCompletion);
        m_ExtraDegreesForExplosion = ConfigurationManager::Instance()->GetFloatValue(
            "ManualMixingExtraAngleForExplosion", m_ExtraDegreesForExplosion);
    }
    if (!m_ToolComponentToFade) m_ToolComponentToFade = &GetObject();
    if (m_ToolSprite) m_ToolRenderer = m_ToolSprite->GetObject().GetComponent<Renderer>();
}

void MixingTool::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    if (m_TouchableObject) m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject = nullptr;
    m_OwnArea = nullptr;
    m_LoopArea = nullptr;
    m_AssetFadeAnchor = nullptr;
    m_MixtureShaderClipping = nullptr;
    m_Mixture = nullptr;
    m_MixtureVolume = nullptr;
    m_HintAnimation = nullptr;
}

void MixingTool::Notify(int event) { NotifyObservers(static_cast<eMixingEvent>(event)); }

float MixingTool::MixedRatio() const {
    return m_DegreesAmountCompletion > 0 ? std::clamp(m_TotalAngle / m_DegreesAmountCompletion, 0.0f, 1.0f) : 1.0f;
}

void MixingTool::SetMixtureVolume(Ref<Volume> volume) {
    const bool isNew = volume != m_MixtureVolume;
    m_MixtureVolume = volume;
    if (volume && m_Mixture) m_MaxMixingDistance = m_Mixture->GetHighestVolumeSize();
    // The hand was aimed as the tool came in, before it knew what it stands in: it goes round over the content now.
    if (isNew && volume && m_IsInsideBowl && m_TouchableObject && m_TouchableObject->GetObject().IsActiveSelf() &&
        m_HintAnimation && !m_HintAnimation->IsAnimating())
        AimHint();
}

void MixingTool::OnNotify(Ref<ISubject> subject, const std::any& args) {
    ApplianceTool::OnNotify(subject, args);
    if (!subject.As<BakingTouchableObject>()) return;
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!state) return;
    switch (*state) {
    case TouchableComponentState::TouchBegan: OnToolTouchBegan(); break;
    case TouchableComponentState::TouchMoved: OnToolTouchMoved(); break;
    case TouchableComponentState::TouchEnded: OnToolTouchEnded(); break;
    case TouchableComponentState::TouchCancel: break;
    }
}

Vector3 MixingTool::GetDirection(Vector3 toolPosition) const {
    if (!m_MixtureVolume || !m_MixtureVolume->GetPicture()) return Vector3(0);
    const Vector3 offset = toolPosition - m_MixtureVolume->GetPicture()->GetPosition();
    const float length = glm::length(offset);
    return length <= 0.00001f ? Vector3(0) : offset / length;
}

float MixingTool::GetAngle(Vector3 toolPosition) const {
    const Vector3 direction = GetDirection(toolPosition);
    if (direction == Vector3(0)) return 0;
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

void MixingTool::OnToolTouchBegan() {
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
    TakeOnTheLoop();
    m_LastAngle = GetAngle(m_TouchableObject->GetObject().GetPosition());
    m_WayPoint = m_TouchableObject->GetObject().GetPosition();
    m_WayHeading.reset();
    m_StretchAngle = 0;
    PlayStartSfx();
    Notify(static_cast<int>(eMixingEvent::MixingBegan));
}

void MixingTool::TakeOnTheLoop() {
    if (!m_LoopArea || !m_OwnArea) return;
    const Vector3 finger = m_TouchableObject->GetLastTouchWorldPosition();
    const Bounds own = m_OwnArea->GetBounds();
    if (own.Contains({finger.x, finger.y, own.Center.z})) return;
    SceneObject& held = m_TouchableObject->GetObject();
    m_TouchableObject->MoveTaken(Vector2(finger - m_HintGrip - held.GetPosition()));
    // Within the content's edge, as any drag keeps it.
    m_LastAngle = GetAngle(held.GetPosition());
    FollowFinger(MIN_MIXING_DISTANCE, true);
}

void MixingTool::PlaceLoopArea() {
    if (!m_TouchableObject) return;
    SceneObject& held = m_TouchableObject->GetObject();
    if (!m_OwnArea) m_OwnArea = held.GetComponent<BoxCollider>();
    if (!m_HintLoop || !m_OwnArea || !m_IsInsideBowl) {
        if (m_LoopArea) m_LoopArea->SetEnabled(false);
        return;
    }
    if (!m_LoopArea) m_LoopArea = held.AddComponent<BoxCollider>();
    // The hand's loop and all of what the bowl holds that shows: circles copied from the hand over the bowl are
    // drawn larger than the hand's, round the middle of the bowl.
    Bounds area = *m_HintLoop;
    if (const Ref<SceneObject> content = m_MixtureVolume ? m_MixtureVolume->GetPicture() : nullptr)
        for (const Ref<Renderer>& picture : content->GetComponentsInChildren<Renderer>()) {
            const Bounds drawn = picture->GetBounds();
            if (picture->IsEnabled() && drawn.Size.x > 0 && drawn.Size.y > 0)
                area.Encapsulate(Bounds{Vector3(drawn.Center.x, drawn.Center.y, area.Center.z), drawn.Size});
        }
    // The tool turns and is drawn smaller with what it stands in: in its own frame the area is the box around the
    // world's corners, which covers all of the world's box however the tool leans.
    Vector3 least(FLT_MAX), most(-FLT_MAX);
    for (const float x : {area.GetMin().x, area.GetMax().x})
        for (const float y : {area.GetMin().y, area.GetMax().y}) {
            const Vector3 corner = held.InverseTransformPoint({x, y, area.Center.z});
            least = glm::min(least, corner);
            most = glm::max(most, corner);
        }
    m_LoopArea->SetCenter((least + most) / 2.0f);
    m_LoopArea->SetSize(glm::max(most - least, Vector3(1)));
    // It takes touches only while the tool itself does.
    m_LoopArea->SetEnabled(m_OwnArea->IsEnabled() && m_TouchableObject->IsActive());
}

float MixingTool::FollowFinger(float minimumRadius, bool refreshVolume) {
    SceneObject& dragged = m_TouchableObject->GetObject();
    const float newAngle = GetAngle(dragged.GetPosition());
    const float delta = AngleDifference(m_LastAngle, newAngle);
    if (refreshVolume && m_Mixture) SetMixtureVolume(m_Mixture->GetHighestContentVolumeBetweenLiquidAndMixedPowder());
    if (m_MixtureVolume && m_MixtureVolume->GetPicture()) {
        const Vector3 volume = m_MixtureVolume->GetPicture()->GetPosition();
        const Vector3 centre(volume.x, volume.y, GetObject().GetPosition().z);
        float limit = std::max(m_MaxMixingDistance - m_OffSetFromBorder, minimumRadius);
        const Vector3 position = dragged.GetPosition();
        if (m_UseEllipticalMovement) {
            const float theta = std::atan2(position.y - centre.y, position.x - centre.x);
            const float rx = m_EllipticalRadii.x;
            const float ry = m_EllipticalRadii.y;
            const float denominator =
                std::sqrt(ry * ry * std::cos(theta) * std::cos(theta) + rx * rx * std::sin(theta) * std::sin(theta));
            if (denominator > 0) limit = rx * ry / denominator;
        }
        if (const std::optional<float> across = GetShownContentReach()) {
            // Under the rim of a pan whose content shows over it, the rim and the floor keep the tool up and down:
            // the content's edge only keeps it from its sides.
            dragged.SetPosition(
                {std::clamp(position.x, centre.x - *across, centre.x + *across), position.y, position.z});
        } else if (glm::length(position - centre) > limit) {
            const float radians = glm::radians(newAngle);
            dragged.SetPosition(centre + Vector3(std::cos(radians), std::sin(radians), 0) * limit);
        }
    }
    // Held high, the tool stays down in the pan rather than float over its rim; held low in a deep pan, it stands on
    // its bottom rather than showing through it.
    if (const std::optional<float> highest = GetHighestReachAt(dragged.GetPosition().x);
        highest && dragged.GetPosition().y > *highest) {
        const Vector3 position = dragged.GetPosition();
        dragged.SetPosition({position.x, *highest, position.z});
    }
    if (m_LowestReach && m_ToolRenderer) {
        const float under = *m_LowestReach - ToolBottomPosition().y;
        if (under > 0) dragged.SetPosition(dragged.GetPosition() + Vector3(0, under, 0));
    }
    return delta;
}

void MixingTool::KeepWithinSides() {
    if (!m_SideReach || !m_ToolRenderer || !m_ToolRenderer->IsEnabled()) return;
    const Bounds drawn = m_ToolRenderer->GetBounds();
    const auto [left, right] = *m_SideReach;
    // A tool wider than the pan's mouth stays where the content's edge keeps it.
    if (drawn.Size.x >= right - left) return;
    float shift = 0;
    if (drawn.GetMin().x < left)
        shift = left - drawn.GetMin().x;
    else if (drawn.GetMax().x > right)
        shift = right - drawn.GetMax().x;
    if (shift == 0) return;
    SceneObject& dragged = m_TouchableObject->GetObject();
    dragged.SetPosition(dragged.GetPosition() + Vector3(shift, 0, 0));
}

float MixingTool::NearRimAt(const Bounds& mouth, float x) {
    const float half = mouth.Size.x / 2;
    const float across = half > 0 ? std::clamp((x - mouth.Center.x) / half, -1.0f, 1.0f) : 0;
    return mouth.Center.y - mouth.Size.y / 2 * std::sqrt(1 - across * across);
}

std::optional<float> MixingTool::GetHighestReachAt(float x) const {
    // An electric mixer is held where it is put and goes in as deep as its beaters take it.
    if (!m_Mouth || !m_MixOnMovement || !IsInShownContent()) return m_HighestReach;
    const float rim = NearRimAt(*m_Mouth, x);
    return m_HighestReach ? std::min(*m_HighestReach, rim) : rim;
}

std::optional<float> MixingTool::GetShownContentReach() const {
    if (!m_Mouth || !m_MixOnMovement || m_UseEllipticalMovement || !IsInShownContent()) return std::nullopt;
    return std::max(m_MixtureVolume->GetRenderer()->GetBounds().Size.x / 2 - m_OffSetFromBorder, MIN_MIXING_DISTANCE);
}

bool MixingTool::IsInShownContent() const {
    const Ref<Renderer> drawn = m_MixtureVolume ? m_MixtureVolume->GetRenderer() : nullptr;
    return drawn && drawn->IsEnabled() && drawn->GetObject().IsActiveInHierarchy();
}

void MixingTool::KeepUnderRim() {
    if (!m_TouchableObject || !m_IsInsideBowl || !m_TouchableObject->GetObject().IsActiveSelf()) return;
    SceneObject& dragged = m_TouchableObject->GetObject();
    const Vector3 position = dragged.GetPosition();
    if (const std::optional<float> highest = GetHighestReachAt(position.x); highest && position.y > *highest)
        dragged.SetPosition({position.x, *highest, position.z});
}

std::optional<float> MixingTool::TurnOfTheWay() {
    // A stretch shorter than this is a finger's tremble, whose heading means nothing; one turn of the way counts at
    // most a right angle, as a stroke that doubles back.
    constexpr float SHORTEST_STRETCH = 8;
    constexpr float LARGEST_TURN = 90;
    const Vector3 position = m_TouchableObject->GetObject().GetPosition();
    const Vector2 stretch(position - m_WayPoint);
    if (glm::length(stretch) < SHORTEST_STRETCH) return std::nullopt;
    m_WayPoint = position;
    const Vector2 heading = glm::normalize(stretch);
    const std::optional<Vector2> last = std::exchange(m_WayHeading, heading);
    if (!last) return 0.0f;
    const float turn = glm::degrees(std::atan2(last->x * heading.y - last->y * heading.x, glm::dot(*last, heading)));
    return std::clamp(turn, -LARGEST_TURN, LARGEST_TURN);
}

void MixingTool::OnToolTouchMoved() {
    const float newAngle = GetAngle(m_TouchableObject->GetObject().GetPosition());
    const float delta = FollowFinger(MIN_MIXING_DISTANCE, true);
    PlayMixSfx(newAngle);
    m_LastAngle = newAngle;
    if (!m_MixOnMovement) {
        KeepWithinSides();
        Notify(static_cast<int>(eMixingEvent::Mixing));
        return;
    }
    OnMixing(delta, m_TouchableObject->GetDeltaTime());
    // After the lean that the new place gives: at the pan's edge it is the lean that takes the wires out.
    KeepWithinSides();
    // Round the content's middle both measures agree; round a point beside it, the turn of the way counts what the
    // angle round the middle missed of the loop.
    m_StretchAngle += std::abs(delta);
    if (const std::optional<float> way = TurnOfTheWay()) {
        if (std::abs(*way) > m_StretchAngle) AddTotalAngle(std::abs(*way) - m_StretchAngle);
        m_StretchAngle = 0;
    }
    Notify(static_cast<int>(eMixingEvent::Mixing));
}

void MixingTool::OnMixing(float deltaAngle, float deltaTime) {
    AddTotalAngle(std::abs(deltaAngle));
    if (!m_Mixture) return;
    // A touch may report no time at all since the last one: the angle counts, the swirl gets no speed.
    m_Mixture->Mix(deltaTime > 0 ? deltaAngle / deltaTime : 0, deltaAngle, MixedRatio());
    m_MaxMixingDistance = std::max(std::max(m_Mixture->GetHighestVolumeSize(), 100.0f) - 60, 0.0f);
    if (m_MaxMixingDistance > 0 && m_Tilt && m_MixtureVolume && m_MixtureVolume->GetPicture()) {
        SceneObject& dragged = m_TouchableObject->GetObject();
        const float e =
            (m_MixtureVolume->GetPicture()->GetPosition().x - dragged.GetPosition().x) / m_MaxMixingDistance;
        Vector3 angles = dragged.GetLocalEulerAngles();
        angles.z = (e < 0 ? -1.0f : 1.0f) * MAX_TILTING_ANGLE * std::min(std::abs(e), 1.0f);
        dragged.SetLocalEulerAngles(angles);
    }
}

void MixingTool::AddTotalAngle(float angle) {
    m_TotalAngle += std::max(angle, 0.0f);
    if (m_ExplosionOnFail && m_TotalAngle >= m_DegreesAmountCompletion + m_ExtraDegreesForExplosion) {
        if (m_IsExploding) return;
        m_IsExploding = true;
        Notify(static_cast<int>(eMixingEvent::MixingExplosion));
        if (TouchManager::Instance()) TouchManager::Instance()->CancelAllTouches();
        m_TouchableObject->GetObject().SetActive(false);
    } else if (m_TotalAngle >= m_DegreesAmountCompletion) {
        Notify(static_cast<int>(eMixingEvent::MixingFinished));
    }
}

void MixingTool::OnToolTouchEnded() {
    if (MixedRatio() < 1) {
        StartHint();
        Notify(static_cast<int>(eMixingEvent::MixingStopped));
    } else {
        m_TouchableObject->GetObject().SetActive(false);
        m_TouchableObject->CancelAllTouches();
    }
    StopSfx();
    if (!m_IsExploding) Notify(static_cast<int>(eMixingEvent::MixingEnd));
}

void MixingTool::PlayStartSfx() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && m_MixingStartSFX && !audio->IsSFXPlaying(m_MixingStartSFX)) audio->PlaySFX(m_MixingStartSFX);
}

void MixingTool::PlayMixSfx(float newAngle) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && m_MixingMoveSFX && newAngle != m_LastAngle && !audio->IsSFXPlaying(m_MixingMoveSFX))
        audio->PlaySFX(m_MixingMoveSFX);
}

void MixingTool::StopSfx() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!audio) return;
    for (const std::shared_ptr<AudioClip>& clip : {m_MixingStartSFX, m_MixingMoveSFX})
        if (clip && audio->IsSFXPlaying(clip)) audio->StopSFX(clip);
    if (m_MixingEndSFX) audio->PlaySFX(m_MixingEndSFX);
}

void MixingTool::EnableAppliance(bool enabled) {
    ApplianceTool::EnableAppliance(enabled);
    if (!m_TouchableObject) return;
    m_TouchableObject->GetObject().SetActive(enabled);
    m_TouchableObject->RegisterObserver(this);
    if (enabled) StartHint();
}

void MixingTool::StartHint() {
    if (!m_HintAnimation) return;
    AimHint();
    m_HintAnimation->StartAnimation();
}

void MixingTool::AimHint() {
    const Ref<DoughvaleCircularHintAnimation> circle = m_HintAnimation.As<DoughvaleCircularHintAnimation>();
    if (!circle || !m_TouchableObject) return;
    if (!m_LargestHintLoop) m_LargestHintLoop = circle->GetRadius();
    KeepUnderRim();
    if (AimHintOverShownContent()) return;
    const SceneObject& held = m_TouchableObject->GetObject();
    // A hand tool goes where the finger takes it as long as its foot stays within the content's edge, under the
    // pan's rim and over its floor: the hand shows the largest loop that the foot can go round there, through where
    // it rests, so that a child who follows the hand takes the tool round with the finger all the way.
    const Vector2 foot(held.GetPosition());
    float radius = *m_LargestHintLoop;
    if (m_Mixture)
        radius =
            std::min(radius, std::max(m_Mixture->GetHighestVolumeSize() - m_OffSetFromBorder, MIN_MIXING_DISTANCE) / 2);
    float middle = foot.y;
    std::optional<float> lowest;
    if (m_LowestReach && m_ToolRenderer) lowest = *m_LowestReach + foot.y - ToolBottomPosition().y;
    const std::optional<float> highest = GetHighestReachAt(foot.x);
    if (highest && lowest && *highest > *lowest) {
        radius = std::min(radius, (*highest - *lowest) / 2 - HINT_LOOP_CLEARANCE);
        middle = (*highest + *lowest) / 2;
    } else if (highest) {
        middle = std::min(foot.y, *highest - radius - HINT_LOOP_CLEARANCE);
    }
    radius = std::max(radius, MIN_MIXING_DISTANCE);
    const float rise = std::clamp(foot.y - middle, -radius, radius);
    const Vector2 centre(foot.x - std::sqrt(radius * radius - rise * rise), foot.y - rise);
    // The hand presses the tool a loop's radius above its foot, where it shows over the near rim: its loop goes
    // round the middle of the pan's opening, where the tool is drawn, rather than through the air above the rim.
    const Vector2 lift(held.TransformDirection(Vector3(0, radius, 0)));
    circle->AimAround(centre + lift, std::atan2(rise, foot.x - centre.x), radius);
    const float reach = 2 * (radius + LOOP_AREA_MARGIN);
    m_HintLoop = Bounds{Vector3(centre + lift, held.GetPosition().z), Vector3(reach, reach, 1)};
    m_HintGrip = Vector3(lift, 0);
}

bool MixingTool::AimHintOverShownContent() {
    const Ref<DoughvaleCircularHintAnimation> circle = m_HintAnimation.As<DoughvaleCircularHintAnimation>();
    if (!circle || !m_Mouth || !m_MixOnMovement) return false;
    const SceneObject& held = m_TouchableObject->GetObject();
    const Vector2 foot(held.GetPosition());
    if (!IsInShownContent()) return false;
    // What shows of the content over the near rim, across from the tool: a band from the rim up to the content's far
    // edge, the lower and upper edges of their rounds.
    const Bounds shown = m_MixtureVolume->GetRenderer()->GetBounds();
    const float half = shown.Size.x / 2;
    const float across = half > 0 ? std::clamp((foot.x - shown.Center.x) / half, -1.0f, 1.0f) : 0;
    const float rim = NearRimAt(*m_Mouth, foot.x) + HINT_LOOP_CLEARANCE;
    const float far = shown.Center.y + shown.Size.y / 2 * std::sqrt(1 - across * across) - HINT_LOOP_CLEARANCE;
    // The tool's foot goes round under the hand as deep as the loop is low: it must stay over the pan's floor.
    float low = (far - rim) / 2;
    if (m_LowestReach && m_ToolRenderer)
        low = std::min(low, (ToolBottomPosition().y - *m_LowestReach - HINT_LOOP_CLEARANCE) / 2);
    // Across the content, round its middle, as far as the tool's foot may go.
    float wide = std::min(*m_LargestHintLoop, std::max(half - m_OffSetFromBorder, 0.0f) / 2);
    if (m_SideReach) wide = std::min(wide, (m_SideReach->second - m_SideReach->first) / 4);
    if (low < 1) return false;
    // The hand takes the tool where it rises out of the content, at the top of a flat oval round the middle of the
    // band; the tool's foot, as far under that, goes round under the rim, so that it stays in the pan.
    const Vector3 up = held.TransformDirection(Vector3(0, 1, 0));
    if (up.y <= 0.1f) return false;
    // And within the content's edge, round its middle.
    if (const std::optional<float> reach = GetShownContentReach(); reach && m_MixtureVolume->GetPicture())
        wide = std::min(wide, *reach - std::abs(foot.x - m_MixtureVolume->GetPicture()->GetPosition().x));
    if (wide < SHOWN_CONTENT_LOOP) return false;
    const float top = (rim + far) / 2 + low;
    if (top < foot.y) return false;
    const Vector2 grip = Vector2(up) * ((top - foot.y) / up.y);
    const Vector2 centre = foot + grip - Vector2(0, low);
    circle->AimAround(centre, std::numbers::pi_v<float> / 2, wide, std::min(low / wide, 1.0f));
    m_HintLoop = Bounds{Vector3(centre, held.GetPosition().z),
                        Vector3(2 * (wide + LOOP_AREA_MARGIN), 2 * (low + LOOP_AREA_MARGIN), 1)};
    m_HintGrip = Vector3(grip, 0);
    return true;
}

void MixingTool::OnStepChange() {
    ApplianceTool::OnStepChange();
    if (TouchManager::Instance()) TouchManager::Instance()->CancelAllTouches();
    Notify(static_cast<int>(eMixingEvent::MixingExit));
}

void MixingTool::Reset() {
    m_TotalAngle = 0;
    m_IsExploding = false;
}

void MixingTool::AfterFrame() {
    ApplianceTool::AfterFrame();
    if (m_MixOnMovement) KeepUnderRim();
    // However the tool has been taken round, it answers a touch anywhere on the hand's loop.
    PlaceLoopArea();
    if (!PauseManager::Instance()->IsPaused() && m_AssetFadeAnchor) ApplyShader();
}

void MixingTool::ApplyShader() {
    if (!m_MixtureShaderClipping || !m_UseFading || !m_ToolComponentToFade) return;
    for (const Ref<Renderer>& renderer : m_ToolComponentToFade->GetComponentsInChildren<Renderer>()) {
        if (!FadesUnderSurface(*renderer)) continue;
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        if (!material) continue;
        material->SetShader(m_MixtureShaderClipping);
        material->SetFloat("_PositionMin", m_AssetFadeAnchor->GetPosition().y);
        material->SetFloat("_PositionMax", renderer->GetBounds().GetMax().y);
        material->SetFloat("_FadeDistance", m_AssetFadeDistance);
    }
}

Vector3 MixingTool::ToolBottomPosition() const {
    if (!m_ToolRenderer) return GetObject().GetPosition();
    const Bounds bounds = m_ToolRenderer->GetBounds();
    return {bounds.Center.x, bounds.GetMin().y, bounds.Center.z};
}

// The electric mixer

void AutomaticMixingTool::Describe(Fields<AutomaticMixingTool>& fields) {
    fields.Optional("vibrationParent", &AutomaticMixingTool::m_VibrationParent);
    fields.Optional("mixingSpeed", &AutomaticMixingTool::m_MixingSpeed);
    fields.Optional("endMixSfx", &AutomaticMixingTool::m_EndMixSfx);
    fields.Optional("progressRing", &AutomaticMixingTool::m_ProgressRing);
}

void AutomaticMixingTool::WhenStarted() {
    MixingTool::WhenStarted();
    m_MixOnMovement = false;
}

void AutomaticMixingTool::AimHint() {
    // The mixer mixes while the finger merely holds it, not as it goes round: the hand presses its picture where a
    // child takes hold of it and stays there, which a tap or a loop would not show.
    const Ref<DoughvaleHoldHint> hold = m_HintAnimation.As<DoughvaleHoldHint>();
    if (!hold || !m_TouchableObject || !m_ToolSprite) return;
    const SceneObject& held = m_TouchableObject->GetObject();
    const Ref<Renderer> picture = m_ToolSprite->GetObject().GetComponent<Renderer>();
    const float reach = picture ? picture->GetBounds().Size.y * GRIP_HEIGHT : 0;
    const Vector3 grip = m_ToolSprite->GetObject().GetPosition() + held.TransformDirection(Vector3(0, reach, 0));
    SceneObject& hand = hold->GetObject();
    hand.SetPosition(Vector3(grip.x, grip.y, hand.GetPosition().z));
    hold->SetHoldSource({this, &AutomaticMixingTool::HoldToFinish});
    hold->SetHoldShare({this, &AutomaticMixingTool::ShowHintHold});
}

void AutomaticMixingTool::ShowHintHold(std::optional<float> held) {
    // Only while the finger is down: lifted, it has let go of the mixer.
    m_HintHeld = held && *held > 0 && *held < 1 ? held : std::nullopt;
}

std::optional<float> AutomaticMixingTool::GetShownProgress() const {
    if (!m_IsInsideBowl) return std::nullopt;
    const float mixed = MixedRatio();
    // The hand's hold goes on from what is mixed so far; whole, the ring is full where letting go finishes.
    const float shown = m_HintHeld && !m_IsMixing ? mixed + *m_HintHeld * (1 - mixed) : mixed;
    if (shown <= 0) return std::nullopt;
    return std::min(shown, 1.0f);
}

void AutomaticMixingTool::ShowProgress() {
    if (!m_ProgressRing) return;
    const std::optional<float> shown = GetShownProgress();
    m_ProgressRing->SetEnabled(shown.has_value());
    if (const std::shared_ptr<Material>& material = m_ProgressRing->GetMaterial(); material && shown)
        material->SetFloat(RING_CUTOFF_PROPERTY, 1 - *shown);
}

void AutomaticMixingTool::WhenDestroyed() {
    if (const Ref<DoughvaleHoldHint> hold = m_HintAnimation.As<DoughvaleHoldHint>()) {
        hold->SetHoldSource({});
        hold->SetHoldShare({});
    }
    MixingTool::WhenDestroyed();
    m_ProgressRing = nullptr;
}

float AutomaticMixingTool::HoldToFinish() {
    // Each frame held turns the mixer by the same angle, whatever the frame's length.
    const float perFrame = m_MixingSpeed * SPEED_MULTIPLIER;
    if (perFrame <= 0) return 0;
    const float left = std::max(m_DegreesAmountCompletion - GetTotalAngle(), 0.0f);
    return left > 0 ? left / perFrame * Time::FRAME + HOLD_MARGIN : 0;
}

void AutomaticMixingTool::OnToolTouchBegan() {
    MixingTool::OnToolTouchBegan();
    m_IsMixing = true;
}

void AutomaticMixingTool::EachFrame() {
    MixingTool::EachFrame();
    ShowProgress();
    // Held by the hand, the mixer shakes as it does under a finger, and stands still again once the hand lets go.
    const bool shakenByHint = !m_IsMixing && m_HintHeld;
    if (m_VibrationParent && shakenByHint) {
        m_VibrationTimer += Time::Delta();
        m_VibrationParent->SetLocalPosition(VIBRATION_OFFSET * std::sin(VIBRATION_SIN_SCALE * m_VibrationTimer));
    } else if (m_VibrationParent && m_IsShakenByHint && !m_IsMixing) {
        m_VibrationParent->SetLocalPosition(Vector3(0));
    }
    m_IsShakenByHint = shakenByHint;
    if (!m_IsMixing) return;
    if (m_VibrationParent) {
        m_VibrationTimer += Time::Delta();
        m_VibrationParent->SetLocalPosition(VIBRATION_OFFSET * std::sin(VIBRATION_SIN_SCALE * m_VibrationTimer));
    }
    if (!m_MixOnMovement) {
        OnMixing(m_MixingSpeed, Time::Delta());
        Notify(static_cast<int>(eMixingEvent::Mixing));
    }
}

void AutomaticMixingTool::OnMixing(float deltaAngle, float deltaTime) {
    if (deltaTime <= 0) return;
    deltaAngle *= SPEED_MULTIPLIER;
    AddTotalAngle(std::abs(deltaAngle));
    if (m_Mixture) m_Mixture->Mix(deltaAngle / deltaTime, deltaAngle, MixedRatio());
}

void AutomaticMixingTool::OnToolTouchMoved() {
    if (!m_TouchableObject->GetObject().IsActiveInHierarchy()) return;
    const float newAngle = GetAngle(m_TouchableObject->GetObject().GetPosition());
    const float delta = FollowFinger(MINIMUM_MIXING_DISTANCE, false);
    m_LastAngle = newAngle;
    if (m_MixOnMovement) {
        OnMixing(delta, m_TouchableObject->GetDeltaTime());
        Notify(static_cast<int>(eMixingEvent::Mixing));
    }
}

void AutomaticMixingTool::OnToolTouchEnded() {
    if (!m_TouchableObject->GetObject().IsActiveInHierarchy()) return;
    MixingTool::OnToolTouchEnded();
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && m_MixingMoveSFX && audio->IsSFXPlaying(m_MixingMoveSFX)) audio->StopSFX(m_MixingMoveSFX);
    m_IsMixing = false;
}

void AutomaticMixingTool::PlayStartSfx() {
    if (const Ref<AudioManager> audio = AudioManager::Instance())
        audio->PlayLoopingSFX(MIXING_SFX_TAG, m_MixingStartSFX, m_MixingMoveSFX, m_EndMixSfx, 1, false);
}

void AutomaticMixingTool::StopSfx() {
    if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->StopLoopingSFX(MIXING_SFX_TAG, false);
}

void AutomaticMixingTool::Reset() {
    MixingTool::Reset();
    StopSfx();
}

// The game's animated mixer

void DoughvaleMixer::Describe(Fields<DoughvaleMixer>& fields) {
    fields.Required("mixAnimation", &DoughvaleMixer::m_MixAnimation);
}

void DoughvaleMixer::WhenStarted() {
    AutomaticMixingTool::WhenStarted();
    m_ExplosionOnFail = false;
}

void DoughvaleMixer::ToggleAnimation(bool toggle) {
    if (m_ToolSprite) m_ToolSprite->GetObject().SetActive(!toggle);
    if (!m_MixAnimation) return;
    m_MixAnimation->GetObject().SetActive(toggle);
    if (toggle)
        m_MixAnimation->Play(0);
    else
        m_MixAnimation->Stop();
}

void DoughvaleMixer::OnMixing(float deltaAngle, float deltaTime) {
    AutomaticMixingTool::OnMixing(deltaAngle, deltaTime);
    if (m_MixAnimation && !m_MixAnimation->GetObject().IsActiveInHierarchy()) ToggleAnimation(true);
}

void DoughvaleMixer::OnToolTouchEnded() {
    AutomaticMixingTool::OnToolTouchEnded();
    ToggleAnimation(false);
}

void DoughvaleMixer::Reset() {
    AutomaticMixingTool::Reset();
    ToggleAnimation(false);
}

void DoughvaleMixer::WhenAppFocused(bool isFocused) {
    if (!isFocused) OnToolTouchEnded();
}

}
