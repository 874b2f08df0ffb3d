/*
 * Drives what is seen inside a blender jar while it blends: a common controller runs the blades'
 * clips and the fading of the layers, and variants adapt it for smoothies, cake pops, dough and
 * ice. A blend begins from ResetBlendingStep, goes on through UpdateBlendingAnimation with the
 * current speed and time, and ends in PlayEndBlenderAnimation or OnStepChanged. The common update
 * calls virtual steps such as SetBlenderAnimationSpeed and HideLayers, so a variant can change one
 * step and keep the rest. Two flags link these calls: m_BlenderAnimationStarted lets the start
 * clip be launched once per blend, and m_EndPlayed keeps the blades from spinning up again after
 * the end. Ice replaces the common update with its own, built on the ratio of time blended.
 */
#include "game/items/blender/BlenderContentController.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/presentation/sprites/KeltoAnimationCurveSprite.h"
#include "game/items/Ingredient.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/blender/IceCubeLayerIngredient.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"

#include <cmath>

namespace Kelto::Baking {

REGISTER_TYPE(BlenderContentController, BowlContentController);
REGISTER_TYPE(SmoothieBlenderContentController, BlenderContentController);
REGISTER_TYPE(CakePopsBlenderContentController, BlenderContentController);
REGISTER_TYPE(DoughBlenderContentController, BlenderContentController);
REGISTER_TYPE(IceBlenderContentController, BlenderContentController);

void BlenderContentController::Describe(Fields<BlenderContentController>& fields) {
    fields.Optional("blenderLayerController", &BlenderContentController::m_BlenderLayerController);
    fields.Optional("blenderAnimation", &BlenderContentController::m_BlenderAnimation);
    fields.Optional("blenderStartAnimationName", &BlenderContentController::m_BlenderStartAnimationName);
    fields.Optional("blenderEndAnimationName", &BlenderContentController::m_BlenderEndAnimationName);
    fields.Optional("blenderCycleAnimationName", &BlenderContentController::m_BlenderCycleAnimationName);
    fields.Optional("layerFadeOutDuration", &BlenderContentController::m_LayerFadeOutDuration);
    fields.Optional("forceExplosionColor", &BlenderContentController::m_ForceExplosionColor);
    fields.Optional("explosionColor", &BlenderContentController::m_ExplosionColor);
    fields.Optional("useContentExplosionColor", &BlenderContentController::m_UseContentExplosionColor);
    fields.Optional("fadeBlenderAnimationEnd", &BlenderContentController::m_FadeBlenderAnimationEnd);
    fields.Optional("fadeBlenderAnimationEndDuration", &BlenderContentController::m_FadeBlenderAnimationEndDuration);
}

void SmoothieBlenderContentController::Describe(Fields<SmoothieBlenderContentController>& fields) {
    fields.Optional("blendWavesRenderer", &SmoothieBlenderContentController::m_BlendWavesRenderer);
    fields.Optional("crumbsAnimation", &SmoothieBlenderContentController::m_CrumbsAnimation);
    fields.Optional("crumbsAnimationCycleName", &SmoothieBlenderContentController::m_CrumbsAnimationCycleName);
    fields.Optional("crumbsAnimationSpriteAnchor", &SmoothieBlenderContentController::m_CrumbsAnimationSpriteAnchor);
}

void CakePopsBlenderContentController::Describe(Fields<CakePopsBlenderContentController>& fields) {
    fields.Optional("spoonAnchor", &CakePopsBlenderContentController::m_SpoonAnchor);
    fields.Optional("flyingCrumbs", &CakePopsBlenderContentController::m_FlyingCrumbs);
}

// The ice cube may be left out of the data: Init then takes the first one it finds under this
// object.
void IceBlenderContentController::Describe(Fields<IceBlenderContentController>& fields) {
    fields.Optional("iceCube", &IceBlenderContentController::m_IceCube);
    fields.Optional("iceProcessingAnimation", &IceBlenderContentController::m_IceProcessingAnimation);
}

// Common

void BlenderContentController::WhenStarted() {
    BowlContentController::WhenStarted();
    // The call is virtual, so a variant's own reset runs here too, after the common start has been
    // made.
    ResetBlendingStep();
}

void BlenderContentController::WhenDestroyed() {
    BowlContentController::WhenDestroyed();
    m_BlenderAnimation = nullptr;
}

// With a layer controller the bottom is where the last layer lies, so it moves as layers come and
// go; without one the bowl's own answer stands.
Vector3 BlenderContentController::GetBottomPosition() const {
    return m_BlenderLayerController ? m_BlenderLayerController->GetLastLayerPosition()
                                    : BowlContentController::GetBottomPosition();
}

Ref<SpecialIngredient> BlenderContentController::LoadSpecialIngredient(const std::string& ingredientType) {
    return RecipeAssetsLoader::LoadAssetItem<SpecialIngredient>(ingredientType, LAYER_PATH);
}

// The bowl's bookkeeping comes first, then the layer controller is told. It has to be, since
// PositionSpecialIngredient does nothing here and the controller is what places the layers.
void BlenderContentController::OnSpecialIngredientAdded(Ref<SpecialIngredient> instance) {
    BowlContentController::OnSpecialIngredientAdded(instance);
    if (m_BlenderLayerController) m_BlenderLayerController->OnSpecialIngredientAdded(instance);
}

void BlenderContentController::OnSpecialIngredientRemoved(Ref<SpecialIngredient> instance) {
    BowlContentController::OnSpecialIngredientRemoved(instance);
    if (m_BlenderLayerController) m_BlenderLayerController->OnSpecialIngredientRemoved(instance);
}

// Undoes a blend in the jar, the mixture and the clips. Clearing m_BlenderAnimationStarted is what
// lets the next UpdateBlendingAnimation launch the start clip again; without it a second blend
// would leave the blades at rest.
void BlenderContentController::ResetBlendingStep() {
    if (m_BlenderLayerController) {
        m_BlenderLayerController->ShowLayers();
        for (const Ref<BlenderLayer>& layer : m_BlenderLayerController->GetLayers())
            if (layer) layer->SetMixedRatio(0);
    }
    if (m_Bowl) {
        m_Bowl->UpdateAverageTint();
        m_Bowl->Reset();
    }
    // What the blade made of the powder goes too, so that the jar shows what went in, as before any blending.
    if (const Ref<ScalableMixture> mixture = CurrentBowlContent().As<ScalableMixture>()) mixture->ResetMixing();
    m_BlenderAnimationStarted = false;
    m_EndPlayed = false;
    ResetAnimation();
}

// Needs m_BlenderAnimation to be set, which ResetAnimation checks before it calls.
bool BlenderContentController::HasClipOrLog(const std::string& clipName) const {
    if (m_BlenderAnimation->HasAnimation(clipName)) return true;
    Log::Error("m_BlenderAnimation is missing clip: {}", clipName);
    return false;
}

// Brings the clips back to rest by way of the start, cycle and end names. An empty name skips its
// part, while a name the animator does not know is logged and ends the reset there.
void BlenderContentController::ResetAnimation() {
    if (!m_BlenderAnimation) return;
    if (!m_BlenderStartAnimationName.empty()) {
        if (!HasClipOrLog(m_BlenderStartAnimationName)) return;
        // Speed 0 holds the start clip still, so the blades wait until a blend gives them a speed
        // through SetBlenderAnimationSpeed.
        m_BlenderAnimation->SetSpeed(0);
        m_BlenderAnimation->Play(m_BlenderStartAnimationName);
    }
    if (!m_BlenderCycleAnimationName.empty()) {
        if (!HasClipOrLog(m_BlenderCycleAnimationName)) return;
        m_BlenderAnimation->SetSpeed(0);
    }
    if (!m_BlenderEndAnimationName.empty()) {
        if (!HasClipOrLog(m_BlenderEndAnimationName)) return;
        m_BlenderAnimation->Stop();
    }
    // Makes up for FadeBlenderAnimation, which takes the alpha of these same shared materials down
    // to 0: without this, blades faded out at the end of one blend would stay invisible in the
    // next.
    for (const Ref<MeshRenderer>& renderer : m_BlenderAnimation->GetObject().GetComponentsInChildren<MeshRenderer>()) {
        const std::shared_ptr<Material>& material = renderer->GetSharedMaterial();
        if (!material || !material->HasProperty("_Color")) continue;
        Color color = material->GetColor("_Color");
        color.a = 1;
        material->SetColor("_Color", color);
    }
}

// Passes on how far the blend has got, 1.5 seconds out of 3 giving 0.5. A duration of 0 counts as
// complete rather than dividing by it, and once the timer is past the duration the mixing is no
// longer reported.
void BlenderContentController::UpdateBlendingAnimation(float speed, float timer, float duration) {
    if (timer <= duration) OnMixingAction(duration > 0 ? timer / duration : 1);
    if (m_BlenderAnimation) {
        // The start clip is launched before the speed is set, because SetBlenderAnimationSpeed
        // does nothing unless that clip is already playing.
        if (!m_BlenderAnimationStarted) {
            m_BlenderAnimationStarted = true;
            StartBlenderAnimation();
        }
        SetBlenderAnimationSpeed(speed);
    }
    // Before any time has been blended, as in the frame the child presses the button, the layers still show whole:
    // a ratio of 0 would switch them off for that frame, and they would come back to fade.
    if (timer <= 0) return;
    // With the default fade of 0.5 seconds, a timer of 0.1 gives 0.2 and 0.4 gives 0.8; from 0.5
    // on the ratio is 0 and the layers are switched off. A fade of 0 seconds goes straight to 0
    // without a division, as the timer is above 0 by now.
    HideLayers(timer < m_LayerFadeOutDuration ? timer / m_LayerFadeOutDuration : 0);
}

// Lets the blades spin again by clearing m_EndPlayed, even when there is no clip to play. The
// common cycle clip is reached through the end of the start clip, so a jar with no start clip
// named does not get to it from here.
void BlenderContentController::StartBlenderAnimation() {
    m_EndPlayed = false;
    if (!m_BlenderAnimation || m_BlenderStartAnimationName.empty()) return;
    AnimationParameters parameters;
    parameters.ClipEndedCallback = {this, &BlenderContentController::OnStartClipEnded};
    m_BlenderAnimation->Play(m_BlenderStartAnimationName, parameters);
}

void BlenderContentController::OnStartClipEnded(const std::string& /*clipName*/) {
    // Cut short by the end, as a blend let go just as it is made: the blade must not start spinning again over it.
    if (!m_BlenderAnimation || m_EndPlayed) return;
    // Checked first so that a cycle already running is not started over.
    if (!m_BlenderCycleAnimationName.empty() && !m_BlenderAnimation->IsPlaying(m_BlenderCycleAnimationName))
        m_BlenderAnimation->Play(m_BlenderCycleAnimationName);
    // From here the blades turn at full pace whatever the motor does, since the common
    // SetBlenderAnimationSpeed touches the start clip alone.
    m_BlenderAnimation->SetSpeed(1);
}

// The motor's speed shapes the spinning up only. Once the cycle or end clip has taken over, calls
// made each frame leave its pace alone.
void BlenderContentController::SetBlenderAnimationSpeed(float speed) {
    if (m_BlenderAnimation && !m_BlenderStartAnimationName.empty() &&
        m_BlenderAnimation->IsPlaying(m_BlenderStartAnimationName))
        m_BlenderAnimation->SetSpeed(speed);
}

void BlenderContentController::PlayEndBlenderAnimation() {
    // Raised before the end clip replaces the start clip, so that OnStartClipEnded, if called by
    // that change, finds it set and does not play the cycle over the end.
    m_EndPlayed = true;
    if (!m_BlenderAnimation) return;
    if (!m_BlenderEndAnimationName.empty()) {
        // The start clip may have been left at a low or zero speed as the motor slowed, and the
        // end must still play through.
        m_BlenderAnimation->SetSpeed(1);
        m_BlenderAnimation->Play(m_BlenderEndAnimationName);
    } else if (m_FadeBlenderAnimationEnd) {
        FadeBlenderAnimation();
    }
}

// Differs from PlayEndBlenderAnimation in its fallback: here the fade, when enabled, also runs if
// the end clip is named but already playing, whereas there it runs only if no end clip is named.
// It leaves m_EndPlayed as it was.
void BlenderContentController::OnStepChanged(bool /*isGoingForwards*/) {
    if (!m_BlenderAnimation) return;
    if (!m_BlenderEndAnimationName.empty() && !m_BlenderAnimation->IsPlaying(m_BlenderEndAnimationName))
        m_BlenderAnimation->Play(m_BlenderEndAnimationName);
    else if (m_FadeBlenderAnimationEnd)
        FadeBlenderAnimation();
}

// Callers must have checked m_BlenderAnimation. The fade works on shared materials, so it shows on
// whatever else draws with them, and it lasts until ResetAnimation puts the alpha back to 1.
void BlenderContentController::FadeBlenderAnimation() {
    for (const Ref<MeshRenderer>& renderer : m_BlenderAnimation->GetObject().GetComponentsInChildren<MeshRenderer>())
        if (renderer->IsEnabled() && renderer->GetSharedMaterial())
            Tween::Fade(renderer->GetSharedMaterial(), 0, m_FadeBlenderAnimationEndDuration);
}

void BlenderContentController::HideLayers(float ratio) {
    if (m_BlenderLayerController) m_BlenderLayerController->HideLayers(ratio);
}

// Smoothie

void SmoothieBlenderContentController::ResetBlendingStep() {
    BlenderContentController::ResetBlendingStep();
    if (!m_CrumbsAnimation) return;
    // Makes the next update colour the crumbs, show them and start their loop once more.
    m_CrumbsAnimationStarted = false;
    m_CrumbsAnimation->GetObject().SetActive(false);
    if (!m_CrumbsAnimationSpriteAnchor) return;
    // The crumbs' root was just hidden: a crumb counts when its own object is switched on.
    m_Crumbs.clear();
    // Collected anew at each reset, and the search must include inactive objects because the root
    // was switched off just above. SetCrumbsColor and SetAlphaOnCrumbs work on this list, so
    // without a reset they have nothing to act on.
    for (const Ref<KeltoAnimationCurveSprite>& crumb :
         m_CrumbsAnimationSpriteAnchor->GetComponentsInChildren<KeltoAnimationCurveSprite>(eSearch::INCLUDE_INACTIVE))
        if (crumb->GetObject().IsActiveSelf()) m_Crumbs.push_back(crumb);
}

void SmoothieBlenderContentController::UpdateBlendingAnimation(float speed, float timer, float duration) {
    BlenderContentController::UpdateBlendingAnimation(speed, timer, duration);
    if (m_BlendWavesRenderer) {
        if (const std::shared_ptr<Material>& material = m_BlendWavesRenderer->GetMaterial()) {
            Vector2 offset = material->GetTextureOffset("_SrcTex");
            // Scrolls by distance per second rather than per frame: at speed 1, a frame of 0.02
            // seconds moves the texture by 0.1.
            offset.x += speed * BLENDING_WAVES_SPEED_MODIFIER * Time::Delta();
            material->SetTextureOffset("_SrcTex", offset);
            Color color = material->GetColor();
            // The surface shows as the motor picks up and goes as it slows: speed 0 gives alpha 0,
            // 0.1 gives 0.5, and 1 is reached at speed 0.2.
            color.a = speed * BLENDING_WAVES_SPEED_MODIFIER;
            material->SetColor(color);
        }
    }
    if (!m_CrumbsAnimation) return;
    // Runs once per blend. The crumbs take their colours before they are switched on, so they do
    // not appear in those of the previous drink.
    if (!m_CrumbsAnimationStarted) {
        SetCrumbsColor();
        m_CrumbsAnimationStarted = true;
        m_CrumbsAnimation->GetObject().SetActive(true);
        AnimationParameters parameters;
        parameters.WrapMode = eWrapMode::Loop;
        m_CrumbsAnimation->Play(m_CrumbsAnimationCycleName, parameters);
    }
    // Set on each update, so the crumbs keep following the motor, unlike the blades once they are
    // in their cycle.
    m_CrumbsAnimation->SetSpeed(speed);
    // A timer of 0.1 gives alpha 0.4 on the way in; in a blend of 3 seconds, 2.5 gives 0.5 on the
    // way out and 3 gives 0. Fading in is tested first, so it wins in a blend too short to hold
    // both.
    if (timer < CRUMBS_FADE_IN_DURATION)
        SetAlphaOnCrumbs(timer / CRUMBS_FADE_IN_DURATION);
    else if (timer > duration - CRUMBS_FADE_OUT_DURATION)
        SetAlphaOnCrumbs((duration - timer) / CRUMBS_FADE_OUT_DURATION);
}

// Shares the tints of the layered ingredients among the crumbs, in layer order. An ingredient with
// two layers is listed twice, and if none is intense enough the crumbs keep the colours they have.
void SmoothieBlenderContentController::SetCrumbsColor() {
    if (m_Crumbs.empty() || !m_BlenderLayerController || RecipeManager::IsInstanceNull()) return;
    std::vector<const Ingredient*> tinted;
    for (const Ref<BlenderLayer>& layer : m_BlenderLayerController->GetLayers()) {
        if (!layer) continue;
        const Ingredient* ingredient = RecipeManager::Instance()->FindIngredient(layer->GetID());
        if (ingredient && ingredient->GetIntensity() > CRUMB_INTENSITY_THRESHOLD) tinted.push_back(ingredient);
    }
    if (tinted.empty()) return;
    const float count = static_cast<float>(m_Crumbs.size());
    const float last = static_cast<float>(tinted.size() - 1);
    for (size_t index = 0; index < m_Crumbs.size(); ++index) {
        if (!m_Crumbs[index]) continue;
        // With 4 crumbs and 3 tints, last is 2 and the products are 0.5, 1, 1.5 and 2, so the
        // crumbs take tints 0, 1, 1 and 2. A single tint makes last 0 and goes to all of them. The
        // min below keeps rounding from stepping past the end.
        const auto key = static_cast<size_t>(std::floor(static_cast<float>(index + 1) / count * last));
        m_Crumbs[index]->SetColor(tinted[std::min(key, tinted.size() - 1)]->GetTint());
    }
}

void SmoothieBlenderContentController::SetAlphaOnCrumbs(float alpha) {
    for (const Ref<KeltoAnimationCurveSprite>& crumb : m_Crumbs) {
        if (!crumb) continue;
        crumb->SetAnimatingAlpha(true);
        crumb->SetAlpha(alpha);
    }
}

void SmoothieBlenderContentController::UpdateContentAverageTint(float liquidRatio, float solidRatio,
                                                                Color averageTint) {
    BlenderContentController::UpdateContentAverageTint(liquidRatio, solidRatio, averageTint);
    SetLiquidColor(averageTint);
}

void SmoothieBlenderContentController::SetLiquidColor(Color color) {
    if (!m_BlendWavesRenderer) return;
    const std::shared_ptr<Material>& material = m_BlendWavesRenderer->GetMaterial();
    if (!material) return;
    Color darkened = ColorExtensions::Darken(color, WAVE_DARKENING_RATIO);
    // The alpha belongs to UpdateBlendingAnimation, which derives it from the speed. Taking it
    // from the tint would make the waves appear or vanish whenever the content changes colour.
    darkened.a = material->GetColor().a;
    material->SetColor(darkened);
}

// Cake pops

void CakePopsBlenderContentController::ResetBlendingStep() {
    BlenderContentController::ResetBlendingStep();
    // Back at 0, so the first update with any time blended counts as the timer running.
    m_LastTimer = 0;
    m_TimerRuns = false;
    m_IsSettled = false;
    ShowFlyingCrumbs(true);
}

void CakePopsBlenderContentController::UpdateBlendingAnimation(float speed, float timer, float duration) {
    // These three are set before the common update because it calls SetBlenderAnimationSpeed,
    // which reads them. A timer that stands still or goes back between two updates means the
    // button is not held.
    m_TimerRuns = timer > m_LastTimer;
    m_LastTimer = timer;
    m_Duration = duration;
    BlenderContentController::UpdateBlendingAnimation(speed, timer, duration);
}

void CakePopsBlenderContentController::PlayEndBlenderAnimation() {
    // Whatever state the heap waited in, the end starts with the tossed crumbs in sight. The
    // common part then sets m_EndPlayed, after which SetBlenderAnimationSpeed leaves the clip
    // alone.
    m_IsSettled = false;
    ShowFlyingCrumbs(true);
    BlenderContentController::PlayEndBlenderAnimation();
}

void CakePopsBlenderContentController::ShowFlyingCrumbs(bool shown) {
    if (m_FlyingCrumbs) m_FlyingCrumbs->SetActive(shown);
}

void CakePopsBlenderContentController::SetBlenderAnimationSpeed(float speed) {
    // Done, the end plays out at its own pace while the motor winds down.
    if (m_EndPlayed) return;
    // With no end clip there is nothing for the crumbs to settle with, so the blades simply follow
    // the motor as in other jars.
    if (!m_BlenderAnimation || m_BlenderEndAnimationName.empty()) {
        BlenderContentController::SetBlenderAnimationSpeed(speed);
        return;
    }
    // The cake crumbles as the time blended goes on, and only then: the heap shows how far the blend has got, whole
    // as the processor rings, and a hold let go short leaves it as far as it grew, still, for the next press to go
    // on with, rather than the motor's winding down carrying it on, or the whole heap showing as though it were done.
    if (!m_BlenderStartAnimationName.empty() && m_BlenderAnimation->IsPlaying(m_BlenderStartAnimationName)) {
        const float length = m_BlenderAnimation->GetAnimationClipLength(m_BlenderStartAnimationName);
        // Stretches the clip over the whole blend: a clip of 2 seconds in a blend of 4 runs at 0.5
        // and ends as the blend does. The motor's speed is not used here, and a stopped timer
        // freezes the clip where it is.
        m_BlenderAnimation->SetSpeed(m_TimerRuns ? (m_Duration > 0 ? length / m_Duration : 1) : 0);
        ShowFlyingCrumbs(m_TimerRuns);
        return;
    }
    ShowFlyingCrumbs(true);
    const bool spinning =
        !m_BlenderCycleAnimationName.empty() && m_BlenderAnimation->IsPlaying(m_BlenderCycleAnimationName);
    // Stopped once the heap is whole, the tossed crumbs settle into it as they do at the end, and fly again once the
    // blade runs on.
    if (spinning && !m_TimerRuns) {
        // The end clip is played without setting m_EndPlayed, so this is a pause and not the end:
        // m_IsSettled remembers it, and the branch below brings the blades back when the timer
        // runs again.
        m_IsSettled = true;
        m_BlenderAnimation->SetSpeed(1);
        m_BlenderAnimation->Play(m_BlenderEndAnimationName);
        return;
    }
    if (m_IsSettled && m_TimerRuns) {
        m_IsSettled = false;
        m_BlenderAnimation->SetSpeed(1);
        m_BlenderAnimation->Play(m_BlenderCycleAnimationName.empty() ? m_BlenderStartAnimationName
                                                                     : m_BlenderCycleAnimationName);
        return;
    }
    BlenderContentController::SetBlenderAnimationSpeed(speed);
}

void CakePopsBlenderContentController::OnStepChanged(bool isGoingForwards) {
    BlenderContentController::OnStepChanged(isGoingForwards);
}

void CakePopsBlenderContentController::WhenDestroyed() {
    BlenderContentController::WhenDestroyed();
    m_SpoonAnchor = nullptr;
    m_FlyingCrumbs = nullptr;
}

// Dough

void DoughBlenderContentController::SetBlenderAnimationSpeed(float speed) {
    // A motor speed of 0.5 plays the start clip at 0.8, and full speed at 1.6. The cycle that
    // follows is not quickened, as the common method acts on the start clip alone.
    BlenderContentController::SetBlenderAnimationSpeed(speed * ANIMATION_SPEED_MULTIPLYER);
}

// Ice

float IceBlenderContentController::GetShakeOffset(float ratio) {
    // The offset climbs and drops back to 0 each time the ratio passes a multiple of 0.05, 20
    // times in a blend. The sine is taken of 0 up to 1 radian, so for ratios from 0 up it stays
    // between 0 and about 2.52, to one side. A ratio of 0.125 is halfway through a period and
    // gives about 1.44.
    return SHAKE_AMPLITUDE * std::sin(std::fmod(ratio, SHAKE_PERIOD) / SHAKE_PERIOD);
}

// Must run while the cubes are at rest in their place, since it takes their current local position
// as the start of the path. With no ice object or no cubes it returns early, and
// SetIceCubePosition then moves nothing.
void IceBlenderContentController::Init() {
    if (!m_IceCube) {
        const std::vector<Ref<IceCubeLayerIngredient>> found =
            GetObject().GetComponentsInChildren<IceCubeLayerIngredient>(eSearch::INCLUDE_INACTIVE);
        if (found.empty()) return;
        m_IceCube = found.front();
    }
    if (m_IceCube->GetIceCubes().empty()) return;
    SceneObject& ice = m_IceCube->GetObject();
    const Vector3 position = ice.GetPosition();
    // Kept in world space, unlike the path below, and handed to the cubes by SetBottom once
    // blending begins.
    m_BottomPosition = {position.x, m_IceCube->GetLowestIceCubeHeight(), position.z};
    // The path is kept in the jar's own space, so that it holds wherever the jar stands: on the counter, on this base
    // or on another.
    const float scale = ice.GetParent() ? ice.GetParent()->GetWorldScale().y : 1;
    // The fall is as deep as the pile, so the highest cube ends where the lowest one was at its
    // lowest.
    const float drop = m_IceCube->GetHighestIceCubePosition() - m_BottomPosition.y;
    m_IceCubeStartingPosition = ice.GetLocalPosition();
    m_HasSinkingPath = true;
    // The fall was measured in world units and the path is local: a drop of 6 under a parent
    // scaled by 2 becomes 3. A scale of 0 leaves the drop undivided. The x stays the same, so
    // sideways movement comes from the shake alone.
    m_TargetPosition = m_IceCubeStartingPosition - Vector3(0, scale != 0 ? drop / scale : drop, 0);
}

void IceBlenderContentController::SetMixtureRatio(float ratio) {
    if (m_BowlContents.empty()) return;
    if (const Ref<DynamicMixture> mixture = CurrentBowlContent().As<DynamicMixture>()) mixture->SetMixtureRatio(ratio);
}

void IceBlenderContentController::SetIceCubePosition(float ratio) {
    // Until the blender has measured the path, the ice stays where the jar's layers put it.
    if (!m_IceCube || !m_HasSinkingPath) return;
    SceneObject& ice = m_IceCube->GetObject();
    // Also brings the cubes back: a reset passes 0 and switches on what the end of the blend, at
    // 1, switched off.
    ice.SetActive(ratio < 1);
    const float clamped = Math::Clamp01(ratio);
    const Vector3 position = ice.GetLocalPosition();
    // From a height of 4 to a target of 1, a ratio of 0.5 puts the ice at 2.5, shifted in x by the
    // shake. The z is read back from the object and kept.
    ice.SetLocalPosition({m_IceCubeStartingPosition.x + (m_TargetPosition.x - m_IceCubeStartingPosition.x) * clamped +
                              GetShakeOffset(ratio),
                          m_IceCubeStartingPosition.y + (m_TargetPosition.y - m_IceCubeStartingPosition.y) * clamped,
                          position.z});
}

void IceBlenderContentController::ResetBlendingStep() {
    BlenderContentController::ResetBlendingStep();
    // Has to come before the tint update below, because UpdateContentAverageTint passes this ratio
    // on as the level of the liquid.
    m_CurrentRatio = 0;
    if (m_IceCube) m_IceCube->SetBottom({0, IceCubeLayerIngredient::UNCLIPPED_BOTTOM, 0});
    SetMixtureRatio(0);
    SetIceCubePosition(0);
    // The common reset drew the crushed ice at the level of the blend being undone: the whole cubes come back into
    // the jar as they went in, not over the ice they had been crushed into.
    if (!m_IsBlendingFinished && m_Bowl) m_Bowl->UpdateAverageTint();
    if (m_IceProcessingAnimation) m_IceProcessingAnimation->GetObject().SetActive(false);
}

// Takes the place of the common update and does not call it, so no blade clip is started and no
// layers are faded from here. The ratio is clamped, so unlike in other jars the mixing goes on
// being reported, as 1, after the duration is over.
void IceBlenderContentController::UpdateBlendingAnimation(float speed, float timer, float duration) {
    m_CurrentRatio = duration > 0 ? Math::Clamp01(timer / duration) : 1;
    OnMixingAction(m_CurrentRatio);
    SetMixtureRatio(m_CurrentRatio);
    // Held back until some time has been blended, so the cubes stay unclipped while they are still
    // whole.
    if (m_CurrentRatio > 0 && m_IceCube) m_IceCube->SetBottom(m_BottomPosition);
    SetIceCubePosition(m_CurrentRatio);
    // In a blend of 4 seconds the chips can be started again until 3 seconds have gone by. Past
    // that they are not switched off here: the clip runs on until PlayEndBlenderAnimation, a reset
    // or the change of step hides it.
    if (m_IceProcessingAnimation && speed > CRUSHING_SPEED_THRESHOLD && m_CurrentRatio < CRUSHING_END_RATIO) {
        m_IceProcessingAnimation->GetObject().SetActive(true);
        if (!m_IceProcessingAnimation->IsPlaying()) m_IceProcessingAnimation->Play();
    }
}

void IceBlenderContentController::PlayEndBlenderAnimation() {
    BlenderContentController::PlayEndBlenderAnimation();
    if (m_IceProcessingAnimation) m_IceProcessingAnimation->GetObject().SetActive(false);
}

// Until the step has been left forwards, the liquid ratio passed in is ignored and the ratio
// blended stands for it, so the crushed ice rises as the cubes sink. Afterwards the jar holds real
// water and the common way applies.
void IceBlenderContentController::UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) {
    if (m_IsBlendingFinished) {
        BlenderContentController::UpdateContentAverageTint(liquidRatio, solidRatio, averageTint);
    } else if (!m_BowlContents.empty()) {
        CurrentBowlContent()->UpdateContentAverageTint(m_CurrentRatio, solidRatio, averageTint);
    }
}

void IceBlenderContentController::OnStepChanged(bool isGoingForwards) {
    BlenderContentController::OnStepChanged(isGoingForwards);
    // Hides the cubes whichever way the step is left, even if the blend was not finished.
    SetIceCubePosition(1);
    if (m_IceProcessingAnimation) m_IceProcessingAnimation->GetObject().SetActive(false);
    if (!isGoingForwards || m_IsBlendingFinished) return;
    // Set before the water goes in, so that a tint update coming from AddIngredient already takes
    // the common way. ResetBlendingStep does not clear it, so blending the same ice again adds no
    // second helping.
    m_IsBlendingFinished = true;
    // The recipe's total and the jar are filled separately, so the jar gets its water even when no
    // recipe is running.
    if (!RecipeManager::IsInstanceNull())
        RecipeManager::Instance()->AddIngredientToRecipe(ICE_WATER, ICE_WATER_QUANTITY,
                                                         BakingEnums::eIngredientUnit::ML);
    if (m_Bowl) m_Bowl->AddIngredient(ICE_WATER, ICE_WATER_QUANTITY);
}

}
