/*
 * Fills and recolours a slush glass by passing requests on to the SlushMixture that is its current
 * content. GetSlushMixture looks that content up afresh on each call, so no stored reference can
 * go stale when the content changes. The frame-by-frame Fill keeps its own level in m_Ratio,
 * whereas Fill(float) writes a level straight to the slush and leaves m_Ratio as it was.
 */
#include "game/items/slush/SlushBowl.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/slush/SlushMixture.h"
#include "game/props/Shadow.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushBowl, GlassBowl);

void SlushBowl::Describe(Fields<SlushBowl>& fields) {
    fields.Optional("fillingSpeed", &SlushBowl::m_FillingSpeed);
    fields.Optional("skipAverageTint", &SlushBowl::m_SkipAverageTint);
    fields.Optional("hideShadowOnCreate", &SlushBowl::m_HideShadowOnCreate);
}

void SlushBowl::WhenCreated() {
    GlassBowl::WhenCreated();
    if (!m_HideShadowOnCreate || !m_Shadow) return;
    if (const Ref<Renderer> renderer =
            m_Shadow->GetObject().GetComponentInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
        if (renderer->GetSharedMaterial()) renderer->GetMaterial()->SetColor(TRANSPARENT);
}

Ref<SlushMixture> SlushBowl::GetSlushMixture() const {
    const Ref<BowlContentController> content = GetBowlContentController();
    return content ? content->CurrentBowlContent().As<SlushMixture>() : nullptr;
}

void SlushBowl::UpdateAverageTint() {
    if (!m_SkipAverageTint) GlassBowl::UpdateAverageTint();
}

void SlushBowl::Fill() {
    if (m_Ratio >= 1) return;
    // The level is tested before the step, so the last step may carry it slightly past 1. At the
    // default speed of 0.1, an empty glass needs frame times adding up to about 10.
    m_Ratio += m_FillingSpeed * Time::Delta();
    if (const Ref<SlushMixture> slush = GetSlushMixture()) slush->SetMixtureRatio(m_Ratio);
}

void SlushBowl::Fill(float ratio) {
    if (const Ref<SlushMixture> slush = GetSlushMixture())
        slush->SetMixtureRatio(ratio);
    else
        Log::Error("The slush glass {} holds no slush to fill.", GetObject().GetPath());
}

void SlushBowl::SetColor(Color color) {
    if (const Ref<SlushMixture> slush = GetSlushMixture())
        slush->SetNextColor(color);
    else
        Log::Error("The slush glass {} holds no slush to colour.", GetObject().GetPath());
}

void SlushBowl::UpdateState(int /*stateIndex*/) {
    if (m_Shadow) m_Shadow->GetObject().SetActive(true);
}

}
