/*
 * Asks for the bowl's average tint anew each frame and paints the listed sprites' materials with
 * it, so a change in the bowl shows without any notice from it.
 */
#include "game/props/desserts/BatterTint.h"

#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

REGISTER_TYPE(BatterTint, Component);

void BatterTint::Describe(Fields<BatterTint>& fields) {
    fields.Required("bowl", &BatterTint::m_BowlID);
    fields.Optional("sprites", &BatterTint::m_Sprites);
    fields.Optional("lightenAmount", &BatterTint::m_LightenAmount);
    fields.Optional("darkenAmount", &BatterTint::m_DarkenAmount);
}

void BatterTint::Apply() {
    const std::optional<Color> tint = TintOfBowl(m_BowlID);
    if (!tint) return;
    for (const Ref<KeltoSprite>& sprite : m_Sprites) {
        // The colour goes on the mesh renderer's material, so an empty entry, or a sprite with no
        // renderer or material, is passed over.
        const Ref<MeshRenderer> renderer = sprite ? sprite->GetObject().GetComponent<MeshRenderer>() : nullptr;
        if (renderer && renderer->GetMaterial())
            TintMaterial(*renderer->GetMaterial(), *tint, m_LightenAmount, m_DarkenAmount);
    }
}

}
