/*
 * Takes a mixing tool into the bowl, links its mixing events to the bowl's content, sounds and
 * fail effects, and takes it out again. Init has to come first, as it records the state that a
 * fail restores and starts observing the tool; MoveToolToBowl then starts a chain of two tweens,
 * over the content and down into it, whose end enables the tool. From there OnNotify reacts to
 * what the tool reports and relays it to this object's own observers. After an explosion,
 * EachFrame waits and then puts back the mixture, the bowl and the tool, which goes through the
 * same two tweens again. While the tool stands in the content, AfterFrame holds its scale and its
 * offset from it.
 */
#include "game/steps/processing/MixingToolController.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoAnimationCurveSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/BakingUtils.h"
#include "game/steps/processing/MixingStepView.h"
#include "game/steps/processing/MixingTool.h"

namespace Kelto::Baking {

REGISTER_TYPE(MixingToolController, SubjectObserver);

// Nothing here is required, so the code that uses the animations and the clips checks them first
// and leaves out the effects that were not given.
void MixingToolController::Describe(Fields<MixingToolController>& fields) {
    fields.Optional("toolMovementVelocity", &MixingToolController::m_ToolMovementVelocity);
    fields.Optional("explosionOnFail", &MixingToolController::m_ExplosionOnFail);
    fields.Optional("explosionAnimation", &MixingToolController::m_ExplosionAnimation);
    fields.Optional("explosionSFX", &MixingToolController::m_ExplosionSFX);
    fields.Optional("timeBetweenFailAndReset", &MixingToolController::m_TimeBetweenFailAndReset);
    fields.Optional("flashAnimation", &MixingToolController::m_FlashAnimation);
    fields.Optional("mixingSFX", &MixingToolController::m_MixingSFX);
    fields.Optional("randomSFX", &MixingToolController::m_RandomSFX);
}

// The mixture is taken from what the bowl holds at this moment and stays null when that content is
// not a ScalableMixture. PositionToolToBowlTop then does nothing, so the tool never sets off.
void MixingToolController::WhenCreated() {
    SubjectObserver::WhenCreated();
    m_Bowl = GetObject().GetComponent<Bowl>();
    if (m_Bowl && m_Bowl->GetBowlContentController())
        m_Mixture = m_Bowl->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>();
}

// The tool may outlive this controller, so it must stop notifying it, and the tweens on it, whose
// callbacks point here, have to stop as well.
void MixingToolController::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    if (m_MixingTool) m_MixingTool->UnregisterObserver(this);
    StopTweens();
    m_Bowl = nullptr;
    m_SceneSetup = nullptr;
    m_Mixture = nullptr;
    m_FollowedContent = nullptr;
    m_ExplosionAnimation = nullptr;
    m_FlashAnimation = nullptr;
}

float MixingToolController::MixingRatio() const { return m_MixingTool ? m_MixingTool->MixedRatio() : 0; }

// Records the bowl's position and the state of the three volumes before any mixing, for
// ResetMixture, Reset and Shake to go back to. This happens even when no tool is given, so it must
// run while the content is still as the step should start again.
void MixingToolController::Init(Ref<MixingTool> tool) {
    m_InitialBowlPosition = GetObject().GetPosition();
    if (m_Mixture) {
        if (const Ref<Volume> liquid = m_Mixture->GetLiquidVolume()) {
            m_InitialLiquidMixtureIsMixed = liquid->IsMixedVolume();
            m_InitialLiquidMixtureRatio = liquid->GetRatio();
        }
        if (const Ref<Volume> powder = m_Mixture->GetPowderVolume()) {
            m_InitialPowderMixtureIsMixed = powder->IsMixedVolume();
            m_InitialPowderMixtureRatio = powder->GetRatio();
        }
        if (const Ref<Volume> mixed = m_Mixture->GetMixedPowderVolume()) {
            m_InitialMixedPowderMixtureIsMixed = mixed->IsMixedVolume();
            m_InitialMixedPowerMixtureRatio = mixed->GetRatio();
            m_InitialMixedPowderLocalScale = mixed->GetObject().GetLocalScale();
        }
    }
    if (!tool) return;
    m_MixingTool = tool;
    // Explosions are only ever switched on here: a tool that already explodes by its own setting
    // keeps doing so when this controller's flag is off.
    if (m_ExplosionOnFail) tool->SetExplosionOnFail(true);
    tool->RegisterObserver(this);
}

// The scene setup is stored before the move starts because the end of the tween looks up the fade
// anchor in it, and RemoveToolFromBowl later takes the start anchor's depth from it.
void MixingToolController::MoveToolToBowl(Ref<MixingSceneSetup> sceneSetup) {
    m_SceneSetup = sceneSetup;
    PositionToolToBowlTop();
}

void MixingToolController::StopTweens() {
    if (m_MixingTool) Tween::StopAll(&m_MixingTool->GetObject());
}

// First stage of the way in, also used by Reset to start over. Without a tool, a mixture and a
// bowl it returns at once, and the later stages rely on this check for the mixture.
void MixingToolController::PositionToolToBowlTop() {
    if (!m_MixingTool || !m_Mixture || !m_Bowl) return;
    StopTweens();
    SceneObject& tool = m_MixingTool->GetObject();
    const Vector3 mixture = m_Mixture->GetObject().GetPosition();
    const Vector3 offset = m_MixingTool->GetMixingOffset();
    const float depth =
        m_Bowl->GetAddIngredientAnchor() ? m_Bowl->GetAddIngredientAnchor()->GetPosition().z : tool.GetPosition().z;
    // The tool's height extent is added so that it waits clear above the content: with the mixture
    // at y 100, an offset of 20 and an extent of 80, it goes to y 200. The depth comes from the
    // bowl's ingredient anchor where there is one, and otherwise stays the tool's own.
    const Vector3 above(mixture.x + offset.x, mixture.y + offset.y + BakingUtils::GetHeightExtent(&tool), depth);
    Tween::Move(&tool, above, PerSecond(m_ToolMovementVelocity))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &MixingToolController::OnToolPositionnedOverMixture});
}

// Gives the middle of the fuller volume's picture, or the mixture's own position when no volume
// has a picture. Only the depth of the mixing offset is added, unlike the waiting place above the
// bowl, which uses its x and y too. The mixture must not be null here.
Vector3 MixingToolController::GetMixingToolDestinationInBowl(Ref<MixingTool> tool) const {
    const Ref<Volume> volume = m_Mixture->GetHighestContentVolumeBetweenLiquidAndMixedPowder();
    const Vector3 at =
        volume && volume->GetPicture() ? volume->GetPicture()->GetPosition() : m_Mixture->GetObject().GetPosition();
    return at + Vector3(0, 0, tool->GetMixingOffset().z);
}

// Places the fading line for the time the tool is still on its way down, from the content's
// position rather than the tool's. Once the tool has arrived, UpdateFadeAnchorOnTool takes over
// and measures on the tool itself.
Vector3 MixingToolController::GetMixingToolFadeAnchorDestinationInBowl(Ref<MixingTool> tool) const {
    const Ref<Volume> volume = m_Mixture->GetHighestContentVolumeBetweenLiquidAndMixedPowder();
    const Vector3 v =
        volume && volume->GetPicture() ? volume->GetPicture()->GetPosition() : m_Mixture->GetObject().GetPosition();
    const float ratio = m_Mixture->GetHighestRatioBetweenLiquidAndMixedPowder();
    const float startHeight =
        tool->GetFadingStartAnchor() ? tool->GetFadingStartAnchor()->GetPosition().y : tool->ToolBottomPosition().y;
    const float h = startHeight - tool->ToolBottomPosition().y;
    const Vector3 offset = tool->GetMixingOffset();
    // The emptier the content, the lower the line: with a ratio of 0.25, a fading part 40 high and
    // an offset of 8, it lies 0.75 * 48 = 36 below the picture's position. At a ratio of 1 it lies
    // level with it.
    return {v.x + offset.x, v.y - (1 - ratio) * (h + offset.y), v.z + offset.z};
}

// Second stage: the tool is over the bowl and goes down. The limits for dragging are measured from
// the bowl's pictures now, once per descent, so a bowl that is moved or scaled afterwards leaves
// them out of date.
void MixingToolController::OnToolPositionnedOverMixture() {
    if (!m_MixingTool) return;
    SceneObject& tool = m_MixingTool->GetObject();
    const Vector3 destination = GetMixingToolDestinationInBowl(m_MixingTool);
    const Ref<SceneObject> fadeAnchor = m_SceneSetup ? m_SceneSetup->GetMixToolFadeAnchor() : nullptr;
    if (m_MixingTool->GetUseFading() && fadeAnchor) {
        fadeAnchor->SetPosition(GetMixingToolFadeAnchorDestinationInBowl(m_MixingTool));
        m_MixingTool->SetAssetFadeAnchor(fadeAnchor);
    }
    // Set before the descent rather than after it, so from here on IsReadyToExit is false and a
    // MixingExit event brings the tool out with a tween instead of only stopping it.
    m_MixingTool->SetIsInsideBowl(true);
    m_MixingTool->SetLowestReach(FindFloor());
    m_MixingTool->SetHighestReach(FindRim());
    m_MixingTool->SetSideReach(FindSides());
    m_MixingTool->SetMouth(FindMouth());
    Tween::Move(&tool, KeepUnderRim(destination), PerSecond(m_ToolMovementVelocity))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &MixingToolController::OnToolPositionnedInMixture});
    // A hand tool leans over while it goes down; an automatic mixer keeps the angle it has.
    if (!m_MixingTool.As<AutomaticMixingTool>()) {
        Vector3 angles = tool.GetEulerAngles();
        angles.z = MIXING_TOOL_START_ANGLE;
        Tween::Turn(&tool, angles, PerSecond(TOOL_ROTATION_VELOCITY)).Ease(eEase::IN_OUT_QUAD);
    }
}

// Finds the fading line on the tool, between its bottom and its start anchor, by how full the
// content is: with the bottom at 100, the anchor at 180 and a ratio of 0.25, the line is at 120.
// The clamp keeps it on that stretch, and without a start anchor it stays at the bottom.
Vector3 MixingToolController::UpdateMixingToolFadeAnchor() const {
    const Vector3 bottom = m_MixingTool->ToolBottomPosition();
    const float top =
        m_MixingTool->GetFadingStartAnchor() ? m_MixingTool->GetFadingStartAnchor()->GetPosition().y : bottom.y;
    const float ratio =
        std::clamp(m_Mixture ? m_Mixture->GetHighestRatioBetweenLiquidAndMixedPowder() : 0.0f, 0.0f, 1.0f);
    return {bottom.x, bottom.y + ratio * (top - bottom.y), bottom.z};
}

void MixingToolController::UpdateFadeAnchorOnTool() {
    if (!m_MixingTool || !m_SceneSetup || !m_SceneSetup->GetMixToolFadeAnchor()) return;
    m_SceneSetup->GetMixToolFadeAnchor()->SetPosition(UpdateMixingToolFadeAnchor());
}

// Measured from the near wall's picture: a lower edge at -300 gives a floor at -276. Without a
// "Front" object whose renderer is enabled there is no floor, and the tool is then bounded by the
// content's edge.
std::optional<float> MixingToolController::FindFloor() const {
    // How far above the bottom edge of the near wall's picture the inside of the pan ends, where its corners round.
    constexpr float FLOOR_ABOVE_EDGE = 24;
    const Ref<SceneObject> front = m_Bowl ? m_Bowl->GetObject().FindDescendant("Front") : nullptr;
    const Ref<Renderer> wall = front ? front->GetComponent<Renderer>() : nullptr;
    if (!wall || !wall->IsEnabled()) return std::nullopt;
    return wall->GetBounds().GetMin().y + FLOOR_ABOVE_EDGE;
}

// The top edge of the same near wall's picture, which the tool takes as the highest that its
// dragged part may be lifted.
std::optional<float> MixingToolController::FindRim() const {
    const Ref<SceneObject> front = m_Bowl ? m_Bowl->GetObject().FindDescendant("Front") : nullptr;
    const Ref<Renderer> wall = front ? front->GetComponent<Renderer>() : nullptr;
    if (!wall || !wall->IsEnabled()) return std::nullopt;
    return wall->GetBounds().GetMax().y;
}

// The "Back" picture's box stands for the whole round of the mouth. KeepUnderRim uses it for the
// way in, and the tool is given the same box for the time it is dragged.
std::optional<Bounds> MixingToolController::FindMouth() const {
    const Ref<SceneObject> back = m_Bowl ? m_Bowl->GetObject().FindDescendant("Back") : nullptr;
    const Ref<Renderer> mouth = back ? back->GetComponent<Renderer>() : nullptr;
    if (!mouth || !mouth->IsEnabled()) return std::nullopt;
    return mouth->GetBounds();
}

Vector3 MixingToolController::KeepUnderRim(Vector3 destination) const {
    // A hand tool goes into the content no higher than the near rim across from it: a pan's content may show over the
    // rim, and the part of the tool that goes into it, as a spoon's bowl, would stand over the near wall.
    if (!m_MixingTool || m_MixingTool.As<AutomaticMixingTool>() || !m_Mixture) return destination;
    const Ref<Volume> volume = m_Mixture->GetHighestContentVolumeBetweenLiquidAndMixedPowder();
    const Ref<Renderer> drawn = volume ? volume->GetRenderer() : nullptr;
    // The limit applies only to content that is drawn by an enabled renderer on an active object;
    // for other content the destination stays as it came.
    if (!drawn || !drawn->IsEnabled() || !drawn->GetObject().IsActiveInHierarchy()) return destination;
    const std::optional<Bounds> mouth = FindMouth();
    if (!mouth) return destination;
    SceneObject& tool = m_MixingTool->GetObject();
    const Ref<BakingTouchableObject> touchable = m_MixingTool->GetTouchableObject();
    // The dragged part stands where it does on the tool, which is what stays under the rim.
    const float above = touchable ? touchable->GetObject().GetPosition().y - tool.GetPosition().y : 0;
    // The rim limits the dragged part, but the tween moves the tool's own position, so the
    // distance between them is taken off. With the rim at 50 and the dragged part 30 above the
    // tool's position, the tool may go to 20 at most: a destination of 45 becomes 20, while one of
    // 10 stays.
    const float highest = MixingTool::NearRimAt(*mouth, destination.x) - above;
    destination.y = std::min(destination.y, highest);
    return destination;
}

// Narrows the mouth's picture by the rim on both sides, so a picture from -200 to 200 leaves the
// tool the room from -184 to 184.
std::optional<std::pair<float, float>> MixingToolController::FindSides() const {
    // How much of the mouth's picture, on either side, is its rim and the wall's thickness, beyond the inside.
    constexpr float RIM_WIDTH = 16;
    const Ref<SceneObject> back = m_Bowl ? m_Bowl->GetObject().FindDescendant("Back") : nullptr;
    const Ref<Renderer> mouth = back ? back->GetComponent<Renderer>() : nullptr;
    if (!mouth || !mouth->IsEnabled()) return std::nullopt;
    const Bounds drawn = mouth->GetBounds();
    return std::pair(drawn.GetMin().x + RIM_WIDTH, drawn.GetMax().x - RIM_WIDTH);
}

// Last stage of the way in: the tool becomes usable, observers are told that it is ready, and it
// is tied to the content it stands in.
void MixingToolController::OnToolPositionnedInMixture() {
    if (!m_MixingTool) return;
    UpdateFadeAnchorOnTool();
    m_MixingTool->EnableAppliance(true);
    // The handle that carries the tool's picture shows only once the tool is enabled, and a hidden picture has no
    // bottom: the fading line is placed again from the picture as it now stands.
    UpdateFadeAnchorOnTool();
    InactivityManager::Instance()->StartInactivityObject();
    Relay(eMixingEvent::MixingToolReady);
    m_MixingTool->SetScalableMixture(m_Mixture);
    const Ref<Volume> volume = m_Mixture ? m_Mixture->GetHighestContentVolumeBetweenLiquidAndMixedPowder() : nullptr;
    m_MixingTool->SetMixtureVolume(volume);
    // The tool hangs on the volume's picture, or on the mixture itself when there is no volume. A
    // volume without a picture leaves no parent, and the tool then stays where it is without
    // following anything.
    const Ref<SceneObject> parent = volume ? volume->GetPicture() : (m_Mixture ? &m_Mixture->GetObject() : nullptr);
    if (!parent) return;
    SceneObject& tool = m_MixingTool->GetObject();
    tool.SetParent(parent);
    m_FollowedContent = parent;
    // Scale and offset are read after the tool has its new parent, as these are the values that
    // AfterFrame writes back.
    m_ToolScaleInContent = tool.GetWorldScale();
    m_ToolOffsetFromContent = tool.GetPosition() - parent->GetPosition();
}

void MixingToolController::Relay(eMixingEvent event) { NotifyObservers(event); }

// Asks first whether the clip is playing, so it can be called for events that come when no mixing
// sound was started.
void MixingToolController::StopMixingClip() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && m_MixingSFX && audio->IsSFXPlaying(m_MixingSFX)) audio->StopSFX(m_MixingSFX);
}

// Only a mixing event from the tool held here gets through; other payloads and other subjects are
// dropped without being relayed. Leaving the switch does not end the method, so the event that
// came in is passed on after its case has run.
void MixingToolController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    const auto* event = std::any_cast<eMixingEvent>(&args);
    if (!event || !m_MixingTool || subject.As<MixingTool>() != m_MixingTool) return;
    const Ref<BowlContentController> content = m_Bowl ? m_Bowl->GetBowlContentController() : nullptr;
    switch (*event) {
    case eMixingEvent::Mixing: {
        if (content) content->OnMixingAction(m_MixingTool->MixedRatio());
        if (m_MixingTool->GetUseFading()) UpdateFadeAnchorOnTool();
        const Ref<AudioManager> audio = AudioManager::Instance();
        // This event comes again and again while the child stirs, so the clip is started only when
        // it is not already playing; otherwise it would begin anew with each event.
        if (audio && m_MixingSFX && !audio->IsSFXPlaying(m_MixingSFX)) audio->PlaySFX(m_MixingSFX);
        PlayRandomSFX();
        break;
    }
    case eMixingEvent::MixingEnd:
        if (m_Mixture) m_Mixture->Mix(0, 0, m_MixingTool->MixedRatio());
        // A complete mix is announced as MixingToolReadyToExit before the MixingEnd that came in
        // is relayed below, so observers hear them in that order.
        Relay(m_MixingTool->MixedRatio() >= 1 ? eMixingEvent::MixingToolReadyToExit : eMixingEvent::MixingEnd);
        StopMixingClip();
        StopRandomSFX();
        break;
    case eMixingEvent::MixingFinished:
        if (content) content->OnMixingEnded();
        if (m_ExplosionOnFail) Shake();
        break;
    case eMixingEvent::MixingExplosion:
        // A further explosion event during the same fail neither restarts the animation nor sets
        // the timer back, but it is still relayed.
        if (m_IsExploding) break;
        m_IsExploding = true;
        if (m_ExplosionAnimation) {
            m_ExplosionAnimation->GetObject().SetActive(true);
            m_ExplosionAnimation->Play(m_ExplosionAnimationName);
            OnPlayExplosionAnimation();
        }
        StopRandomSFX();
        if (m_ExplosionSFX && AudioManager::Instance()) AudioManager::Instance()->PlaySFX(m_ExplosionSFX);
        m_ReplayabilityResetTimer = m_TimeBetweenFailAndReset;
        break;
    case eMixingEvent::MixingExit:
        // A tool in the bowl is lifted out; one that has not begun its descent only has its tween
        // stopped.
        if (m_MixingTool->IsInsideBowl())
            RemoveToolFromBowl();
        else
            StopTweens();
        break;
    default:
        StopMixingClip();
        StopRandomSFX();
        break;
    }
    Relay(*event);
}

// Moves the bowl sideways round the position recorded by Init, wider the further the mixing goes
// past completion. With 3600 degrees to complete, 2160 extra and a total of 4680, the swing has
// reached 1080 / 2160, half of its full width. Without extra degrees there is nothing to divide
// by, so the bowl stays still.
void MixingToolController::Shake() {
    const float extra = m_MixingTool->GetExtraDegreesForExplosion();
    if (extra <= 0) return;
    const float total = m_MixingTool->GetTotalAngle();
    Vector3 position = GetObject().GetPosition();
    position.x = m_InitialBowlPosition.x + std::sin(SHAKE_SPEED_MODIFIER * total) * SHAKE_AMPLITUDE_MODIFIER *
                                               (total - m_MixingTool->GetDegreesAmountCompletion()) / extra;
    GetObject().SetPosition(position);
}

// Gives the explosion's sprites the average tint of the bowl, so that what flies out matches what
// was in it.
void MixingToolController::OnPlayExplosionAnimation() {
    if (!m_ExplosionAnimation || !m_Bowl) return;
    const Color tint = m_Bowl->GetAverageTint();
    for (const Ref<Sprites::KeltoAnimationCurveSprite>& sprite :
         m_ExplosionAnimation->GetObject().GetComponentsInChildren<Sprites::KeltoAnimationCurveSprite>())
        sprite->SetColor(tint);
}

// Runs the wait after an explosion. The timer starts to count only once the explosion animation
// has stopped, and pausing holds it, so a wait of 2 seconds comes on top of the animation's
// length. Reset clears the exploding flag, which makes the restart happen once per explosion.
void MixingToolController::EachFrame() {
    SubjectObserver::EachFrame();
    if (PauseManager::Instance()->IsPaused() || !m_IsExploding) return;
    if (m_ExplosionAnimation && m_ExplosionAnimation->IsPlaying()) return;
    if (m_ReplayabilityResetTimer <= 0) {
        ResetMixture();
        Reset();
    }
    m_ReplayabilityResetTimer -= Time::Delta();
}

// The tool follows the content as its level rises, but keeps its own size: the content's picture grows as what is
// in the pan melts or the bowl fills, and the tool standing in it would grow with it.
void MixingToolController::AfterFrame() {
    SubjectObserver::AfterFrame();
    if (!m_FollowedContent) return;
    // Another parent means that the tool was taken out or is starting over. Following has to end
    // then, or this method would pull it back against the tween that moves it.
    if (!m_MixingTool || m_MixingTool->GetObject().GetParent() != m_FollowedContent) {
        m_FollowedContent = nullptr;
        return;
    }
    SceneObject& tool = m_MixingTool->GetObject();
    tool.SetWorldScale(m_ToolScaleInContent);
    // With the tool 30 above the content's position, a content that rises from 10 to 15 takes it
    // from 40 to 45. As this is written each frame, a move of the tool object itself does not last
    // while it follows; its parent has to be changed first.
    tool.SetPosition(m_FollowedContent->GetPosition() + m_ToolOffsetFromContent);
}

// Writes back what Init recorded. The local scale is restored for the mixed powder alone, whose
// scale GetVolumeRatio also reads as its amount.
void MixingToolController::ResetMixture() {
    if (m_Mixture) {
        if (const Ref<Volume> liquid = m_Mixture->GetLiquidVolume()) {
            liquid->SetIsMixedVolume(m_InitialLiquidMixtureIsMixed);
            liquid->SetRatio(m_InitialLiquidMixtureRatio);
        }
        if (const Ref<Volume> powder = m_Mixture->GetPowderVolume()) {
            powder->SetIsMixedVolume(m_InitialPowderMixtureIsMixed);
            powder->SetRatio(m_InitialPowderMixtureRatio);
        }
        if (const Ref<Volume> mixed = m_Mixture->GetMixedPowderVolume()) {
            mixed->SetIsMixedVolume(m_InitialMixedPowderMixtureIsMixed);
            mixed->SetRatio(m_InitialMixedPowerMixtureRatio);
            mixed->GetObject().SetLocalScale(m_InitialMixedPowderLocalScale);
        }
        // The last argument is the mixed ratio, as in the MixingEnd case, so this shows the
        // content as unmixed. The fading line is placed afterwards because its height depends on
        // the ratios just restored.
        m_Mixture->Mix(0, 0, 0);
        UpdateFadeAnchorOnTool();
    }
    if (m_Bowl && m_Bowl->GetBowlContentController())
        m_Bowl->GetBowlContentController()->ResetSpecialIngredientsFromPreviousStep();
}

// Starts the mixing over with the same tool. The tool leaves its parent before the tween begins,
// so that AfterFrame stops holding it in the content, and the bowl goes back to where it stood
// before Shake moved it.
void MixingToolController::Reset() {
    Relay(eMixingEvent::Reset);
    if (m_MixingTool) m_MixingTool->GetObject().SetParent(nullptr);
    PositionToolToBowlTop();
    if (m_MixingTool) m_MixingTool->Reset();
    m_IsExploding = false;
    GetObject().SetPosition(m_InitialBowlPosition);
    if (m_FlashAnimation) m_FlashAnimation->Play();
    if (m_ExplosionAnimation) m_ExplosionAnimation->GetObject().SetActive(false);
}

// With no tool to lift, the removal is reported at once, so observers that wait for it still hear
// it. Otherwise the report comes when the tween ends, and until then the tool counts as inside the
// bowl and is not ready to exit.
void MixingToolController::RemoveToolFromBowl() {
    if (!m_MixingTool) {
        Relay(eMixingEvent::MixingToolRemoved);
        return;
    }
    StopTweens();
    SceneObject& tool = m_MixingTool->GetObject();
    // Freed from the content first, since AfterFrame would otherwise undo the tween's steps.
    tool.SetParent(nullptr);
    const Vector3 offset = m_MixingTool->GetMixingOffset();
    const Vector3 at = tool.GetPosition();
    const Ref<SceneObject> start = m_SceneSetup ? m_SceneSetup->GetMixToolStartAnchor() : nullptr;
    // The way out starts from wherever the child left the tool and rises by the offset and its
    // height extent: from y 50 with an offset of 20 and an extent of 80 it ends at 150. The start
    // anchor gives the depth where there is one.
    const Vector3 out(at.x + offset.x, at.y + offset.y + BakingUtils::GetHeightExtent(&tool),
                      start ? start->GetPosition().z : at.z);
    Tween::Move(&tool, out, PerSecond(m_ToolMovementVelocity))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &MixingToolController::OnToolRemovedFromBowl});
}

// A tool that is already marked as hiding leaves without MixingToolRemoved being relayed, but it
// still stops counting as inside the bowl.
void MixingToolController::OnToolRemovedFromBowl() {
    if (m_MixingTool && !m_MixingTool->GetMarkedAsHiding()) Relay(eMixingEvent::MixingToolRemoved);
    if (m_MixingTool) m_MixingTool->SetIsInsideBowl(false);
    StopRandomSFX();
}

// Stops observing before the tool is destroyed, so that nothing it sends while going reaches this
// controller. The reference is cleared afterwards, and the other methods then act as they do
// without a tool.
void MixingToolController::UnloadMixingTool() {
    if (m_MixingTool) {
        m_MixingTool->UnregisterObserver(this);
        m_MixingTool->GetObject().DestroyNow();
    }
    m_MixingTool = nullptr;
}

// Liquid comes first and gives its ratio. Mixed powder gives its local x scale instead, and its
// ratio only tells whether there is any: no liquid and mixed powder at a ratio of 0.5 and a scale
// of 0.8 give 0.8. Powder that is not mixed counts as 0.
float MixingToolController::GetVolumeRatio() const {
    if (!m_Mixture) return 0;
    if (const Ref<Volume> liquid = m_Mixture->GetLiquidVolume(); liquid && liquid->GetRatio() > 0)
        return liquid->GetRatio();
    if (const Ref<Volume> mixed = m_Mixture->GetMixedPowderVolume(); mixed && mixed->GetRatio() > 0)
        return mixed->GetObject().GetLocalScale().x;
    return 0;
}

// Mixing events call this repeatedly, and the flag lets one chain of sounds run at a time. When a
// sound ends, PlayNextRandomSFX starts the next, until StopRandomSFX ends the chain.
void MixingToolController::PlayRandomSFX() {
    if (m_PlayingRandomSFX || m_RandomSFX.empty()) return;
    m_PlayingRandomSFX = true;
    BakingAudioManager::Instance()->PlayRandomSFX(m_RandomSFX, {this, &MixingToolController::PlayNextRandomSFX});
}

void MixingToolController::PlayNextRandomSFX() {
    // The flag must be cleared first, or PlayRandomSFX would return at once and the chain would
    // end after a single sound.
    m_PlayingRandomSFX = false;
    PlayRandomSFX();
}

void MixingToolController::StopRandomSFX() {
    // The audio manager is asked to stop only when this controller has a chain running, so random
    // sounds started elsewhere are not cut off by a call that has nothing to stop.
    if (!m_PlayingRandomSFX) return;
    m_PlayingRandomSFX = false;
    BakingAudioManager::Instance()->StopRandomSFX();
}

}
