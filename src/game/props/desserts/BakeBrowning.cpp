/*
 * Sets the alpha of each listed picture to the baked dessert's ratio, on enabling and again every
 * frame, and passes over empty entries.
 */
#include "game/props/desserts/BakeBrowning.h"

#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakeBrowning, Component);

void BakeBrowning::Describe(Fields<BakeBrowning>& fields) {
    fields.Required("dessert", &BakeBrowning::m_Dessert);
    fields.Optional("baked", &BakeBrowning::m_Baked);
}

void BakeBrowning::Apply() {
    if (!m_Dessert) return;
    for (const Ref<KeltoSprite>& sprite : m_Baked)
        if (sprite) sprite->SetAlpha(m_Dessert->GetRatio());
}

}
