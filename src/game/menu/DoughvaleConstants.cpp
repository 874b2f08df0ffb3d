/*
 * Answers which category and icon atlas a reward type belongs to, which subtypes a recipe accepts,
 * and how a reward is shown on a sprite. Two tables built on first use carry the lookups: one maps
 * a type to its category and atlas, the other limits subtypes by category and recipe.
 * SetupRewardSprite finds the atlas through the first table unless it is given a path, with
 * special cases for icing, jelly and desserts. The remaining methods choose a voice-over path and
 * copy the counter colours into RecipeData.
 */
#include "game/menu/DoughvaleConstants.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"

namespace Doughvale {

using Kelto::Sprites::KeltoSprite;
using Kelto::Sprites::KeltoSpriteAtlasData;

const std::map<std::string, DoughvaleConstants::TypeAtlas>& DoughvaleConstants::GetTypeAtlases() {
    // Built once, on the first call, and constant from then on, so callers may hold on to the
    // reference and to iterators into it.
    static const std::map<std::string, TypeAtlas> atlases = [] {
        std::map<std::string, TypeAtlas> table;
        // Each type has one row: a type added a second time would silently replace its first
        // category and atlas.
        const auto add = [&](std::initializer_list<const char*> types, const char* category, const char* atlas) {
            for (const char* type : types)
                table[type] = {category, atlas};
        };
        add({"ICING"}, "ICING", "");
        add({"FLOWERS", "BOW", "CONE", "STANDEE"}, "DECORATION", "Decoratives/Decorations/DecorationsData");
        add({"FIGURINES"}, "DECORATION", "Decoratives/Figurines/FigurinesData");
        add({"NUMBER_CANDLES", "CANDLES", "SPARKLERS"}, "DECORATION", "Decoratives/Candles/CandlesData");
        add({"CANDY", "FRUIT_DECORATION", "WHITE_ICING", "FENNOLET_JELLY", "MACARONS"}, "DECORATION",
            "Decoratives/Eatables/EatablesData");
        add({"SPRINKLES", "CHOCOLATE_CHIPS", "BALLS"}, "SPRINKLES", "Sprinkles/SprinklesData");
        add({"FRUIT_LAYER", "FRUIT_FILLING", "SMOOTHIE_FILLING"}, "FRUIT", "FruitIcons/FruitIconsData");
        add({"FLAVOR_EXTRACT", "FLAVOR_SPICE"}, "FLAVOR", "FlavorsIcons/FlavorsIconsData");
        add({"JUICE"}, "FLAVOR", "JuiceIcons/JuiceIconsData");
        add({"ICE_CREAM"}, "FLAVOR", "IceCreamIcons/IceCreamIconsData");
        add({"FOOD_COLOURING"}, "FLAVOR", "AddFoodColoringIcons/AddFoodColoringIconsData");
        add({"SMOOTHIE_CHIPS", "SMOOTHIE_JAR", "SMOOTHIE_SEEDS"}, "FLAVOR", "SmoothieIcons/SmoothieIconsData");
        add({"PRINCESS_STAND"}, "ANCHORED", "DollsLayerIcons/DollsLayerIconsData");
        add({"FRUITPOP_STICK"}, "ANCHORED", "FruitPop_StickIcons/FruitPop_StickIconsData");
        add({"STRAW"}, "ANCHORED", "StrawsIcons/StrawsIconsData");
        add({"CAKE_POP_STICK"}, "ANCHORED", "CakePop_Sticks/CakePop_SticksData");
        add({"CHOCOLATE_BAR"}, "EXTRA", "ChocolateBars_Icons/ChocolateBars_IconsData");
        add({"SLUSH_GLASS"}, "EXTRA", "TraySlushGlasses/TraySlushGlassesData");
        return table;
    }();
    return atlases;
}

const std::map<std::pair<std::string, std::string>, std::vector<std::string>>&
DoughvaleConstants::GetRequirementSubtypes() {
    static const std::map<std::pair<std::string, std::string>, std::vector<std::string>> subtypes = [] {
        std::map<std::pair<std::string, std::string>, std::vector<std::string>> table;
        // The pair of category and recipe is the key, and each recipe listed gets its own copy of
        // the allowed subtypes. Adding the same pair again replaces its list rather than extending
        // it, so all subtypes of a pair belong in one call.
        const auto add = [&](const char* category, std::initializer_list<const char*> recipes,
                             std::vector<std::string> allowed) {
            for (const char* recipe : recipes)
                table[{category, recipe}] = allowed;
        };
        add("FRUIT", {"PometteTarvelle2"}, {"FRUIT_LAYER"});
        add("FRUIT", {"FruitPops"}, {"FRUIT_LAYER", "FRUIT_FILLING"});
        add("FRUIT", {"BerrySmoothie"}, {"FRUIT_LAYER", "FRUIT_FILLING", "SMOOTHIE_FILLING"});
        add("ANCHORED", {"PrincessCake2"}, {"PRINCESS_STAND"});
        add("ANCHORED", {"FruitPops", "CandyApple"}, {"FRUITPOP_STICK"});
        add("ANCHORED", {"BerrySmoothie", "RainbowSlush"}, {"STRAW"});
        add("ANCHORED", {"CakePops"}, {"CAKE_POP_STICK"});
        add("FLAVOR", {"BerryDoughnuts"}, {"FLAVOR_EXTRACT", "FLAVOR_SPICE"});
        add("FLAVOR", {"FruitPops"}, {"JUICE"});
        add("FLAVOR", {"BrowniesSundae2"}, {"ICE_CREAM"});
        add("FLAVOR", {"PometteTarvelle2", "CrispySquares", "Cupcakes2", "CandyApple"}, {"FOOD_COLOURING"});
        add("FLAVOR", {"BerrySmoothie"}, {"SMOOTHIE_CHIPS", "SMOOTHIE_JAR", "SMOOTHIE_SEEDS"});
        add("EXTRA", {"FruitPops", "CakePops"}, {"CHOCOLATE_BAR"});
        add("EXTRA", {"BerrySmoothie", "RainbowSlush"}, {"SLUSH_GLASS"});
        return table;
    }();
    return subtypes;
}

std::string DoughvaleConstants::GetCategory(const std::string& rewardType) {
    const auto found = GetTypeAtlases().find(rewardType);
    // A type that is not in the table counts as its own category; BALLS gives SPRINKLES.
    return found == GetTypeAtlases().end() ? rewardType : found->second.Category;
}

std::string DoughvaleConstants::GetRewardPath(const std::string& rewardType) {
    const auto found = GetTypeAtlases().find(rewardType);
    // An unknown type and one without an atlas both give an empty path, not the bare icon folder,
    // so that callers can test for it.
    if (found == GetTypeAtlases().end() || found->second.Atlas.empty()) return {};
    return DEFAULT_ICON_PATH + found->second.Atlas;
}

bool DoughvaleConstants::IsValidTypeInRecipe(const std::string& rewardType, const std::string& rewardSubType,
                                             const std::string& dessert) {
    // The table only restricts: a pair without an entry accepts every subtype. ANCHORED with
    // CandyApple takes FRUITPOP_STICK and refuses STRAW, while DECORATION has no entries and
    // passes for any recipe. The type is compared with the table's categories, so a subtype passed
    // in its place finds no entry and is accepted.
    const auto found = GetRequirementSubtypes().find({rewardType, dessert});
    return found == GetRequirementSubtypes().end() ||
           std::ranges::find(found->second, rewardSubType) != found->second.end();
}

void DoughvaleConstants::SetupRewardSprite(KeltoSprite& sprite, const std::string& requestType,
                                           const std::string& requestValue, std::string iconPath) {
    // A path given by the caller wins over the table.
    if (iconPath.empty()) iconPath = GetRewardPath(requestType);
    // Icing uses one tray sprite for every value; the value picks the material instead, so it has
    // to match the name of a material under the icing path.
    if (requestType == ICING_TYPE) {
        const auto atlas = Resources::Load<KeltoSpriteAtlasData>(ICING_DATA_PATH);
        if (!atlas) return;
        sprite.SwitchCollectionAndSprite(atlas.Get(), ICING_TRAY_SPRITE);
        if (const Ref<MeshRenderer> renderer = sprite.GetMeshRenderer())
            renderer->SetMaterial(Resources::Load<Material>(ICING_MATERIAL_PATH + requestValue));
        return;
    }
    if (requestType == FENNOLET_JELLY_TYPE) {
        const auto atlas = Resources::Load<KeltoSpriteAtlasData>(iconPath);
        // When the atlas does not load, the sprite keeps what it showed before.
        if (!atlas) return;
        sprite.SwitchCollectionAndSprite(atlas.Get(), GREYSCALE_FENNOLET_JELLY_SPRITE);
        if (const Ref<MeshRenderer> renderer = sprite.GetMeshRenderer())
            renderer->SetMaterial(Resources::Load<Material>(FENNOLET_MATERIAL_PATH));
        // One grey sprite serves all the jellies and is tinted by value. A value without a colour
        // turns the sprite fully transparent rather than leaving it grey.
        const auto color = FENNOLET_JELLY_COLOR.find(requestValue);
        sprite.SetColor(color == FENNOLET_JELLY_COLOR.end() ? Color(0, 0, 0, 0) : color->second);
        return;
    }
    // Desserts have an atlas of their own, whatever path was passed in.
    const std::string path = requestType == DESSERT_TYPE ? DESSERT_ICONS_ATLAS : iconPath;
    const auto atlas = Resources::Load<KeltoSpriteAtlasData>(path);
    if (!atlas) {
        // A missing atlas is reported for rewards but passed over silently for desserts; either
        // way the sprite is left unchanged.
        if (requestType != DESSERT_TYPE) Log::Error("Failed to load atlas at path: {}", path);
        return;
    }
    sprite.SwitchCollectionAndSprite(atlas.Get(), requestValue);
}

std::string DoughvaleConstants::GetLockedVOPath(const std::string& dessert) {
    // The pattern is handed over at run time, so fmt checks it only when this is called: a
    // placeholder that does not fit a string would throw here instead of failing the build.
    // Desserts without a recording of their own share the generic path.
    return SPECIFIC_VO_PATH.contains(dessert) ? fmt::format(fmt::runtime(LOCKED_VO_PATH), dessert)
                                              : LOCKED_VO_PATH_GENERIC;
}

// RecipeData holds these colours only once this has run. Calling it again is harmless: recipes
// listed here are overwritten, and entries for others stay.
void DoughvaleConstants::PublishCounterColors() {
    for (const auto& [recipe, color] : RECIPE_TO_COUNTER_COLOR_DICTIONARY)
        RecipeData::RecipeCounterColors.insert_or_assign(recipe, color);
}

}
