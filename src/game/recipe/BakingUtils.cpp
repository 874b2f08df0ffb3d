/*
 * Turns recipe quantities into millilitres, blended colours and cookbook fractions, and measures
 * scene objects by their renderers and parents. The mixture functions look each key up in the
 * RecipeManager's ingredient table and fall back to defaults for a key without a row. The smoothie
 * tint builds on the average tint, which takes its units from the current recipe, so its result
 * depends on the recipe loaded as well as on the arguments.
 */
#include "game/recipe/BakingUtils.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/recipe/RecipeManager.h"

#include <cmath>

namespace Kelto::Baking::BakingUtils {

namespace {

// Null for a key without a row, which each caller checks.
const Ingredient* FindIngredientRow(const std::string& key) { return RecipeManager::Instance()->FindIngredient(key); }

}

float ConvertToMillimiters(const std::string& ingredientType, float quantity, BakingEnums::eIngredientUnit unit) {
    switch (unit) {
    case eIngredientUnit::CUP: return quantity * 250;
    case eIngredientUnit::TEASPOON: return quantity * 24.93f;
    case eIngredientUnit::UNIT: {
        // Only this unit depends on the ingredient. Without a row a piece counts as 50 ml, so 2
        // pieces give 100.
        const Ingredient* row = FindIngredientRow(ingredientType);
        return quantity * (row ? row->GetUnitToMl() : 50.0f);
    }
    case eIngredientUnit::DROP:
    case eIngredientUnit::ML: return quantity;
    }
    return 0;
}

float GetQuantity(const OrderedMap<std::string, RecipeIngredient>& ingredients,
                  BakingEnums::eIngredientCategory category) {
    float total = 0;
    for (const auto& [key, ingredient] : ingredients) {
        const Ingredient* row = FindIngredientRow(key);
        // An ingredient without a row has no category and is left out of the total.
        if (row && row->GetIngredientCategory() == category)
            total += ConvertToMillimiters(key, ingredient.GetQuantity(), ingredient.GetQuantityUnit());
    }
    return total;
}

float GetQuantity(const Quantities& ingredients, BakingEnums::eIngredientCategory category) {
    float total = 0;
    for (const auto& [key, quantity] : ingredients)
        if (const Ingredient* row = FindIngredientRow(key); row && row->GetIngredientCategory() == category)
            total += quantity;
    return total;
}

namespace {

/// None when the key has no special ingredient; else how far the first one is mixed in.
std::optional<float> FindMixedRatio(const SpecialIngredients& specialIngredients, const std::string& key) {
    const auto found = specialIngredients.find(key);
    if (found == specialIngredients.end() || found->second.empty()) return std::nullopt;
    // An empty std::function throws when called, so without a reader the ingredient counts as
    // fully mixed in.
    return MixedRatioOf ? MixedRatioOf(found->second.front()) : 1.0f;
}

}

// Keeps a running weighted mean: each tint pulls the colour towards itself by its share of the
// weight so far. With weights 100 and then 300, t is 1 and then 0.75, so the first tint ends with
// a quarter of the say. The starting white vanishes at the first ingredient with weight, and
// remains when there is none.
Color GetAverageTint(const Quantities& ingredients, const SpecialIngredients& specialIngredients) {
    Color color = Color::White();
    float sum = 0;
    const OrderedMap<std::string, RecipeIngredient>& totals = RecipeManager::Instance()->GetCurrentRecipeIngredients();
    for (const auto& [key, quantity] : ingredients) {
        const auto total = totals.find(key);
        // The quantities carry no unit of their own. A key that the recipe does not list is taken
        // as millilitres.
        const eIngredientUnit unit = total == totals.end() ? eIngredientUnit::ML : total->second.GetQuantityUnit();
        const Ingredient* row = FindIngredientRow(key);
        float weight = ConvertToMillimiters(key, quantity, unit) * (row ? row->GetIntensity() : 1.0f);
        if (const std::optional<float> mixed = FindMixedRatio(specialIngredients, key)) {
            // Skipped before the sum grows, so an ingredient not yet stirred in neither tints the
            // mixture nor dilutes the others.
            if (*mixed <= 0) continue;
            weight *= *mixed;
        }
        sum += weight;
        // A zero weight at the start would otherwise give 0 / 0, and the NaN would spread to the
        // whole colour.
        const float t = std::clamp(weight == 0 ? 0.0f : weight / sum, 0.0f, 1.0f);
        const Color tint = row ? row->GetTint() : Color::White();
        color = Color(color.r + (tint.r - color.r) * t, color.g + (tint.g - color.g) * t,
                      color.b + (tint.b - color.b) * t, color.a + (tint.a - color.a) * t);
    }
    return color;
}

Color GetSmoothieAverageTint(const Quantities& ingredients, const SpecialIngredients& specialIngredients) {
    Color color = GetAverageTint(ingredients, specialIngredients);
    for (const auto& [key, quantity] : ingredients) {
        const std::optional<float> mixed = FindMixedRatio(specialIngredients, key);
        if (mixed && *mixed <= 0) continue;
        // The push is repeated once for each ingredient that counts, not done once for the
        // mixture. The size includes ingredients still unmixed, so one mixed and one unmixed give
        // a single push.
        if (ingredients.size() >= 2) color = AdjustAverageTint(color);
    }
    return color;
}

// On a tie the earlier channel wins, since the comparisons are strict: an even grey gives 1. The
// others may be at most 0.1 above the lowest, so (0.5, 0.45, 0.52) gives 2, while (0.5, 0.3, 0.5)
// gives 0.
int GetLowestColourChannel(Color color) {
    int lowest = 1;
    float value = color.r;
    if (color.g < value) lowest = 2, value = color.g;
    if (color.b < value) lowest = 3, value = color.b;
    const float channels[] = {color.r, color.g, color.b};
    for (int channel = 1; channel <= 3; ++channel)
        if (channel != lowest && channels[channel - 1] - value > 0.1f) return 0;
    return lowest;
}

Color AdjustAverageTint(Color color) {
    // Light colours stay as they are.
    if (color.r > 0.7f && color.g > 0.7f && color.b > 0.7f) return color;
    Vector3 factors(1);
    // An even grey of 0.5 has red as its lowest and becomes (0.4, 0.6, 0.6). The channels are then
    // 0.2 apart, so a further pass finds channel 0 and changes nothing. Alpha is never touched.
    switch (GetLowestColourChannel(color)) {
    case 1: factors = {0.8f, 1.2f, 1.2f}; break;
    case 2: factors = {0.8f, 0.8f, 1.2f}; break;
    case 3: factors = {1.2f, 1.2f, 0.8f}; break;
    default: break;
    }
    return Color(std::clamp(color.r * factors.x, 0.0f, 1.0f), std::clamp(color.g * factors.y, 0.0f, 1.0f),
                 std::clamp(color.b * factors.z, 0.0f, 1.0f), color.a);
}

// The limits lie about midway between neighbouring fractions, as 29 does between 25 and 33. The
// first is lower: from 5 on, a small amount becomes a quarter rather than nothing.
int RoundToNearestRecipeFraction(float i) {
    if (i < 5) return 0;
    if (i < 29) return 25;
    if (i < 42) return 33;
    if (i < 58) return 50;
    if (i < 71) return 66;
    if (i < 88) return 75;
    return 100;
}

// Splits off the whole part and rounds the rest: 2.33 gives "2 1/3". A rest of 88 hundredths or
// more carries over, so 1.9 gives "2". Below 0.05 the text is empty, not "0".
std::string ConvertFloatToFraction(float x) {
    const int whole = static_cast<int>(std::floor(x));
    const float hundredths = (x - static_cast<float>(whole)) * 100;
    std::string fraction;
    if (hundredths >= 5) {
        switch (RoundToNearestRecipeFraction(hundredths)) {
        case 25: fraction = "1/4"; break;
        case 33: fraction = "1/3"; break;
        case 50: fraction = "1/2"; break;
        case 66: fraction = "2/3"; break;
        case 75: fraction = "3/4"; break;
        default: fraction = "1"; break;
        }
    }
    if (fraction == "1") return std::to_string(whole + 1);
    if (whole < 1) return fraction;
    if (fraction.empty()) return std::to_string(whole);
    return std::to_string(whole) + " " + fraction;
}

float GetHeightExtent(Ref<SceneObject> parent) {
    if (!parent) return 0;
    // Inverted infinities let the first renderer set both edges, and stay inverted when there is
    // none, which the check at the end relies on.
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    for (const Ref<Renderer>& renderer : parent->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        const Bounds bounds = renderer->GetBounds();
        top = std::max(top, bounds.GetMax().y);
        bottom = std::min(bottom, bounds.GetMin().y);
    }
    // Callers add the extent to positions: nothing to measure is no height at all.
    return top < bottom ? 0 : (top - bottom) / 2;
}

std::optional<Bounds> GetRenderedBounds(const SceneObject& parent, const std::function<bool(const Renderer&)>& counts) {
    std::optional<Bounds> extent;
    for (const Ref<Renderer>& renderer : parent.GetComponentsInChildren<Renderer>()) {
        if (counts && !counts(*renderer)) continue;
        // Starts from the first box that counts; growing a default box instead could draw in a
        // place where nothing is rendered.
        if (!extent)
            extent = renderer->GetBounds();
        else
            extent->Encapsulate(renderer->GetBounds());
    }
    return extent;
}

std::optional<Vector3> FindWorldPoint(Vector2 screenPoint) {
    // Asks IsInstanceNull first, so that Instance is not called when there is no manager.
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(Vector3(screenPoint, 0));
}

bool IsDrawnAt(const SceneObject& object, Vector3 point) {
    const std::optional<Bounds> drawn = GetRenderedBounds(object);
    // The point takes the depth of the box's centre, so only x and y decide.
    return drawn && drawn->Contains({point.x, point.y, drawn->Center.z});
}

Vector3 GetWorldScale(Ref<SceneObject> objectTransform) {
    Vector3 scale(1);
    for (Ref<SceneObject> object = objectTransform; object; object = object->GetParent())
        scale *= object->GetLocalScale();
    return scale;
}

// Searches depth first, starting with the object itself, so of several objects with the name the
// first in child order is returned, even if another lies nearer the root.
Ref<SceneObject> FindTransformInHierarchy(Ref<SceneObject> from, std::string_view name) {
    if (!from) return nullptr;
    if (from->GetName() == name) return from;
    for (const Ref<SceneObject>& child : from->GetChildren())
        if (const Ref<SceneObject> found = FindTransformInHierarchy(child, name)) return found;
    return nullptr;
}

}
