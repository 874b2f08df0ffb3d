/*
 * Passes one colour along the steps of crispy squares: the pan takes a bowl's average tint, the
 * squares take a dessert's main colour, and both paint it through the same helper. An empty id or
 * a failed lookup leaves the colours alone. A copy reads its source's colour at that moment, so
 * the source must be coloured first.
 */
#include "game/props/sweets/CrispySquares.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/props/sweets/CopySource.h"

namespace Kelto::Baking {

REGISTER_TYPE(CrispySquaresPan, Dessert);
REGISTER_TYPE(CrispySquares, Dessert);
REGISTER_TYPE(CrispySquaresMixtureLayer, MixtureLayer);

namespace {

/// Cereal and particles draw their tint at half strength, so that their own grain shows through.
constexpr float TINT_COLOR_ALPHA = 0.5f;

// The default colour wins only when it is asked for and the recipe has no food colouring; a null
// recipe manager counts as no colouring. The list is replaced by the one colour, so painting again
// does not pile up entries.
void PaintCrispyDessert(std::vector<Color>& colors, Color color, bool useDefaultColor, Color defaultColor,
                        const std::vector<Ref<Sprites::KeltoSprite>>& sprites, float lighten, float darken) {
    const bool hasColoring = !RecipeManager::IsInstanceNull() && RecipeManager::Instance()->ContainsFoodColoring();
    if (useDefaultColor && !hasColoring) color = defaultColor;
    colors = {color};
    for (const Ref<Sprites::KeltoSprite>& sprite : sprites) {
        if (!sprite) continue;
        const Ref<MeshRenderer> renderer = sprite->GetObject().GetComponent<MeshRenderer>();
        if (renderer && renderer->GetMaterial())
            CrispyTintMaterial(*renderer->GetMaterial(), color, lighten, darken, 1);
    }
}

}

// The first property found decides, and the order matters: a material with both _BaseColor and
// _Color must get white in _Color, not the tint. The last case ignores whiteAlpha and uses the
// colour's own alpha.
void CrispyTintMaterial(Material& material, Color color, float lightenAmount, float darkenAmount, float whiteAlpha) {
    if (material.HasProperty("_BaseColor")) {
        material.SetColor("_Color", Color(1, 1, 1, whiteAlpha));
        ShadeMaterial(material, color, lightenAmount, darkenAmount);
    } else if (material.HasProperty("_TintColor")) {
        material.SetColor("_Color", Color(1, 1, 1, whiteAlpha));
        // The colour's own alpha is replaced: an opaque red goes in as red at 0.5.
        material.SetColor("_TintColor", color.WithAlpha(TINT_COLOR_ALPHA));
    } else if (material.HasProperty("_Color")) {
        material.SetColor("_Color", color);
    }
}

void CrispySquaresPan::Copy() {
    if (m_CopyFromID.empty()) return;
    if (const Ref<Bowl> bowl =
            FindCopySource<Bowl>(RecipeManager::Instance()->GetBowlsInRecipe(), m_CopyFromID, GetObject(), "bowl"))
        UpdateDessertColor(bowl->GetAverageTint());
}

void CrispySquaresPan::UpdateDessertColor(Color color) {
    PaintCrispyDessert(m_DessertColors, color, m_UseDefaultColor, m_DefaultColor, m_AssetsAffectedByAverageColor,
                       m_LightenAmount, m_DarkenAmount);
}

void CrispySquares::Copy() {
    if (m_CopyFromID.empty()) return;
    if (const Ref<Dessert> dessert = FindCopySource<Dessert>(RecipeManager::Instance()->GetDessertsInRecipe(),
                                                             m_CopyFromID, GetObject(), "dessert"))
        UpdateDessertColor(dessert->GetDessertMainColor());
}

void CrispySquares::UpdateDessertColor(Color color) {
    PaintCrispyDessert(m_DessertColors, color, m_UseDefaultColor, m_DefaultColor, m_AssetsAffectedByAverageColor,
                       m_LightenAmount, m_DarkenAmount);
}

// The tint's alpha becomes that of the white: a tint of alpha 0.3 sets white at 0.3, where the
// desserts pass 1.
void CrispySquaresMixtureLayer::SetTint(Color color) {
    if (m_SharedMaterial) CrispyTintMaterial(*m_SharedMaterial, color, TINT_LIGHTNESS, TINT_LIGHTNESS, color.a);
}

}
