#include "game/items/mixtures/SpecialIngredient.h"

#include "game/recipe/BakingUtils.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpecialIngredient, MixtureLayer);

void SpecialIngredient::Describe(Fields<SpecialIngredient>& fields) {
    fields.Optional("transferBowls", &SpecialIngredient::m_TransferBowls);
}

void SpecialIngredient::WhenCreated() {
    MixtureLayer::WhenCreated();
    // The tint of a mixture weighs each piece by how far it is stirred in.
    if (!BakingUtils::MixedRatioOf)
        BakingUtils::MixedRatioOf = [](const Ref<SpecialIngredient>& piece) {
            return piece ? piece->GetMixedRatio() : 0;
        };
}

void SpecialIngredient::AddIngredientVisual(Ref<SceneObject> visual) {
    if (visual) AddVisual(visual, visual->GetLocalScale());
}

void SpecialIngredient::AddVisual(Ref<SceneObject> visual, Vector3 initialScale) {
    visual->SetParent(&GetObject());
    visual->SetActive(true);
    const bool isHeld =
        std::ranges::any_of(m_SpecialIngredientVisual, [&](const auto& entry) { return entry.first == visual; });
    if (!isHeld) m_SpecialIngredientVisual.emplace_back(visual, SpecialIngredientInfo{initialScale});
}

void SpecialIngredient::OnMixed(float ratio) {
    m_MixedRatio = std::max(m_MixedRatio, ratio);
    for (const auto& [visual, info] : m_SpecialIngredientVisual) {
        if (!visual) continue;
        const Vector3 initial = info.InitialLocalScale;
        visual->SetLocalScale(
            {initial.x * (1 - m_MixedRatio), initial.y * (1 - m_MixedRatio), visual->GetLocalScale().z});
    }
}

void SpecialIngredient::Reset() {
    m_MixedRatio = 0;
    m_IsLiquidAdded = false;
    OnMixed(0);
}

}
