/*
 * Carries the look of the child's paper cups over to the baked tin and tells which cupcake a treat
 * lies on. Copy finds the recipe's cupcake tray and hands it to CopyPaperCups, which matches cups
 * by their place. The index into the list of paper cups is the identity of a cupcake throughout:
 * FindCupcakeOf returns it, and GetHeldParts uses it to gather each cup with its treats. Empty
 * slots in that list are allowed and keep their number.
 */
#include "game/steps/appliances/BakedCupcakes.h"

#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/props/desserts/FrontRowCover.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"

#include <algorithm>
#include <tuple>

namespace Kelto::Baking {

REGISTER_TYPE(BakedCupcakes, Dessert);

void BakedCupcakes::Describe(Fields<BakedCupcakes>& fields) {
    fields.Optional("paperCups", &BakedCupcakes::m_PaperCups);
}

void BakedCupcakes::Copy() {
    Dessert::Copy();
    if (RecipeManager::IsInstanceNull()) return;
    // The item copied from may be the mixing bowl, which holds no cups: the recipe's tray has them.
    for (const auto& [id, bowl] : RecipeManager::Instance()->GetBowlsInRecipe())
        if (const Ref<CupcakesBowl> tray = bowl.As<CupcakesBowl>()) {
            // The first tray found is the one copied, and any further bowls are not looked at.
            CopyPaperCups(*tray);
            return;
        }
}

void BakedCupcakes::CopyPaperCups(const CupcakesBowl& tray) {
    const std::vector<Ref<FinalAnchor>>& places = tray.GetFinalAnchors();
    for (const Ref<PaperCupIngredientObject>& cup :
         tray.GetObject().GetComponentsInChildren<PaperCupIngredientObject>(eSearch::INCLUDE_INACTIVE)) {
        // The cup's final anchor, not its position among the children, gives its number, so the
        // order in which the child placed the cups does not matter.
        const auto place = std::ranges::find(places, cup->GetFinalAnchor());
        const size_t index = static_cast<size_t>(place - places.begin());
        const Ref<KeltoSprite> design = cup->GetObject().GetComponentInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE);
        // A cup that lies in none of the tray's places, or whose place has no counterpart here, is
        // passed over and the baked cup keeps its own design.
        if (place == places.end() || index >= m_PaperCups.size() || !m_PaperCups[index] || !design) continue;
        m_PaperCups[index]->SwitchCollectionAndSprite(design->GetAtlasData(), design->GetCurrentSprite());
    }
}

// Empty slots are skipped here, so the positions in this list need not match the cupcakes'
// numbers, unlike those of GetHeldParts.
std::vector<Ref<Renderer>> BakedCupcakes::GetHolders() const {
    std::vector<Ref<Renderer>> holders;
    for (const Ref<KeltoSprite>& cup : m_PaperCups)
        if (cup)
            if (const Ref<Renderer> renderer = cup->GetObject().GetComponent<Renderer>()) holders.push_back(renderer);
    return holders;
}

std::optional<size_t> BakedCupcakes::FindCupcakeOf(const SceneObject& treat) const {
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(treat);
    if (!drawn) return std::nullopt;
    // The rows by the cups' heights: the back row stands higher up the tin.
    std::vector<float> heights;
    for (const Ref<KeltoSprite>& cup : m_PaperCups)
        if (cup) heights.push_back(cup->GetObject().GetPosition().y);
    if (heights.empty()) return std::nullopt;
    const float back = *std::ranges::max_element(heights), front = *std::ranges::min_element(heights);
    const Ref<FrontRowCover> cover = GetComponent<FrontRowCover>();
    // The cover, where there is one, decides by what the treat is drawn behind. Without it the
    // height decides: with rows at 2 and 1, a treat centred at 1.6 is above 1.5 and belongs to the
    // back.
    const bool isBehind = cover ? cover->IsBehind(treat) : drawn->Center.y > (back + front) / 2;
    std::optional<size_t> nearest;
    float nearestDistance = 0;
    for (size_t index = 0; index < m_PaperCups.size(); ++index) {
        if (!m_PaperCups[index]) continue;
        const Vector3 cup = m_PaperCups[index]->GetObject().GetPosition();
        const bool isBackCup = std::abs(cup.y - back) < std::abs(cup.y - front);
        // With a single row both heights are equal, and then no cup is ruled out by its row.
        if (back != front && isBackCup != isBehind) continue;
        // Only the sideways distance counts within a row, since a treat may sit well above its
        // cup. Of two cups equally far away the one with the lower index stays.
        const float distance = std::abs(cup.x - drawn->Center.x);
        if (!nearest || distance < nearestDistance) std::tie(nearest, nearestDistance) = std::pair(index, distance);
    }
    return nearest;
}

std::vector<std::vector<Ref<Renderer>>> BakedCupcakes::GetHeldParts() const {
    // One entry for each slot, even an empty one, so that the index from FindCupcakeOf can be used
    // directly.
    std::vector<std::vector<Ref<Renderer>>> parts(m_PaperCups.size());
    for (size_t index = 0; index < m_PaperCups.size(); ++index)
        if (m_PaperCups[index])
            if (const Ref<Renderer> renderer = m_PaperCups[index]->GetObject().GetComponent<Renderer>())
                parts[index].push_back(renderer);
    // A treat that draws nothing has no cupcake and is left out. The others add all their
    // renderers behind the cup's own.
    for (const Ref<UI::Scrollers::DroppedItem>& treat : GetComponentsInChildren<UI::Scrollers::DroppedItem>())
        if (const std::optional<size_t> cupcake = FindCupcakeOf(treat->GetObject()))
            for (const Ref<Renderer>& renderer : treat->GetObject().GetComponentsInChildren<Renderer>())
                parts[*cupcake].push_back(renderer);
    return parts;
}

void BakedCupcakes::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_PaperCups.clear();
}

}
