/*
 * Runs a bowl whose contents are shown in several cups and whose paper cups each occupy one place.
 * The places are collected once on creation, and the three public anchor searches all go through
 * TakeAnchorForPaperCup, which claims a place as it finds it. A successful search therefore
 * changes both the place and the cup. Tinting is separate: it turns the quantities held into one
 * overall ratio and spreads that over the sub-containers in turn order.
 */
#include "game/items/cupcakes/CupcakesBowl.h"

#include "engine/physics/Collider.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/items/mixtures/Volume.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(CupcakesBowl, Bowl);

void CupcakesBowl::Describe(Fields<CupcakesBowl>& fields) {
    fields.Optional("mixtureVolume", &CupcakesBowl::m_MixtureVolume);
}

void CupcakesBowl::WhenCreated() {
    Bowl::WhenCreated();
    // Inactive places are collected too. The order found here decides which place counts as the
    // first free one.
    for (const Ref<FinalAnchor>& anchor : GetComponentsInChildren<FinalAnchor>(eSearch::INCLUDE_INACTIVE))
        m_FinalAnchors.push_back(anchor);
}

void CupcakesBowl::WhenDestroyed() {
    Bowl::WhenDestroyed();
    m_FinalAnchors.clear();
    m_MixtureVolume.clear();
}

void CupcakesBowl::SetIsTransfering(bool isTransfering) {
    Bowl::SetIsTransfering(isTransfering);
    for (const Ref<Volume>& volume : m_MixtureVolume)
        if (volume) volume->SetIsTransfering(isTransfering);
}

void CupcakesBowl::UpdateAverageTint() {
    if (!m_BowlContentController) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    float total = 0;
    float held = 0;
    for (const eIngredientCategory category :
         {eIngredientCategory::LIQUID, eIngredientCategory::POWDER, eIngredientCategory::SOLID}) {
        total += manager->GetRecipeCategoryMaxQuantity(category);
        held += GetCategoryCurrentQuantity(category);
    }
    // The three categories are summed before dividing, so a large one weighs more. With maxima of
    // 200, 100 and 100 and 150 held, the ratio is 0.375. A recipe with no maximum gives 0 instead
    // of a division by zero, and an overfilled bowl stops at 1.
    const float ratio = total > 0 ? std::clamp(held / total, 0.0f, 1.0f) : 0;
    // The cups fill in their turns, each to its share, so that a pour taken back empties them all again.
    const int count = m_BowlContentController->GetSubContainerCount();
    const Color tint = GetAverageTint();
    // With four cups and a ratio of 0.375, turn 0 gets 1.5, clamped to 1, turn 1 gets (0.375 -
    // 0.25) * 4 = 0.5, and turn 2 gets -0.5, clamped to 0. With no cups the loop never runs, so
    // nothing is divided by the zero count.
    for (int turn = 0; turn < count; ++turn)
        if (const Ref<BowlContent> cup = m_BowlContentController->GetBowlContentAtTurn(turn))
            cup->UpdateContentAverageTint(
                std::clamp((ratio - static_cast<float>(turn) / static_cast<float>(count)) * static_cast<float>(count),
                           0.0f, 1.0f),
                0, tint);
}

Ref<SceneObject> CupcakesBowl::FindAnchorForPaperCup(Ref<PaperCupIngredientObject> paperCup) {
    return paperCup ? FindAnchorForPaperCup(paperCup, Vector2(paperCup->GetDraggedPosition())) : nullptr;
}

Ref<SceneObject> CupcakesBowl::FindAnchorForPaperCup(Ref<PaperCupIngredientObject> paperCup, Vector2 point) {
    return TakeAnchorForPaperCup(paperCup, [&](const Bounds& bounds) {
        // The point takes the depth of the bounds' own centre, so only x and y decide whether it
        // lies inside.
        return bounds.Contains({point.x, point.y, bounds.Center.z});
    });
}

Ref<SceneObject> CupcakesBowl::FindFirstFreeAnchorForPaperCup(Ref<PaperCupIngredientObject> paperCup) {
    return TakeAnchorForPaperCup(paperCup, [](const Bounds&) { return true; });
}

Ref<SceneObject> CupcakesBowl::TakeAnchorForPaperCup(const Ref<PaperCupIngredientObject>& paperCup,
                                                     const std::function<bool(const Bounds&)>& fits) {
    // A cup that already holds a place is refused, so asking twice for the same cup cannot claim a
    // second one.
    if (!paperCup || paperCup->HasAnchor()) return nullptr;
    for (const Ref<FinalAnchor>& anchor : m_FinalAnchors) {
        if (!anchor || anchor->GetAnchorBusy()) continue;
        const Ref<Collider> collider = anchor->GetCollider();
        // The fit is tested before anything is marked, so a place that is passed over stays free.
        if (!collider || !fits(collider->GetBounds())) continue;
        // One place a cup: where two places overlap under it, the other stays free for the next cup.
        anchor->SetAnchorBusy(true);
        // From here HasAnchor() is true for the cup. Place and cup must be marked together, since
        // the search reads both marks.
        paperCup->SetFinalAnchor(anchor);
        return &anchor->GetObject();
    }
    return nullptr;
}

void CupcakesBowl::RemovePaperCups() {
    for (const Ref<PaperCupIngredientObject>& cup :
         GetComponentsInChildren<PaperCupIngredientObject>(eSearch::INCLUDE_INACTIVE))
        if (cup) cup->GetObject().DestroyNow();
    // Places are released whether or not a cup was found for them.
    for (const Ref<FinalAnchor>& anchor : GetComponentsInChildren<FinalAnchor>(eSearch::INCLUDE_INACTIVE))
        if (anchor) anchor->SetAnchorBusy(false);
}

}
