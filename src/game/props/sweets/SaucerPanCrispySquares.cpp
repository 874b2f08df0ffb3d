/*
 * Drives the look of a saucepan whose melted base turns into a cereal mix. The bowl works out a
 * tint from what is not powder, while the mixture receives a tint together with the liquid and
 * powder ratios and spreads them over its volumes and layers. The powder volume's ratio is the
 * switch between the two looks: at zero, swirl and rotation go the liquid's way through the base
 * class, and above zero the cereal's own swirl and colours take over. The heap's volume scales
 * itself separately and holds its size during a mixing step.
 */
#include "game/props/sweets/SaucerPanCrispySquares.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/Ingredient.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/MixtureLayer.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/processing/MixingStepView.h"

#include <cctype>

namespace Kelto::Baking {

REGISTER_TYPE(SaucerPanCrispySquares, Bowl);
REGISTER_TYPE(SaucerPanMixtureCrispySquare, SaucerPanMixture);
REGISTER_TYPE(CrispySquaresSaucerPanPowderVolume, Volume);

// The key is tried as written first; then the table is walked with both names compared in upper
// case, so a row named "Cereal" is found too. Null also comes back while there is no recipe
// manager, so callers need no check of their own before asking.
const Ingredient* FindCerealIngredient() {
    if (RecipeManager::IsInstanceNull()) return nullptr;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const std::string key = SaucerPanMixtureCrispySquare::CEREAL_INGREDIENT_NAME;
    if (const Ingredient* exact = manager->FindIngredient(key)) return exact;
    for (const auto& [name, row] : manager->GetIngredients())
        if (std::ranges::equal(name, key, [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
            return &row;
    return nullptr;
}

Color GetCerealTint() {
    const Ingredient* cereal = FindCerealIngredient();
    return cereal ? cereal->GetTint() : Color::White();
}

Color SaucerPanCrispySquares::GetAverageTint() const {
    // Powders are left out before the weighted mean, which then counts only the melted base.
    IngredientQuantities liquid;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    for (const auto& [key, quantity] : m_CurrentIngredientsInBowl) {
        const Ingredient* row = manager->FindIngredient(key);
        // An ingredient without a row has no known category and stays in the mean. With 100 of
        // melted base and 300 of a powder in the bowl, the mean is taken over the 100 alone.
        if (!row || row->GetIngredientCategory() != eIngredientCategory::POWDER) liquid[key] = quantity;
    }
    const BakingUtils::SpecialIngredients none;
    const BakingUtils::SpecialIngredients& pieces =
        m_BowlContentController ? m_BowlContentController->GetSpecialIngredients() : none;
    // Food colouring goes over the finished mean, so its quantity is not weighed against that of
    // the base.
    return BlendFoodColoring(BakingUtils::GetAverageTint(liquid, pieces));
}

void SaucerPanMixtureCrispySquare::Describe(Fields<SaucerPanMixtureCrispySquare>& fields) {
    fields.Optional("mixVolume", &SaucerPanMixtureCrispySquare::m_MixVolume);
    fields.Optional("mixVortex", &SaucerPanMixtureCrispySquare::m_MixVortex);
    fields.Optional("mixLayer", &SaucerPanMixtureCrispySquare::m_MixLayer);
}

bool SaucerPanMixtureCrispySquare::IsCerealAdded() const { return m_PowderVolume && m_PowderVolume->GetRatio() > 0; }

void SaucerPanMixtureCrispySquare::WhenDestroyed() {
    SaucerPanMixture::WhenDestroyed();
    m_MixVolume = nullptr;
    m_MixVortex = nullptr;
    m_MixLayer = nullptr;
}

// The mix's swirl stays hidden from here until RotateBy turns its renderer on again. The
// remembered heap colour is kept, since it is the base that later colourings start from.
void SaucerPanMixtureCrispySquare::Reset() {
    SaucerPanMixture::Reset();
    if (m_MixVortex && m_MixVortex->GetRenderer()) m_MixVortex->GetRenderer()->SetEnabled(false);
    if (m_MixVolume) m_MixVolume->SetRatio(0);
}

void SaucerPanMixtureCrispySquare::UpdateContentAverageTint(float liquidRatio, float powderRatio, Color tint) {
    // The melted base fades in as it first rises, measured before this change.
    if (!IsCerealAdded() && m_LiquidVolume)
        tint = tint.WithAlpha(tint.a * Math::Clamp01(m_LiquidVolume->GetRatio() / FADE_IN_RATIO));
    SetMixColor(tint);
    SetLiquidVolumeRatio(liquidRatio);
    if (m_PowderVolume) m_PowderVolume->SetRatio(powderRatio);
    // Asked again because the powder ratio has just been set: on the call that brings in the first
    // cereal, the tint was still faded as a liquid's, yet the cereal layers below get their
    // colours too.
    if (!IsCerealAdded()) return;
    TintCerealHeap();
    const Color cereal = GetCerealTint();
    if (m_MixLayer && m_MixLayer->GetSharedMaterial()) m_MixLayer->GetSharedMaterial()->SetColor("_Color", cereal);
    // SetVortexOpacity replaces just the alpha of this colour, so the darkened cereal tint has to
    // be written here.
    if (m_MixVortex && m_MixVortex->GetSharedMaterial())
        m_MixVortex->GetSharedMaterial()->SetColor("_Color", ColorExtensions::Darken(cereal, MIX_VORTEX_DARKEN));
}

void SaucerPanMixtureCrispySquare::TintCerealHeap() {
    const Ref<SceneObject> heap = m_PowderVolume ? m_PowderVolume->GetPicture() : nullptr;
    const Ref<Sprites::KeltoSprite> sprite = heap ? heap->GetComponent<Sprites::KeltoSprite>() : nullptr;
    const Ref<Bowl> bowl = GetComponentInParent<Bowl>();
    if (!sprite || !bowl) return;
    // The first colour seen is kept, and each blend starts from it. Blending over the sprite's
    // current colour instead would add the same colouring again on each update.
    if (!m_CerealHeapColor) m_CerealHeapColor = sprite->GetColor();
    sprite->SetColor(bowl->BlendFoodColoring(*m_CerealHeapColor));
}

void SaucerPanMixtureCrispySquare::SetVortexOpacity(float opacity) {
    m_VortexOpacity = Math::Clamp01(opacity);
    // Once cereal is in, the liquid's swirl is hidden under it and the mix's own swirl shows instead.
    if (m_LiquidVortex)
        m_LiquidVortex->SetTint(
            m_LiquidVortex->GetTint().WithAlpha(IsCerealAdded() ? 0 : m_VortexOpacity * m_MixColor.a));
    if (m_MixVortex && m_MixVortex->GetSharedMaterial()) {
        Material& material = *m_MixVortex->GetSharedMaterial();
        material.SetColor("_Color", material.GetColor("_Color").WithAlpha(m_VortexOpacity * m_MixColor.a));
    }
}

void SaucerPanMixtureCrispySquare::EnableLiquidVortex() {
    if (!IsCerealAdded()) SaucerPanMixture::EnableLiquidVortex();
}

// Without cereal the base class turns the liquid's swirl. With it, the mix's swirl is made visible
// on the first stir and turned by the angle times the layer's rotation scale, added to the angle
// it already has.
void SaucerPanMixtureCrispySquare::RotateBy(float angle) {
    if (!IsCerealAdded()) {
        SaucerPanMixture::RotateBy(angle);
        return;
    }
    if (!m_MixVortex) return;
    if (const Ref<Renderer> renderer = m_MixVortex->GetRenderer()) renderer->SetEnabled(true);
    SceneObject& swirl = m_MixVortex->GetObject();
    // The swirl mirrors with the stirring direction.
    swirl.SetLocalScale({angle >= 0 ? 1.0f : -1.0f, 1, 1});
    swirl.SetLocalAngle(swirl.GetLocalAngle() + m_MixVortex->GetRotationScale() * angle);
}

// During a mixing step the scale is left alone even though the ratio may change, so IsCerealAdded
// can still follow the ratio while the heap looks the same. Otherwise the heap grows from the
// start mark's scale to the full one.
void CrispySquaresSaucerPanPowderVolume::UpdateRatio() {
    if (!m_Volume) return;
    if (!RecipeManager::IsInstanceNull())
        if (const auto step = RecipeManager::Instance()->GetCurrentRecipeStep();
            step && dynamic_cast<const MixingRecipeStep*>(step.get()))
            return;
    const Ref<SceneObject> start = GetStartMark();
    if (!start || !m_Full) return;
    m_Volume->SetLocalScale(Math::Lerp(start->GetLocalScale(), m_Full->GetLocalScale(), Math::Clamp01(m_Ratio)));
}

// Sets the scale straight from the argument, with no check of the recipe step and no change to the
// stored ratio. It starts from the empty mark rather than the start mark: 0.25 gives a quarter of
// the way from empty to full.
void CrispySquaresSaucerPanPowderVolume::ScaleDown(float ratio) {
    if (!m_Volume || !m_Empty || !m_Full) return;
    m_Volume->SetLocalScale(Math::Lerp(m_Empty->GetLocalScale(), m_Full->GetLocalScale(), Math::Clamp01(ratio)));
}

}
