/*
 * Fills a set of sprite slots with a random mix of fruit kinds and lets the pieces fall one by
 * one. Creation collects the slots, and each mix then takes the same path: kinds are drawn into
 * groups, each slot takes the sprite of its group at a fresh angle, and the depths are shuffled.
 * Dropping walks the same slot list through one shared index, which a reset rewinds. Places are
 * recorded and restored by a separate pair of calls.
 */
#include "game/items/MixedFruits.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Baking {

REGISTER_TYPE(MixedFruits, Component);

using Kelto::Animations::Interpolation::InterpolationAnimation;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;

void MixedFruits::Describe(Fields<MixedFruits>& fields) {
    fields.Required("fruitTransform", &MixedFruits::m_FruitTransform);
}

void MixedFruits::WhenCreated() {
    m_FruitSprites =
        m_FruitTransform ? m_FruitTransform->GetComponentsInChildren<KeltoSprite>() : std::vector<Ref<KeltoSprite>>{};
    AssignItemToTransforms(DEFAULT_FRUITS);
}

void MixedFruits::SetAvailableItemList(const std::vector<std::string>& fruitList) {
    m_AvailableFruits = fruitList;
    AssignItemToTransforms(m_AvailableFruits);
}

// Brings back visibility, opacity and the drop index, but not the height: a fallen piece stays
// where its fall ended until ResetToInitialPosition is called.
void MixedFruits::Reset(bool randomize) {
    m_DropIndex = 0;
    for (const Ref<KeltoSprite>& sprite : m_FruitSprites) {
        if (!sprite) continue;
        sprite->GetObject().SetActive(true);
        const Ref<Renderer> renderer = sprite->GetObject().GetComponent<Renderer>();
        if (renderer && renderer->GetMaterial()) {
            const std::shared_ptr<Material>& material = renderer->GetMaterial();
            material->SetColor(material->GetColor().WithAlpha(1));
        }
    }
    if (randomize) AssignItemToTransforms(m_AvailableFruits);
}

void MixedFruits::AssignItemToTransforms(const std::vector<std::string>& selectedItems) {
    std::vector<std::string> remaining = selectedItems;
    OrderedMap<std::string, std::vector<Ref<KeltoSprite>>> groups;
    for (const std::string& kind : selectedItems)
        groups[kind];
    // Rounded up so that the kinds together have room for all the slots: 10 slots and 4 different
    // kinds give (10 + 3) / 4 = 3, so no kind gets more than 3 and the split may be 3, 3, 3, 1. An
    // empty list is caught first, as it would divide by zero.
    const size_t quota =
        selectedItems.empty() ? 0 : (m_FruitSprites.size() + selectedItems.size() - 1) / selectedItems.size();
    for (const Ref<KeltoSprite>& sprite : m_FruitSprites) {
        if (remaining.empty()) continue;
        const size_t index = Random::Index(remaining.size());
        const std::string kind = remaining[index];
        std::vector<Ref<KeltoSprite>>& group = groups[kind];
        group.push_back(sprite);
        if (group.size() >= quota) remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
    }
    AssignSprites(groups);
    SetItemsDepth();
}

std::string MixedFruits::FindItemNameForSprite(const Ref<KeltoSprite>& sprite,
                                               const OrderedMap<std::string, std::vector<Ref<KeltoSprite>>>& groups) {
    for (const auto& [kind, pieces] : groups)
        if (std::ranges::find(pieces, sprite) != pieces.end()) return kind;
    return {};
}

void MixedFruits::AssignSprites(const OrderedMap<std::string, std::vector<Ref<KeltoSprite>>>& itemCategory) {
    for (const Ref<KeltoSprite>& sprite : m_FruitSprites) {
        if (!sprite) continue;
        sprite->SwitchSprite(FindItemNameForSprite(sprite, itemCategory));
        AddRandomAngle(sprite);
    }
}

void MixedFruits::AddRandomAngle(const Ref<KeltoSprite>& sprite) {
    sprite->GetObject().SetLocalEulerAngles(Vector3(0, 0, Random::Range(0.0f, 360.0f)));
}

void MixedFruits::SetRandomAngleOnAllItems() {
    for (const Ref<KeltoSprite>& sprite : m_FruitSprites)
        if (sprite) AddRandomAngle(sprite);
}

void MixedFruits::SetItemsDepth() {
    // Each pass adds to the depths that the pieces have already, so that a new mix keeps them apart.
    std::vector<Ref<KeltoSprite>> left = m_FruitSprites;
    // The slots are drawn in random order and each draw moves one step further: -0.001, then
    // -0.002, and so on. An empty slot still uses up its step.
    float offset = -DEPTH_STEP;
    while (!left.empty()) {
        const size_t index = Random::Index(left.size());
        if (const Ref<KeltoSprite> sprite = left[index]) {
            SceneObject& piece = sprite->GetObject();
            const Vector3 position = piece.GetPosition();
            piece.SetPosition({position.x, position.y, position.z + offset});
        }
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        offset -= DEPTH_STEP;
    }
}

// An empty slot records a zero so that the indices keep matching those of the sprite list.
void MixedFruits::RegisterInitialPosition() {
    m_InitialPositions.clear();
    for (const Ref<KeltoSprite>& sprite : m_FruitSprites)
        m_InitialPositions.push_back(sprite ? sprite->GetObject().GetLocalPosition() : Vector3(0));
}

// Needs RegisterInitialPosition to have run, otherwise there is nothing to restore. The recorded z
// comes back too, replacing the depth given by any mix made since.
void MixedFruits::ResetToInitialPosition() {
    for (size_t index = 0; index < m_FruitSprites.size() && index < m_InitialPositions.size(); ++index)
        if (m_FruitSprites[index]) m_FruitSprites[index]->GetObject().SetLocalPosition(m_InitialPositions[index]);
}

// The index moves on even when the slot is empty. DropFruit called directly leaves it in place, so
// the next call uses the same slot.
void MixedFruits::DropNextFruit(float distance) {
    DropFruit(distance);
    ++m_DropIndex;
}

void MixedFruits::DropFruit(float distance) {
    if (m_DropIndex < 0 || m_DropIndex >= static_cast<int>(m_FruitSprites.size())) return;
    const Ref<KeltoSprite> sprite = m_FruitSprites[m_DropIndex];
    if (!sprite) return;
    const Ref<SceneObject> piece = &sprite->GetObject();
    const Vector3 angles = piece->GetEulerAngles() + Vector3(0, 0, Random::Range(0.0f, DROP_MAX_TURN));
    const Ref<InterpolationAnimation> fall = InterpolationAnimation::InterpolateObject(
        piece, piece->GetPosition() - Vector3(0, distance, 0), angles, piece->GetLocalScale(), DROP_DURATION,
        InterpolationEaseInOutType::Expo, {this, &MixedFruits::OnFruitDroppedCallback}, true, false);
    // The target was worked out from the world position, so this has to be set before the
    // animation starts.
    fall->IsLocal = false;
    fall->StartAnimation();
}

void MixedFruits::OnFruitDroppedCallback(Ref<SceneObject> droppedObject) {
    const Ref<KeltoSprite> sprite = droppedObject ? droppedObject->GetComponent<KeltoSprite>() : nullptr;
    if (!sprite) return;
    // Hidden before the event is raised, so a listener that asks IsDropFinished already finds this
    // piece gone.
    droppedObject->SetActive(false);
    OnFruitDropped(sprite->GetSpriteId());
}

bool MixedFruits::IsDropFinished() const {
    // Activity is read through the hierarchy, so pieces under an inactive parent count as dropped
    // too, and an empty list gives true.
    return std::ranges::none_of(m_FruitSprites, [](const Ref<KeltoSprite>& sprite) {
        return sprite && sprite->GetObject().IsActiveInHierarchy();
    });
}

std::vector<std::string> MixedFruits::FruitList() const {
    std::vector<std::string> names;
    for (const Ref<KeltoSprite>& sprite : m_FruitSprites)
        if (sprite) names.push_back(sprite->GetCurrentSprite());
    return names;
}

}
