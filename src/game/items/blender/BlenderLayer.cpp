/*
 * Fills a blender jar with layers of ingredient sprites, stacks them between a bottom and a top
 * anchor, and shows or fades them. The controller takes an added ingredient, parents it, rests it
 * on the layer below by their box colliders, and only then calls OnDropped, which starts the
 * reveal. From there EachFrame advances the layer's own timer and frame index. A layer that
 * crosses the top is told to remove its content but stays in the stack, and its entry in the
 * overflow list keeps the jar full.
 */
#include "game/items/blender/BlenderLayer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/sprites/KeltoSprite.h"

#include <ranges>

namespace Kelto::Baking {

REGISTER_TYPE(BlenderLayer, SpecialIngredient);
REGISTER_TYPE(AnimatedBlenderLayer, BlenderLayer);
REGISTER_TYPE(BlenderMixtureLayer, BlenderLayer);
REGISTER_TYPE(BlenderLayerController, Component);

void BlenderLayer::Describe(Fields<BlenderLayer>& fields) {
    fields.Optional("timeBetweenReveal", &BlenderLayer::m_TimeBetweenReveal);
    fields.Optional("layerSprites", &BlenderLayer::m_LayerSprites);
    fields.Optional("spriteNamePrefix", &BlenderLayer::m_SpriteNamePrefix);
    fields.Optional("dissapearOnBlending", &BlenderLayer::m_DissapearOnBlending);
    fields.Optional("revealStartDelay", &BlenderLayer::m_RevealStartDelay);
    fields.Optional("ignoreRevealingLayers", &BlenderLayer::m_IgnoreRevealingLayers);
}

void AnimatedBlenderLayer::Describe(Fields<AnimatedBlenderLayer>& fields) {
    fields.Optional("layerAnimation", &AnimatedBlenderLayer::m_LayerAnimation);
    fields.Optional("revealAnimationName", &AnimatedBlenderLayer::m_RevealAnimationName);
}

void BlenderLayerController::Describe(Fields<BlenderLayerController>& fields) {
    fields.Optional("layerOverlapFactor", &BlenderLayerController::m_LayerOverlapFactor);
    fields.Optional("depthBTWLayers", &BlenderLayerController::m_DepthBTWLayers);
    fields.Required("minLayer", &BlenderLayerController::m_MinLayer);
    fields.Required("maxLayer", &BlenderLayerController::m_MaxLayer);
}

// A layer

bool BlenderLayer::IsGamePaused() { return PauseManager::IsGamePaused(); }

void BlenderLayer::WhenCreated() {
    // The mixture layer's own creation: a blender layer shows no special-ingredient pieces.
    MixtureLayer::WhenCreated();
    // Reset is virtual, so a derived layer that calls this method gets its own Reset run here,
    // before the rest of its own creation.
    Reset();
}

void BlenderLayer::WhenDestroyed() {
    MixtureLayer::WhenDestroyed();
    m_LayerSprites.clear();
}

// Switches only the renderers, so the objects stay active and keep their frame and alpha. Empty
// entries, as RemoveContent leaves them, are passed over.
void BlenderLayer::SetSpritesDrawn(bool drawn) {
    for (const Ref<KeltoSprite>& sprite : m_LayerSprites)
        if (sprite)
            if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer()) renderer->SetEnabled(drawn);
}

void BlenderLayer::Reset() {
    SpecialIngredient::Reset();
    SetSpritesDrawn(false);
    m_LayerIndex = 0;
    m_IsRevealing = false;
    // With no start delay the flag keeps its value, true by default, and EachFrame goes straight
    // to timing the frames.
    if (m_RevealStartDelay > 0) m_DelayComplete = false;
}

void BlenderLayer::OnDropped() {
    // A layer without sprites never enters the revealing state here, so EachFrame returns early
    // for it.
    if (!m_LayerSprites.empty()) m_IsRevealing = true;
}

// Runs in two phases on one timer: first the start delay, then one frame per interval. With a
// delay of 1 and an interval of 0.5, counted from a timer at 0, the first frame shows at about
// 1.5, as the interval starts only once the delay is over.
void BlenderLayer::EachFrame() {
    if (IsGamePaused() || !m_IsRevealing) return;
    m_Timer += Time::Delta();
    if (!m_DelayComplete) {
        if (m_Timer >= m_RevealStartDelay) {
            m_DelayComplete = true;
            m_Timer = 0;
        }
        return;
    }
    if (m_Timer >= m_TimeBetweenReveal) {
        RevealLayer(m_LayerIndex);
        ++m_LayerIndex;
        // Subtracting keeps the time left over, so the pace does not drift: a timer at 0.6 with an
        // interval of 0.5 goes on from 0.1. At most one frame is revealed per update.
        m_Timer -= m_TimeBetweenReveal;
    }
    // The first sprite's atlas sets the number of frames for the whole layer. With 4 frames,
    // indices 0 to 3 are revealed, and the index then reaches 4 and ends the reveal.
    const Ref<KeltoSprite> first = m_LayerSprites.empty() ? nullptr : m_LayerSprites.front();
    if (first && first->GetAtlasData() && m_LayerIndex >= static_cast<int>(first->GetSpriteDataList().size()))
        m_IsRevealing = false;
}

void BlenderLayer::RevealLayer(int index) {
    // Returns before the renderers are switched on as well, which is why Show enables them itself.
    if (m_IgnoreRevealingLayers) return;
    // Indices count from 0 but frame names from 1: index 0 with the prefix "ice_" looks for
    // "ice_1".
    const std::string name = m_SpriteNamePrefix + std::to_string(index + 1);
    for (const Ref<KeltoSprite>& sprite : m_LayerSprites) {
        if (!sprite) continue;
        if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer()) renderer->SetEnabled(true);
        // A name that the atlas lacks leaves the sprite on its current frame.
        if (sprite->GetAtlasData() && sprite->GetSpriteIdFromName(name) >= 0) sprite->SwitchSprite(name);
    }
}

void BlenderLayer::Show() {
    for (const Ref<KeltoSprite>& sprite : m_LayerSprites) {
        if (!sprite) continue;
        const int count = sprite->GetAtlasData() ? static_cast<int>(sprite->GetSpriteDataList().size()) : 0;
        // The last frame has the index count - 1: 6 frames give index 5, whose name ends in 6.
        RevealLayer(count - 1);
        if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer()) renderer->SetEnabled(true);
        sprite->SetAlpha(1);
    }
    // Hide also fades the sprites under the visuals, so they have to be brought back here too.
    for (const auto& [visual, info] : GetVisuals())
        if (visual)
            for (const Ref<KeltoSprite>& sprite : visual->GetComponentsInChildren<KeltoSprite>()) {
                if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer()) renderer->SetEnabled(true);
                sprite->SetAlpha(1);
            }
}

void BlenderLayer::Hide(float ratio) {
    // What fell onto the layer, as a tapped butter's cubes or an egg's yolk, goes with it, rather than hanging in the
    // jar once the layer under it is gone.
    std::vector<Ref<KeltoSprite>> sprites = m_LayerSprites;
    // The sprites are gathered in a local copy, so the layer's own list does not grow with each
    // call.
    for (const auto& [visual, info] : GetVisuals())
        if (visual)
            for (const Ref<KeltoSprite>& sprite : visual->GetComponentsInChildren<KeltoSprite>())
                sprites.push_back(sprite);
    for (const Ref<KeltoSprite>& sprite : sprites) {
        if (!sprite) continue;
        // A ratio of 0.25 leaves an alpha of 0.75. At 0 the alpha is not touched and the renderer
        // goes off instead, so a fade that starts at 0 first makes the layer vanish.
        if (ratio != 0)
            sprite->SetAlpha(1 - ratio);
        else if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer())
            renderer->SetEnabled(false);
    }
}

void BlenderLayer::RemoveContent() {
    for (Ref<KeltoSprite>& sprite : std::views::reverse(m_LayerSprites)) {
        if (sprite) sprite->GetObject().Destroy();
        // Only the reference is emptied, so the list keeps its size and the loops over it must
        // test each entry.
        sprite = nullptr;
    }
}

// A layer with a reveal clip

void AnimatedBlenderLayer::OnDropped() {
    BlenderLayer::OnDropped();
    if (!m_LayerAnimation) return;
    // Hide switches this object off, so it is switched on again before the clip is asked to play.
    m_LayerAnimation->GetObject().SetActive(true);
    m_LayerAnimation->Play(m_RevealAnimationName);
}

void AnimatedBlenderLayer::Show() {
    if (m_LayerAnimation) m_LayerAnimation->GetObject().SetActive(true);
}

// There is no gradual fade: whatever the ratio, the animated object is switched off at once.
void AnimatedBlenderLayer::Hide(float /*ratio*/) {
    if (m_LayerAnimation) m_LayerAnimation->GetObject().SetActive(false);
}

void AnimatedBlenderLayer::WhenDestroyed() {
    BlenderLayer::WhenDestroyed();
    m_LayerAnimation = nullptr;
}

// A poured layer

void BlenderMixtureLayer::Reset() {
    BlenderLayer::Reset();
    // Has to follow the base reset, which has just switched the same sprites off.
    SetSpritesDrawn(true);
}

void BlenderMixtureLayer::RevealLayer(int /*index*/) { SetSpritesDrawn(true); }

// The stack

namespace {

// The vertical extent of a layer's collider, scaled to the world. CenterHeight is the offset of
// the collider's middle from the object's position.
struct Box {
    float Height = 0;
    float CenterHeight = 0;
};

// Needs a layer with a BoxCollider, since the collider is used without a test; callers pass layers
// found by FindColliderLayer. A size of 2 and a center of 0.5 at scale 0.5 give a height of 1 and
// a center height of 0.25.
Box BoxOf(const BlenderLayer& layer) {
    const Ref<BoxCollider> collider = layer.GetObject().GetComponent<BoxCollider>();
    const float scale = layer.GetObject().GetWorldScale().y;
    return {collider->GetSize().y * scale, collider->GetCenter().y * scale};
}

float TopOf(const BlenderLayer& layer) {
    const Box box = BoxOf(layer);
    return layer.GetObject().GetPosition().y + box.Height / 2 + box.CenterHeight;
}

}

void BlenderLayerController::WhenDestroyed() {
    m_MinLayer = nullptr;
    m_MaxLayer = nullptr;
    m_Layers.clear();
    m_OverflowingLayers.clear();
}

void BlenderLayerController::ShowLayers() {
    for (const Ref<BlenderLayer>& layer : m_Layers)
        if (layer) layer->Show();
}

// Layers that do not disappear on blending are left as they are, while ShowLayers addresses every
// layer.
void BlenderLayerController::HideLayers(float ratio) {
    for (const Ref<BlenderLayer>& layer : m_Layers)
        if (layer && layer->DissapearsOnBlending()) layer->Hide(ratio);
}

void BlenderLayerController::OnSpecialIngredientAdded(Ref<SpecialIngredient> specialIngredient) {
    if (specialIngredient.As<BlenderLayer>()) AddLayer(specialIngredient);
}

void BlenderLayerController::OnSpecialIngredientRemoved(Ref<SpecialIngredient> specialIngredient) {
    if (const Ref<BlenderLayer> layer = specialIngredient.As<BlenderLayer>()) RemoveLayer(layer);
}

Vector3 BlenderLayerController::GetLastLayerPosition() const {
    for (const auto& layer : std::views::reverse(m_Layers))
        if (layer) return layer->GetObject().GetPosition();
    return m_MinLayer ? m_MinLayer->GetPosition() : GetObject().GetPosition();
}

Ref<BlenderLayer> BlenderLayerController::FindColliderLayer(size_t before) const {
    // The bound is exclusive: a value of 3 tests indices 2, 1 and 0, and 0 tests nothing.
    // Comparing before the decrement keeps the unsigned index from wrapping inside the loop.
    for (size_t index = std::min(before, m_Layers.size()); index-- > 0;)
        if (m_Layers[index] && m_Layers[index]->GetObject().GetComponent<BoxCollider>()) return m_Layers[index];
    return nullptr;
}

bool BlenderLayerController::IsExceedingOnAdd(float layerHeight) const {
    if (m_IsTopReached) return true;
    const Ref<BlenderLayer> last = FindColliderLayer(m_Layers.size());
    if (!last || !m_MaxLayer) return false;
    // Ignores the overlap that PositionLastLayer may apply, so the answer leans towards full. With
    // the top anchor at 10 and the last layer's top at 8, a height of 2 still fits and 2.5 does
    // not.
    return m_MaxLayer->GetPosition().y < TopOf(*last) + layerHeight;
}

// The order matters: the layer must be in the list before it is positioned, because the search and
// the depth both read the list, and it must be in place, or emptied, before OnDropped starts its
// reveal.
void BlenderLayerController::AddLayer(Ref<SpecialIngredient> specialIngredient) {
    const Ref<BlenderLayer> layer = specialIngredient.As<BlenderLayer>();
    if (!layer) return;
    m_Layers.push_back(layer);
    layer->GetObject().SetParent(&GetObject(), eKeep::WORLD_POSE);
    PositionLastLayer();
    layer->OnDropped();
}

void BlenderLayerController::PositionLastLayer() {
    const Ref<BlenderLayer> last = FindColliderLayer(m_Layers.size());
    if (m_IsTopReached || !last || !m_MinLayer) {
        if (last) {
            last->RemoveContent();
            if (std::ranges::find(m_OverflowingLayers, last) == m_OverflowingLayers.end())
                m_OverflowingLayers.push_back(last);
            // A layer that keeps its pieces once emptied (a mixture's band) is still drawn: it settles under the
            // jar's top rather than stay where it was made, outside the jar.
            if (m_MinLayer && m_MaxLayer) {
                const Box box = BoxOf(*last);
                const Vector3 bottom = m_MinLayer->GetPosition();
                const float z = bottom.z - m_DepthBTWLayers * static_cast<float>(m_Layers.size() - 1);
                // Puts the collider's top exactly on the top anchor: with the anchor at 10, a
                // height of 1 and a center height of 0.25, the object goes to 9.25, and 9.25 + 0.5
                // + 0.25 is 10.
                last->GetObject().SetPosition(
                    {bottom.x, m_MaxLayer->GetPosition().y - box.Height / 2 - box.CenterHeight, z});
            }
        }
        return;
    }
    const Vector3 bottom = m_MinLayer->GetPosition();
    const Box box = BoxOf(*last);
    // Lifts the object so that its collider's bottom, not its origin, rests on the chosen height.
    // A height of 1 and a center height of 0.25 give an offset of 0.25.
    float offset = box.Height / 2 - box.CenterHeight;
    float height = bottom.y;
    if (m_Layers.size() >= 2) {
        const auto lastIndex = static_cast<size_t>(std::ranges::find(m_Layers, last) - m_Layers.begin());
        if (const Ref<BlenderLayer> previous = FindColliderLayer(lastIndex)) {
            height = TopOf(*previous);
            const float previousHeight = BoxOf(*previous).Height;
            // Sinks the layer into the one below by a share of that one's height, but only if it
            // is taller than the share and so still sticks out. With a factor of 0.2 and a
            // previous height of 2, a layer of height 1 sinks by 0.4, while one of height 0.3
            // rests on top.
            if (box.Height > m_LayerOverlapFactor * previousHeight) offset -= m_LayerOverlapFactor * previousHeight;
        }
    }
    // Every further layer gets a smaller z: at a spacing of 0.5, the third one lies 1 below the
    // anchor's z.
    const float z = bottom.z - m_DepthBTWLayers * static_cast<float>(m_Layers.size() - 1);
    last->GetObject().SetPosition({bottom.x, height + offset, z});
    CheckReachedTop();
}

void BlenderLayerController::CheckReachedTop() {
    const Ref<BlenderLayer> last = FindColliderLayer(m_Layers.size());
    // Touching the top exactly does not count as overflowing.
    if (!last || !m_MaxLayer || m_MaxLayer->GetPosition().y >= TopOf(*last)) return;
    m_IsTopReached = true;
    last->RemoveContent();
    m_OverflowingLayers.push_back(last);
}

void BlenderLayerController::RemoveLayer(Ref<BlenderLayer> removedLayer) {
    if (const auto found = std::ranges::find(m_Layers, removedLayer); found != m_Layers.end()) m_Layers.erase(found);
    // The jar is full only while a layer that overflowed is still in it: once they are taken out, as when the child
    // goes back to the adding step, new layers stack again.
    std::erase(m_OverflowingLayers, removedLayer);
    std::erase_if(m_OverflowingLayers, [](const Ref<BlenderLayer>& layer) { return !layer; });
    m_IsTopReached = !m_OverflowingLayers.empty();
    // Called last, so that an override sees the lists and the full flag already updated. The
    // layers that remain are not moved here.
    OnLayerRemoved();
}

}
