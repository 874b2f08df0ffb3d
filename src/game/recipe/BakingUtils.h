#pragma once

#include "framework/foundation/Kelto.h"
#include "game/recipe/model/RecipeIngredient.h"

#include <functional>

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {
class SpecialIngredient;
}

/// Measures and colours of mixtures, and a few measures of scene objects.
namespace Kelto::Baking::BakingUtils {

/// Both by ingredient key. Quantities are in the units of the recipe's totals.
using Quantities = OrderedMap<std::string, float>;
using SpecialIngredients = OrderedMap<std::string, std::vector<Ref<SpecialIngredient>>>;

/// How far a special ingredient has been mixed in, from 0 to 1. The special ingredients put their reader here.
inline std::function<float(const Ref<SpecialIngredient>& ingredient)> MixedRatioOf;

float ConvertToMillimiters(const std::string& ingredientType, float quantity, BakingEnums::eIngredientUnit unit);
/// In millilitres.
float GetQuantity(const OrderedMap<std::string, RecipeIngredient>& ingredients,
                  BakingEnums::eIngredientCategory category);
/// Summed as they are.
float GetQuantity(const Quantities& ingredients, BakingEnums::eIngredientCategory category);

/// Weighted by volume and intensity; a special ingredient counts as far as it is mixed in. White for nothing.
Color GetAverageTint(const Quantities& ingredients, const SpecialIngredients& specialIngredients = {});
Color GetSmoothieAverageTint(const Quantities& ingredients, const SpecialIngredients& specialIngredients = {});
/// Pushes a muddy colour away from grey.
Color AdjustAverageTint(Color color);
/// Of a nearly grey colour: 1 red, 2 green, 3 blue. Of any other, 0.
int GetLowestColourChannel(Color color);

/// As a cookbook writes it: "2 1/3".
std::string ConvertFloatToFraction(float x);
/// From hundredths to hundredths.
int RoundToNearestRecipeFraction(float i);

/// Half the height of all its renderers; 0 without any.
float GetHeightExtent(Ref<SceneObject> parent);
/// The world box around the renderers of the object and its active children, those that `counts` accepts when given;
/// none without any.
std::optional<Bounds> GetRenderedBounds(const SceneObject& parent,
                                        const std::function<bool(const Renderer&)>& counts = nullptr);
/// Where a finger at that point of the screen is in the world, as the main camera sees it; none without a camera.
std::optional<Vector3> FindWorldPoint(Vector2 screenPoint);
/// Whether the world box around the object's renderers holds that point, whatever its depth.
bool IsDrawnAt(const SceneObject& object, Vector3 point);
/// The product of the local scales up to the root, whatever the rotations.
Vector3 GetWorldScale(Ref<SceneObject> objectTransform);
Ref<SceneObject> FindTransformInHierarchy(Ref<SceneObject> from, std::string_view name);

}
