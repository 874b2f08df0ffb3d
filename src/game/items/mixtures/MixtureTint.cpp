// The average colours of a mixture. They weigh the pieces of special ingredients, so they live beside them.
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking::BakingUtils {

namespace {

/// None when the entry is left out: its pieces have not been stirred in at all.
std::optional<float> GetTintWeight(const std::string& key, float quantity,
                                   const SpecialIngredients& specialIngredients) {
    // The weight is the converted amount times the ingredient's intensity, scaled down by how far
    // its pieces are stirred in. An unknown key has no weight.
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const Ingredient* row = manager->FindIngredient(key);
    if (!row) return std::nullopt;
    const auto& totals = manager->GetCurrentRecipeIngredients();
    const auto total = totals.find(key);
    if (total == totals.end()) Log::Error("The recipe has no quantity of {}: it is counted in millilitres", key);
    const eIngredientUnit unit = total == totals.end() ? eIngredientUnit::ML : total->second.GetQuantityUnit();
    float weight = ConvertToMillimiters(key, quantity, unit) * row->GetIntensity();
    if (const auto pieces = specialIngredients.find(key);
        pieces != specialIngredients.end() && !pieces->second.empty()) {
        // The first piece speaks for all pieces of its key. A null first piece counts as unstirred
        // and leaves the entry out.
        const float mixed = pieces->second.front() ? pieces->second.front()->GetMixedRatio() : 0;
        if (mixed <= 0) return std::nullopt;
        weight *= mixed;
    }
    return weight;
}

}

// Keeps a running weighted average, so no total is needed beforehand. With weights 1 and 3, the
// first share is 1/1 and replaces the white; the second is 3/4, which leaves a quarter of the
// first tint. With no weighed entry the result stays white.
Color GetAverageTint(const Quantities& ingredients, const SpecialIngredients& specialIngredients) {
    Color color = Color::White();
    float sum = 0;
    for (const auto& [key, quantity] : ingredients) {
        const std::optional<float> weight = GetTintWeight(key, quantity, specialIngredients);
        if (!weight) continue;
        sum += *weight;
        // A zero weight in first place would otherwise divide 0 by 0.
        const float share = *weight == 0 ? 0 : Math::Clamp01(*weight / sum);
        // The row exists here, since a missing one gave no weight above.
        color = color + (RecipeManager::Instance()->FindIngredient(key)->GetTint() - color) * share;
    }
    return color;
}

// Adjusts the average once per entry that is not held back by an unstirred first piece: three
// entries with one unstirred give two adjustments. A single ingredient keeps its plain average.
Color GetSmoothieAverageTint(const Quantities& ingredients, const SpecialIngredients& specialIngredients) {
    Color color = GetAverageTint(ingredients, specialIngredients);
    if (ingredients.size() < 2) return color;
    for (const auto& [key, quantity] : ingredients) {
        const auto pieces = specialIngredients.find(key);
        const bool isSkipped = pieces != specialIngredients.end() && !pieces->second.empty() &&
                               (!pieces->second.front() || pieces->second.front()->GetMixedRatio() <= 0);
        if (!isSkipped) color = AdjustAverageTint(color);
    }
    return color;
}

}
