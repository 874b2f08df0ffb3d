/*
 * Gives two special ingredients their own look in the bowl. The egg changes how a visual is taken
 * in, fixing its size and depth, while the flour heap grows by tweens when created and is then
 * scaled down and faded by `OnMixed`.
 */
#include "game/items/mixtures/EggSpecialIngredient.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/items/animations/EggAnimation.h"

namespace Kelto::Baking {

REGISTER_TYPE(EggSpecialIngredient, SpecialIngredient);
REGISTER_TYPE(BrowniesFlourSpecialIngredient, SpecialIngredient);

// A null visual is ignored, and one that does not slide gets the base handling, with its depth
// left alone.
void EggSpecialIngredient::AddIngredientVisual(Ref<SceneObject> visual) {
    if (!visual) return;
    const Ref<EggSlideAnimation> slide = visual->GetComponent<EggSlideAnimation>();
    if (!slide) {
        SpecialIngredient::AddIngredientVisual(visual);
        return;
    }
    // A slide may still be changing the scale, so its final scale is handed over and not the one
    // of this moment.
    AddVisual(visual, slide->GetTargetLocalScale());
    // The content cracked over the rim lies down on the batter with the rest, behind the bowl's near wall and a tool
    // that stirs it, where it stayed as near as the rim it was cracked on.
    const Vector3 at = visual->GetPosition();
    visual->SetPosition({at.x, at.y, GetObject().GetPosition().z});
}

void BrowniesFlourSpecialIngredient::Describe(Fields<BrowniesFlourSpecialIngredient>& fields) {
    fields.Optional("flour", &BrowniesFlourSpecialIngredient::m_Flour);
    fields.Optional("full", &BrowniesFlourSpecialIngredient::m_Full);
}

void BrowniesFlourSpecialIngredient::WhenCreated() {
    SpecialIngredient::WhenCreated();
    if (!m_Flour) return;
    m_FlourRenderer = m_Flour->GetComponent<Renderer>();
    // Starts from nothing, so that the tween below has the whole growth to show.
    m_Flour->SetLocalScale(Vector3(0));
    Tween::Scale(m_Flour, Vector3(1), GROW_TIME).Ease(eEase::IN_OUT_QUAD);
    if (m_Full) Tween::MoveLocal(m_Flour, m_Full->GetLocalPosition(), GROW_TIME).Ease(eEase::IN_OUT_QUAD);
}

void BrowniesFlourSpecialIngredient::OnMixed(float ratio) {
    // The stored ratio never falls, even if a later call brings a smaller one.
    m_MixedRatio = std::max(m_MixedRatio, ratio);
    if (m_MixedRatio <= 0 || m_MixedRatio >= 1 || !GetObject().IsActiveInHierarchy() || !m_Flour) return;
    if (m_FlourRenderer && m_FlourRenderer->GetSharedMaterial()) {
        const std::shared_ptr<Material>& material = m_FlourRenderer->GetMaterial();
        material->SetColor(material->GetColor().WithAlpha(1 - ratio));
    }
    m_Flour->SetLocalScale(Vector3(1 - ratio));
}

}
