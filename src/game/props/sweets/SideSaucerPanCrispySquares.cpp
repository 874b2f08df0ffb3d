/*
 * Runs the small pan of cereal: the bowl computes ratio and tint, and its mixture shows them on
 * the heap's top and on the falling particles. Colour reaches the mixture by two paths. A full
 * update, as after a copy, writes the top's base colour and the particles' tint, while added food
 * colouring writes a separate tint over the top and leaves the particles alone. Both paths also
 * set the fill, which in turn sets how long the particles live.
 */
#include "game/props/sweets/SideSaucerPanCrispySquares.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/Ingredient.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/props/sweets/CopySource.h"
#include "game/props/sweets/SaucerPanCrispySquares.h"

namespace Kelto::Baking {

REGISTER_TYPE(SideSaucerPanCrispySquares, Bowl);
REGISTER_TYPE(SideSaucerPanCrispySquaresMixture, DynamicLiquidMixture);

// The saucepan keeps the tint it starts with until colouring is added, so the bowl's tint on start is left out.
void SideSaucerPanCrispySquares::WhenStarted() { RecipeItem::WhenStarted(); }

void SideSaucerPanCrispySquares::Copy() {
    if (m_CopyFromID.empty()) return;
    if (const Ref<Bowl> bowl =
            FindCopySource<Bowl>(RecipeManager::Instance()->GetBowlsInRecipe(), m_CopyFromID, GetObject(), "bowl"))
        CopyContentFrom(*bowl);
    else
        return;
    // Reached after a successful copy; a missing source leaves content and look untouched.
    UpdateAverageTint();
}

void SideSaucerPanCrispySquares::UpdateAverageTint() {
    if (!m_BowlContentController) return;
    const float cereal = GetRatio(eIngredientCategory::POWDER);
    // The powder ratio is passed in both places because the mixture takes its fill from the liquid
    // ratio and ignores the other.
    m_BowlContentController->UpdateContentAverageTint(cereal, cereal, GetAverageTint());
}

// A name without a row in the ingredient table changes nothing. The quantity goes into the food
// colouring, not among the bowl's ingredients, and is stored before the tint is read for the
// mixture. The direct tinting happens just when the current content is this pan's own kind of
// mixture.
void SideSaucerPanCrispySquares::AddFoodColoring(const std::string& ingredientName, float quantity) {
    const Ingredient* ingredient = RecipeManager::Instance()->FindIngredient(ingredientName);
    if (!ingredient) return;
    AddIngredientToBowl(ingredientName, quantity, GetRecipeUnit(ingredientName), m_FoodColoring, false);
    if (!m_BowlContentController) return;
    m_BowlContentController->OnIngredientAdded(*ingredient, quantity, false);
    if (const Ref<SideSaucerPanCrispySquaresMixture> cereal =
            m_BowlContentController->CurrentBowlContent().As<SideSaucerPanCrispySquaresMixture>()) {
        const float ratio = GetRatio(eIngredientCategory::POWDER);
        cereal->UpdateAddColorTint(ratio, ratio, GetAverageTint());
    }
}

void SideSaucerPanCrispySquaresMixture::Describe(Fields<SideSaucerPanCrispySquaresMixture>& fields) {
    fields.Optional("transferParticleSystem", &SideSaucerPanCrispySquaresMixture::m_TransferParticleSystem);
    fields.Optional("particleLifeTimeFactor", &SideSaucerPanCrispySquaresMixture::m_ParticleLifeTimeFactor);
}

void SideSaucerPanCrispySquaresMixture::WhenCreated() {
    DynamicLiquidMixture::WhenCreated();
    // SetMixtureRatio overwrites the system's lifetime, so the full value is saved here as the one
    // that later lifetimes are worked out from.
    if (m_TransferParticleSystem) m_ParticleLifeTime = m_TransferParticleSystem->GetStartLifetime();
}

void SideSaucerPanCrispySquaresMixture::WhenDestroyed() {
    DynamicLiquidMixture::WhenDestroyed();
    m_TransferParticleSystem = nullptr;
}

void SideSaucerPanCrispySquaresMixture::SetMixtureRatio(float ratio, bool isFromOutside) {
    DynamicLiquidMixture::SetMixtureRatio(ratio, isFromOutside);
    if (!m_TransferParticleSystem) return;
    // The cereal falls a shorter way as the pan empties, but never less than its shortest.
    const float shortest = m_ParticleLifeTimeFactor > 0 ? m_ParticleLifeTime / m_ParticleLifeTimeFactor : 0;
    // With a full lifetime of 3 and a factor of 1.5 the shortest is 2: a ratio of 0.8 gives 2.4,
    // and 0.5 would give 1.5 but is raised to 2. A factor below 1 would put the shortest above the
    // full lifetime; the std::min prevents that, as std::clamp needs its lower bound not to exceed
    // the upper.
    m_TransferParticleSystem->SetStartLifetime(std::clamp(Math::Clamp01(ratio) * m_ParticleLifeTime,
                                                          std::min(shortest, m_ParticleLifeTime), m_ParticleLifeTime));
}

void SideSaucerPanCrispySquaresMixture::SetTopColor(const char* property, Color color) {
    if (!m_LiquidTopAsset) return;
    const Ref<MeshRenderer> renderer = m_LiquidTopAsset->GetObject().GetComponent<MeshRenderer>();
    if (renderer && renderer->GetMaterial()) renderer->GetMaterial()->SetColor(property, color);
}

void SideSaucerPanCrispySquaresMixture::UpdateContentAverageTint(float liquidRatio, float /*powderRatio*/, Color tint) {
    SetMixtureRatio(liquidRatio);
    SetTopColor("_Color", tint);
    UpdateParticleColors(tint);
}

void SideSaucerPanCrispySquaresMixture::UpdateAddColorTint(float liquidRatio, float /*powderRatio*/, Color tint) {
    SetMixtureRatio(liquidRatio);
    // The tint's own alpha is replaced by a fixed one, so the colouring covers the top equally
    // strongly whatever the opacity of the average tint.
    SetTopColor("_TintColor", tint.WithAlpha(TOP_TINT_ALPHA));
}

void SideSaucerPanCrispySquaresMixture::UpdateParticleColors(Color color) {
    if (!m_TransferParticleSystem) return;
    const std::shared_ptr<Material>& material = m_TransferParticleSystem->GetMaterial();
    if (!material || !material->HasProperty("_TintColor")) return;
    const Vector4 difference = Vector4(color.r, color.g, color.b, color.a) - Vector4(1);
    // The alpha is compared too: opaque white is swapped for the cereal's tint, but white with an
    // alpha of 0.9 differs by 0.01 squared and is kept.
    if (glm::dot(difference, difference) < 1e-10f) color = GetCerealTint();
    material->SetColor("_TintColor", color.WithAlpha(PARTICLE_TINT_ALPHA));
}

void SideSaucerPanCrispySquaresMixture::BeginPouring() {
    DynamicMixture::BeginPouring();
    if (!m_PouringAnimation) return;
    // A pouring-in clip of 2 seconds gives a preparation time of 0.5. Without the clip the time
    // stays as it was.
    if (const std::shared_ptr<AnimationClip> clip = m_PouringAnimation->GetClip(m_PouringInAnimation))
        SetTotalPrepAnimationTime(clip->GetLength() * PREPARATION_SHARE_OF_POURING_IN);
}

}
