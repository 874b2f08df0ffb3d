/*
 * Draws a bowl's content as liquid, powder heap and mixed powder, each scaled by how much there is
 * and how far it is stirred. Stirring calls such as `Mix` mostly record targets, and `EachFrame`
 * smooths the speed, turns the layers and shows the vortex and shake from it. Quantities come in
 * separately through `UpdateContentAverageTint`, which sets ratios first and then colours and
 * depth. Special ingredients join the same list of layers, so they turn and take tints with the
 * rest. `Reset` ends the motion, while `ResetMixing` undoes the stirred look of the powder.
 */
#include "game/items/mixtures/ScalableMixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/MixtureLayer.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/recipe/RecipeManager.h"

#include <limits>
#include <ranges>

namespace Kelto::Baking {

REGISTER_TYPE(ScalableMixture, BowlContent);

namespace {

void SwitchRenderer(const Ref<MixtureLayer>& layer, bool isEnabled) {
    if (!layer) return;
    if (const Ref<Renderer> renderer = layer->GetRenderer()) renderer->SetEnabled(isEnabled);
}

void EnableVolumeRenderer(const Ref<Volume>& volume) {
    if (!volume) return;
    if (const Ref<Renderer> renderer = volume->GetRenderer()) renderer->SetEnabled(true);
}

// A layer's rotation scale sets its share of the turn: at 0.5, an angle of 10 turns it by 5. The
// layer must not be null.
void TurnLayer(const Ref<MixtureLayer>& layer, float angle) {
    layer->GetObject().Rotate({0, 0, layer->GetRotationScale() * angle});
}

}

void ScalableMixture::Describe(Fields<ScalableMixture>& fields) {
    fields.Optional("liquidVortex", &ScalableMixture::m_LiquidVortex);
    fields.Optional("eggLayer", &ScalableMixture::m_EggLayer);
    fields.Required("liquidVolume", &ScalableMixture::m_LiquidVolume);
    fields.Required("powderVolume", &ScalableMixture::m_PowderVolume);
    fields.Optional("mixedPowderVolume", &ScalableMixture::m_MixedPowderVolume);
    fields.Optional("lowPassFilterFactor", &ScalableMixture::m_LowPassFilterFactor);
    fields.Optional("powderHeapStaysInLiquid", &ScalableMixture::m_PowderHeapStaysInLiquid);
}

void ScalableMixture::WhenCreated() { m_Layers = GetComponentsInChildren<MixtureLayer>(); }

void ScalableMixture::WhenDestroyed() {
    BowlContent::WhenDestroyed();
    m_Layers.clear();
}

void ScalableMixture::EachFrame() {
    if (PauseManager::Instance()->IsPaused()) return;
    const float delta = Time::Delta();
    // Moves the speed a fraction of the way to its target each frame. With a fraction of 0.25 and
    // a target of 8, it goes from 0 to 2 and then to 3.5. The clamp makes a very long frame land
    // on the target and not beyond it.
    m_LowPassValue += (m_TargetVelocity - m_LowPassValue) * Math::Clamp01(delta / m_LowPassFilterFactor);
    RotateBy(delta * m_LowPassValue);
    // The layers have already been turned, so they can go on turning while the vortex is off.
    if (!m_VortexEnabled) {
        SetVortexOpacity(0);
        DisableLiquidVortex();
        return;
    }
    // Rises from 0 at the lower speed threshold to 1 at the upper one. The absolute value makes
    // both stirring directions look alike.
    const float visibility = Math::Clamp01((std::abs(m_LowPassValue) - MIN_VORTEX_VELOCITY_THRESHOLD) /
                                           (MAX_VORTEX_VELOCITY_THRESHOLD - MIN_VORTEX_VELOCITY_THRESHOLD));
    SetVortexOpacity(visibility);
    if (m_LiquidVolume->GetRatio() > 0) EnableLiquidVortex();
    if (m_PowderVolume->GetRatio() > 0) {
        EnableMixedPowder();
        UpdatePowderVolumeScaling();
        UpdateMixedPowderVolumeScaling();
        // The intensity has to be set before the shake below reads it, or the mix would move by
        // the previous frame's speed.
        SetShakeIntensity(visibility);
        if (m_MixedPowderVolume) ShakeMixedPowderVolume();
    }
    // Once the vortex has faded out, the flag drops and the next frame takes the early branch that
    // hides its renderer. `Mix` raises the flag again.
    if (GetVortexOpacity() == 0) m_VortexEnabled = false;
}

void ScalableMixture::RotateBy(float angle) {
    if (m_LiquidVortex) TurnLayer(m_LiquidVortex, angle);
    if (m_EggLayer) TurnLayer(m_EggLayer, angle);
    // Destroyed layers go first, because `TurnLayer` uses its layer without a check.
    std::erase_if(m_Layers, [](const Ref<MixtureLayer>& layer) { return !layer; });
    for (const Ref<MixtureLayer>& layer : std::views::reverse(m_Layers))
        TurnLayer(layer, angle);
}

// Stores the clamped opacity as it is, but draws it multiplied by the mix's alpha: 0.5 in a mix of
// alpha 0.8 is drawn at 0.4. The egg layer takes the egg's tint from the recipe data, and its own
// if there is no such ingredient.
void ScalableMixture::SetVortexOpacity(float opacity) {
    const float value = Math::Clamp01(opacity);
    if (m_LiquidVortex) {
        m_VortexOpacity = value;
        m_LiquidVortex->SetTint(m_LiquidVortex->GetTint().WithAlpha(value * m_MixColor.a));
    }
    if (m_EggLayer) {
        m_VortexOpacity = value;
        const Ingredient* egg = RecipeManager::Instance()->FindIngredient(EGG_INGREDIENT_NAME);
        const Color tint = egg ? egg->GetTint() : m_EggLayer->GetTint();
        m_EggLayer->SetTint(tint.WithAlpha(value * m_MixColor.a));
    }
}

void ScalableMixture::EnableLiquidVortex() { SwitchRenderer(m_LiquidVortex, true); }
void ScalableMixture::DisableLiquidVortex() { SwitchRenderer(m_LiquidVortex, false); }
void ScalableMixture::EnableLiquidVolume() { EnableVolumeRenderer(m_LiquidVolume); }
void ScalableMixture::EnableMixedPowder() { EnableVolumeRenderer(m_MixedPowderVolume); }
void ScalableMixture::EnableEggLayer(bool isEnabled) { SwitchRenderer(m_EggLayer, isEnabled); }

void ScalableMixture::UpdatePowderVolumeScaling() {
    const Ref<SceneObject> picture = m_PowderVolume->GetPicture();
    const Ref<SceneObject> full = m_PowderVolume->GetFullMark();
    if (!picture || !full) return;
    const Vector3 fullScale = full->GetLocalScale();
    // At a full scale of 2 and a mixing ratio of 0.25, the heap loses 0.5 and its limit is 1.5. A
    // heap already smaller than that is left alone.
    const float shrink = fullScale.x * Math::Clamp01(m_PowderMixingRatio);
    // The heap only ever shrinks.
    if (picture->GetLocalScale().x > fullScale.x - shrink)
        picture->SetLocalScale({fullScale.x - shrink, fullScale.y - shrink, 1});
}

// Works against the heap: as the ratio goes from 0 to 1, the mixed powder grows from its empty
// mark to its full mark.
void ScalableMixture::UpdateMixedPowderVolumeScaling() {
    if (!m_MixedPowderVolume || !m_MixedPowderVolume->GetPicture()) return;
    m_MixedPowderVolume->GetPicture()->SetLocalScale(Math::Lerp(m_MixedPowderVolume->GetEmptyMark()->GetLocalScale(),
                                                                m_MixedPowderVolume->GetFullMark()->GetLocalScale(),
                                                                Math::Clamp01(m_PowderMixingRatio)));
}

void ScalableMixture::ShakeMixedPowderVolume() {
    const Ref<SceneObject> picture = m_MixedPowderVolume->GetPicture();
    if (!picture) return;
    // The resting place moves from the empty mark to the full mark with the mixing ratio, so the
    // shake stays centred on the growing mixture.
    const Vector3 rest =
        Math::Lerp(m_MixedPowderVolume->GetEmptyMark()->GetPosition(),
                   m_MixedPowderVolume->GetFullMark()->GetPosition(), Math::Clamp01(m_PowderMixingRatio));
    // With no intensity the picture returns to rest at once, which clears any offset left by the
    // last shake.
    if (m_ShakeIntensity == 0) {
        picture->SetPosition(rest);
        return;
    }
    // The target is kept where it lies in the bowl: a pan that slides away while its mix still shakes takes the shake
    // with it, where a target fixed in the world held the mix back, out over the pan's rim.
    const Ref<SceneObject> holder = picture->GetParent();
    const Vector3 position = picture->GetPosition();
    const Vector3 target = holder ? holder->TransformPoint(m_ShakePositionTarget) : m_ShakePositionTarget;
    // A zero target means that none has been chosen yet. Within one unit of its target the picture
    // counts as arrived, and a new target is picked below. The distance is thus above 1 here, so
    // the division by it cannot be by zero.
    if (m_ShakePositionTarget != Vector3(0) && glm::distance(position, target) > 1) {
        const float step = m_ShakeIntensity * SHAKE_MOVEMENT_FACTOR * Time::Delta();
        const Vector3 toTarget = target - position;
        const float distance = glm::length(toTarget);
        // The last step lands on the target itself, since a full step could carry the picture past
        // it and back.
        picture->SetPosition(distance <= step ? target : position + toTarget / distance * step);
        return;
    }
    // Picks a point around the resting place, farther out the stronger the shake. This call only
    // stores it; the picture starts towards it on the next one.
    const Vector2 offset = Random::InsideUnitCircle() * (m_ShakeIntensity * SHAKE_POSITION_FACTOR);
    const Vector3 chosen(rest.x + offset.x, rest.y + offset.y, rest.z);
    m_ShakePositionTarget = holder ? holder->InverseTransformPoint(chosen) : chosen;
}

// The mixed powder wins only when it is strictly higher and no unmelted ingredient is present.
// Otherwise, ties included, the answer is the liquid.
Ref<Volume> ScalableMixture::GetHighestContentVolumeBetweenLiquidAndMixedPowder() const {
    if (m_MixedPowderVolume && !m_ContainsMeltingIngredientUnmelt &&
        m_MixedPowderVolume->GetRatio() > m_LiquidVolume->GetRatio())
        return m_MixedPowderVolume;
    return m_LiquidVolume;
}

// For mixed powder this is the drawn scale against the full mark, not the volume's own ratio,
// because stirring also sets that scale. A picture at 0.6 with a full mark of 1.2 gives 0.5.
float ScalableMixture::GetHighestRatioBetweenLiquidAndMixedPowder() const {
    if (m_MixedPowderVolume && m_MixedPowderVolume->GetRatio() > m_LiquidVolume->GetRatio() &&
        m_MixedPowderVolume->GetPicture() && m_MixedPowderVolume->GetFullMark())
        return m_MixedPowderVolume->GetPicture()->GetLocalScale().x /
               m_MixedPowderVolume->GetFullMark()->GetLocalScale().x;
    return m_LiquidVolume->GetRatio();
}

// Searches the children again only when the object's tree version has changed. The returned list
// is the cache itself, so a later call may change it under a caller that keeps the reference.
const std::vector<Ref<Volume>>& ScalableMixture::GetActiveVolumes() const {
    const std::uint64_t version = GetObject().GetTreeVersion();
    if (m_ActiveVolumesVersion != version) {
        m_ActiveVolumes = GetComponentsInChildren<Volume>();
        m_ActiveVolumesVersion = version;
    }
    return m_ActiveVolumes;
}

float ScalableMixture::GetHighestContentVolumeScale() const {
    float highest = 0;
    for (const Ref<Volume>& volume : GetActiveVolumes())
        if (volume->GetPicture()) highest = std::max(highest, volume->GetPicture()->GetLocalScale().x);
    return highest;
}

// Half the width of the widest volume that has a picture, taken from the renderer's bounds. It is
// 0 if there is none.
float ScalableMixture::GetHighestVolumeSize() const {
    float widest = 0;
    for (const Ref<Volume>& volume : GetActiveVolumes())
        if (volume->GetPicture())
            if (const Ref<Renderer> renderer = volume->GetRenderer())
                widest = std::max(widest, renderer->GetBounds().Size.x);
    return widest / 2;
}

// Returns the height of the highest centre among the volumes being drawn, not an average.
// Renderers that are off or scaled to zero do not count. If nothing is drawn the result is the
// lowest `float`, which a caller must not use as a position.
float ScalableMixture::GetContentMiddle() const {
    float highest = std::numeric_limits<float>::lowest();
    for (const Ref<Volume>& volume : {m_PowderVolume, m_MixedPowderVolume, m_LiquidVolume}) {
        if (!volume) continue;
        const Ref<Renderer> renderer = volume->GetRenderer();
        if (!renderer || !renderer->IsEnabled() || renderer->GetObject().GetWorldScale() == Vector3(0)) continue;
        highest = std::max(highest, renderer->GetBounds().Center.y);
    }
    return highest;
}

// Leaves the vortex flag and the present speed alone, so `EachFrame` lets the turning and the
// vortex die down together.
void ScalableMixture::StopMixingSlowly() {
    m_LowPassFilterFactor = LOW_PASS_KERNEL_WIDTH_IN_SECONDS_ON_STOP;
    m_TargetVelocity = 0;
}

// Drops the smoothed speed as well as the target, so the turning ends at once and not over several
// frames.
void ScalableMixture::StopMixing() {
    m_VortexEnabled = false;
    m_LowPassValue = 0;
    m_TargetVelocity = 0;
}

// Sets the goals for `EachFrame` and draws little itself. It also restores the stirring filter
// width, which `StopMixingSlowly` may have replaced. The powder's mixing ratio is stored only
// while there is powder.
void ScalableMixture::Mix(float velocity, float deltaAngle, float ratio) {
    m_LowPassFilterFactor = LOW_PASS_KERNEL_WIDTH_IN_SECONDS;
    m_VortexEnabled = true;
    m_TargetVelocity = velocity;
    if (m_PowderVolume->GetRatio() > 0) m_PowderVolume->SetIsMixedVolume(true);
    if (m_MixedPowderVolume) m_MixedPowderVolume->SetIsMixedVolume(true);
    if (m_PowderVolume->GetRatio() > 0) m_PowderMixingRatio = ratio;
    UpdateMixingRatioForMeltingIngredient(deltaAngle, ratio);
}

// Serves mixing that comes without a stirring speed. With no vortex running, `EachFrame` returns
// before it scales the powder, so the heap and the mixture are drawn from here.
void ScalableMixture::OnMixingAction(float mixingRatio) {
    if (m_PowderVolume->GetRatio() <= 0) return;
    m_PowderVolume->SetIsMixedVolume(true);
    m_PowderMixingRatio = mixingRatio;
    if (m_MixedPowderVolume) m_MixedPowderVolume->SetIsMixedVolume(true);
    // While a spoon stirs, the per-frame hook draws the heap and the mixture, shaken by the stirring speed.
    if (m_VortexEnabled) return;
    UpdatePowderVolumeScaling();
    if (!m_MixedPowderVolume) return;
    EnableMixedPowder();
    UpdateMixedPowderVolumeScaling();
    ShakeMixedPowderVolume();
}

// Only ever raises the liquid, and only while something is unmelted. From a liquid ratio of 0.3, a
// call with 0.5 raises it to 0.5, and a later 0.4 changes nothing.
void ScalableMixture::UpdateMixingRatioForMeltingIngredient(float /*deltaAngle*/, float ratio) {
    if (!m_ContainsMeltingIngredientUnmelt || ratio <= m_LiquidVolume->GetRatio()) return;
    m_LiquidRatioCausedBySpecialIngredient = ratio;
    m_LiquidVolume->SetRatio(ratio);
    // A bowl's liquid is drawn only once there is some, and what melts is liquid too.
    EnableLiquidVolume();
}

void ScalableMixture::SetMeltedRatio(float ratio) {
    m_LiquidRatioCausedBySpecialIngredient = Math::Clamp01(ratio);
    // Passes the present ratio through the setter, which keeps the larger of the two. Melting to
    // 0.4 in a bowl at 0.6 therefore leaves 0.6.
    SetLiquidVolumeRatio(m_LiquidVolume->GetRatio());
    if (m_LiquidRatioCausedBySpecialIngredient > 0) EnableLiquidVolume();
}

void ScalableMixture::SetLiquidVolumeRatio(float liquidRatio) {
    // An emptied bowl goes down to what melted pieces have raised, and no further.
    m_LiquidVolume->SetRatio(std::max(liquidRatio, m_LiquidRatioCausedBySpecialIngredient));
    if (liquidRatio > m_LiquidRatioCausedBySpecialIngredient) EnableLiquidVolume();
}

void ScalableMixture::SetMixColor(Color color) {
    m_MixColor = color;
    SetColors(color);
}

void ScalableMixture::SetColors(Color color) {
    for (const Ref<MixtureLayer>& layer : m_Layers) {
        if (!layer || !layer->CanTintChange()) continue;
        const float amount = layer->GetLightnessAmount();
        // The sign of the amount picks the direction: 0.1 lightens by 0.1, and -0.1 darkens by
        // 0.1. Zero goes to `Darken` with an amount of 0.
        layer->SetTint(amount > 0 ? ColorExtensions::Lighten(color, amount) : ColorExtensions::Darken(color, -amount));
    }
}

void ScalableMixture::UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) {
    const float liquidBefore = m_LiquidVolume->GetRatio();
    // Read before the ratios change, as the test for newly poured powder compares it with the
    // heap's new ratio.
    const float heapBefore = m_PowderVolume->GetRatio();
    SetMixColor(averageTint.WithAlpha(averageTint.a * Math::Clamp01(liquidBefore / FADE_IN_RATIO)));
    SetLiquidVolumeRatio(liquidRatio);
    m_PowderVolume->SetRatio(GetPowderHeapRatio(solidRatio));
    if (m_MixedPowderVolume) m_MixedPowderVolume->SetRatio(solidRatio);
    // When the solids stand higher than both the poured and the melted liquid, the whole mix takes
    // a colour whose alpha follows the heap and not the liquid.
    if (solidRatio > std::max(liquidRatio, m_LiquidRatioCausedBySpecialIngredient)) {
        const Color powder =
            averageTint.WithAlpha(averageTint.a * Math::Clamp01(m_PowderVolume->GetRatio() / FADE_IN_RATIO));
        SetMixColor(powder);
        // Tinted directly, because `SetColors` shades by each layer's lightness and passes over
        // layers whose tint may not change.
        if (const Ref<MixtureLayer> layer = m_PowderVolume->GetComponentInChildren<MixtureLayer>())
            layer->SetTint(powder);
        if (m_MixedPowderVolume)
            if (const Ref<MixtureLayer> layer = m_MixedPowderVolume->GetComponentInChildren<MixtureLayer>())
                layer->SetTint(powder);
    }
    // Comes after the general tinting, which would otherwise paint over the heap's own powder
    // colour.
    if (m_PowderHeapStaysInLiquid) TintPowderHeap();
    const Ref<Bowl> bowl = GetComponentInParent<Bowl>();
    const float held = bowl ? bowl->GetCategoryCurrentQuantity(eIngredientCategory::POWDER) : 0;
    // A higher ratio alone does not prove a pour, since a share can also rise when something else
    // leaves the bowl. The powder held must have grown too, unless there is no bowl to ask.
    const bool poured = m_PowderVolume->GetRatio() > heapBefore && (!bowl || held > m_PowderHeld);
    m_PowderHeld = held;
    if (poured) LayHeapOverPieces();
}

// Brings the heap in front of the nearest active special ingredient, where a smaller z is nearer.
// With no such piece, `nearest` stays at the largest `float` and the shift is positive, so nothing
// moves.
void ScalableMixture::LayHeapOverPieces() {
    const Ref<SceneObject> heap = m_PowderVolume->GetPicture();
    if (!heap) return;
    float nearest = std::numeric_limits<float>::max();
    for (const Ref<MixtureLayer>& layer : m_Layers)
        if (layer && layer.As<SpecialIngredient>() && layer->GetObject().IsActiveInHierarchy())
            for (const Ref<Renderer>& renderer : layer->GetComponentsInChildren<Renderer>())
                nearest = std::min(nearest, renderer->GetObject().GetPosition().z);
    // With the nearest piece at 4, a gap of 1 and the heap at 6, the shift is -3 and the heap ends
    // at 3. A heap already far enough in front gives zero or more and stays.
    const float shift = nearest - HEAP_OVER_PIECES_GAP - heap->GetPosition().z;
    if (shift >= 0) return;
    // The heap's marks move with it, so that it keeps the depth as it grows.
    SceneObject& volume = m_PowderVolume->GetObject();
    volume.SetPosition(volume.GetPosition() + Vector3(0, 0, shift));
    // From now on `LayPieceOnHeap` puts newly added pieces in front of the heap.
    m_HeapOverPieces = true;
}

// Does nothing until a heap has been laid over pieces. After that, a new piece behind the wanted
// depth is brought forward, and one already nearer keeps its place.
void ScalableMixture::LayPieceOnHeap(const Ref<SpecialIngredient>& piece) {
    const Ref<SceneObject> heap = m_PowderVolume->GetPicture();
    if (!m_HeapOverPieces || !heap || !piece) return;
    SceneObject& object = piece->GetObject();
    const Vector3 at = object.GetPosition();
    const float inFront = heap->GetPosition().z - HEAP_OVER_PIECES_GAP;
    if (at.z > inFront) object.SetPosition({at.x, at.y, inFront});
}

float ScalableMixture::GetPowderHeapRatio(float solidRatio) const {
    if (!m_PowderHeapStaysInLiquid) return solidRatio;
    // The bowl's share of what is not liquid shrinks to nothing once the milk is in, which would sink the flour
    // out of sight before anyone stirred it: the heap shows all the powder poured in, until the stirring takes it.
    const Ref<Bowl> bowl = GetComponentInParent<Bowl>();
    // With a solid ratio of 0.1 and a powder ratio of 0.4, the heap shows 0.4. Without a bowl
    // there is no powder ratio to compare.
    return bowl ? std::max(solidRatio, bowl->GetRatio(eIngredientCategory::POWDER)) : solidRatio;
}

// Uses the average tint of the powders alone, and fades the heap in while its ratio is below
// `FADE_IN_RATIO`.
void ScalableMixture::TintPowderHeap() {
    const Ref<Bowl> bowl = GetComponentInParent<Bowl>();
    const Ref<MixtureLayer> heap = m_PowderVolume->GetComponentInChildren<MixtureLayer>();
    if (!bowl || !heap) return;
    // Unstirred, it is only powder, whatever it lies in.
    const Color powder = bowl->GetCategoryAverageTint(eIngredientCategory::POWDER);
    heap->SetTint(powder.WithAlpha(powder.a * Math::Clamp01(m_PowderVolume->GetRatio() / FADE_IN_RATIO)));
}

void ScalableMixture::OnSpecialIngredientAdded(Ref<SpecialIngredient> specialIngredient) {
    const Ref<MixtureLayer> layer = specialIngredient.Get();
    // A piece already listed is not added again, since a second entry would turn it twice per
    // frame.
    if (std::ranges::find(m_Layers, layer) == m_Layers.end()) m_Layers.push_back(layer);
    LayPieceOnHeap(specialIngredient);
}

void ScalableMixture::OnSpecialIngredientRemoved(Ref<SpecialIngredient> specialIngredient) {
    std::erase(m_Layers, Ref<MixtureLayer>(specialIngredient.Get()));
}

// Stops the motion and hides the vortex and egg layers. The volumes keep their ratios, and the
// powder's mixing progress stays until `ResetMixing`.
void ScalableMixture::Reset() {
    SwitchRenderer(m_LiquidVortex, false);
    SwitchRenderer(m_EggLayer, false);
    SetVortexOpacity(0);
    StopMixing();
}

void ScalableMixture::ResetMixing() {
    m_PowderMixingRatio = 0;
    m_ShakeIntensity = 0;
    // Zero stands for no target, so the next shake chooses a new one and does not head for the old
    // place.
    m_ShakePositionTarget = Vector3(0);
    for (const Ref<Volume>& volume : {m_PowderVolume, m_MixedPowderVolume}) {
        if (!volume) continue;
        volume->SetIsMixedVolume(false);
        // Sized and placed again by what it holds.
        volume->SetRatio(volume->GetRatio());
    }
    // The mixed powder stays hidden until stirring calls `EnableMixedPowder` again.
    if (m_MixedPowderVolume)
        if (const Ref<Renderer> renderer = m_MixedPowderVolume->GetRenderer()) renderer->SetEnabled(false);
}

}
