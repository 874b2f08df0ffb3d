#include "game/steps/appliances/BakedCupcakes.h"

#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/recipe/RecipeManager.h"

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
            CopyPaperCups(*tray);
            return;
        }
}

void BakedCupcakes::CopyPaperCups(const CupcakesBowl& tray) {
    const std::vector<Ref<FinalAnchor>>& places = tray.GetFinalAnchors();
    for (const Ref<PaperCupIngredientObject>& cup :
         tray.GetObject().GetComponentsInChildren<PaperCupIngredientObject>(eSearch::INCLUDE_INACTIVE)) {
        const auto place = std::ranges::find(places, cup->GetFinalAnchor());
        const size_t index = static_cast<size_t>(place - places.begin());
        const Ref<KeltoSprite> design = cup->GetObject().GetComponentInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE);
        if (place == places.end() || index >= m_PaperCups.size() || !m_PaperCups[index] || !design) continue;
        m_PaperCups[index]->SwitchCollectionAndSprite(design->GetAtlasData(), design->GetCurrentSprite());
    }
}

std::vector<Ref<Renderer>> BakedCupcakes::GetHolders() const {
    std::vector<Ref<Renderer>> holders;
    for (const Ref<KeltoSprite>& cup : m_PaperCups)
        if (cup)
            if (const Ref<Renderer> renderer = cup->GetObject().GetComponent<Renderer>()) holders.push_back(renderer);
    return holders;
}

void BakedCupcakes::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_PaperCups.clear();
}

}
