/*
 * Reads the cutting steps' settings from the recipe's XML, records which ingredients were added,
 * and turns that record into localized lists. The plain and Doughvale steps build their text with
 * JoinNames and differ in how they form the localization key. The fruit-pop step loads its own
 * attributes and also keeps a list of fruits across calls for its ingredient text. Both
 * AddIngredientsForStep versions go through Record, which holds one entry per ingredient type.
 */
#include "game/steps/cutting/IngredientCuttingRecipeStep.h"

#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

REGISTER_STEP(IngredientCuttingRecipeStep);
REGISTER_STEP(DoughvaleIngredientCuttingRecipeStep);
REGISTER_STEP(FruitPopIngredientCuttingRecipeStep);

namespace {

/// A number that cannot be read makes the recipe file fail where it stands.
void ReadStrict(const XmlNode& element, std::string_view name, int& value) {
    const XmlNode* attribute = element.FindAttribute(name);
    // A missing attribute leaves the caller's default untouched. Text such as "three" fails, while
    // "3" is stored as 3. The dereference below relies on Fail not returning.
    if (!attribute) return;
    const std::optional<int> number = RecipeXml::ParseWholeNumber(attribute->Text);
    if (!number) attribute->Fail(fmt::format("\"{}\" is not a whole number", attribute->Text));
    value = *number;
}

std::string Localized(const std::string& key) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    // Without a localization service the result is an empty string, so callers that want no list
    // at all must test for the service themselves.
    return localization ? localization->GetText(key) : std::string();
}

}

// The cutting step

void IngredientCuttingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // The maximum goes as raw text to GetUserValuesFromConfig, unlike the minimum, which must be a
    // whole number under ReadStrict.
    if (const std::optional<std::string> maximum = element.GetAttribute(MAX_NB_TO_ADD_ATTRIBUTE))
        GetUserValuesFromConfig(*maximum, m_MaxNumberOfIngredientToAdd);
    ReadStrict(element, MIN_NB_TO_ADD_ATTRIBUTE, m_MinNumberOfIngredientToAdd);
    RecipeXml::Read(element, WILL_DROP_ATTRIBUTE, m_WillDrop);
    RecipeXml::Read(element, WILL_SLIDE_ATTRIBUTE, m_WillSlide);
    RecipeXml::Read(element, DROPPABLE_PATH_ATTRIBUTE, m_DroppablePath);
    RecipeXml::Read(element, ADD_INGREDIENTS_TO_STEP_ATTRIBUTE, m_AddIngredientsToStep);
}

bool IngredientCuttingRecipeStep::Record(CutIngredients& record, const std::string& type, float quantity,
                                         eIngredientUnit unit) {
    const auto found = record.find(type);
    if (found == record.end()) {
        // A new type gets its own entry, while a known one only grows: adding 1 twice in the same
        // unit leaves one entry of 2. Code that counts entries therefore counts different
        // ingredients, not pieces.
        record.insert({type, RecipeIngredient(type, quantity, unit)});
        return true;
    }
    // Quantities in different units cannot be summed, so the entry stays as it was and the caller
    // gets false.
    if (found->second.GetQuantityUnit() != unit) {
        Log::Error(DIFFERENT_UNIT_ERROR);
        return false;
    }
    record[type].AddQuantity(quantity);
    return true;
}

void IngredientCuttingRecipeStep::AddIngredientsForStep(const std::string& type, float quantity, eIngredientUnit unit) {
    // The result is not passed on; a unit mismatch shows only in the log.
    Record(m_AddedIngredients, type, quantity, unit);
}

std::string IngredientCuttingRecipeStep::JoinNames(bool byKey) const {
    std::vector<std::string> names;
    // With byKey the type itself is the localization key. Otherwise the key is "INGREDIENT_"
    // followed by the enum form of the asset name.
    for (const auto& [type, ingredient] : m_AddedIngredients)
        names.push_back(byKey ? Localized(type) : Localized("INGREDIENT_" + BakingEnums::AssetNameToEnum(type)));
    return JoinAsList(names, true);
}

std::string IngredientCuttingRecipeStep::GetIngredientText() const { return JoinNames(false); }

std::string IngredientCuttingRecipeStep::GetInstruction() const { return JoinNames(false); }

std::string DoughvaleIngredientCuttingRecipeStep::GetIngredientText() const {
    // Returns early because Localized would give an empty string for each ingredient, and the list
    // would be made of blanks.
    if (!CoreServices::Get<ILocalizationService>()) return SetTextToBold("");
    return JoinNames(true);
}

std::string DoughvaleIngredientCuttingRecipeStep::GetInstruction() const { return GetIngredientText(); }

// The fruit pops' cutting step

void FruitPopIngredientCuttingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // GetIngredientText only appends to this list, so fruits gathered before this load would
    // otherwise stay in the text.
    s_FruitPopIngredients.clear();
    ReadStrict(element, ATTRIBUTE_MAX_NB_TO_ADD_INGREDIENTS, m_MaxNumberOfIngredientToAdd);
    ReadStrict(element, ATTRIBUTE_MIN_NB_TO_ADD_INGREDIENTS, m_MinNumberOfIngredientToAdd);
    RecipeXml::Read(element, DROPPABLE_PATH, m_DroppablePath);
}

void FruitPopIngredientCuttingRecipeStep::AddIngredientsForStep(const std::string& type, float quantity,
                                                                eIngredientUnit unit) {
    AddItem(type, quantity);
    // Uses the same rule as the other cutting steps, so repeating a fruit raises its quantity
    // without bringing the maximum nearer.
    IngredientCuttingRecipeStep::Record(m_AddedIngredients, type, quantity, unit);
}

bool FruitPopIngredientCuttingRecipeStep::MaxIngredientReached() const {
    // A maximum of -1 means no limit and is never reached. With 3, the third different fruit makes
    // this true. The size is taken as a signed number so that both sides compare as signed.
    return m_MaxNumberOfIngredientToAdd != -1 &&
           std::ssize(m_AddedIngredients) >= static_cast<std::ptrdiff_t>(m_MaxNumberOfIngredientToAdd);
}

std::string FruitPopIngredientCuttingRecipeStep::GetIngredientText() const {
    // The list keeps the fruits, not their words, so that the card can be written in each language in turn.
    if (CoreServices::Get<ILocalizationService>()) {
        // Fruits are appended in the order they are first met and kept once each, so repeated
        // calls do not lengthen the list.
        for (const auto& [type, ingredient] : m_AddedIngredients)
            if (std::ranges::find(s_FruitPopIngredients, type) == s_FruitPopIngredients.end())
                s_FruitPopIngredients.push_back(type);
    }
    std::vector<std::string> names;
    // Names are checked for repeats again after translation, since two types may share one word in
    // a language; that word is then listed once.
    for (const std::string& type : s_FruitPopIngredients)
        if (std::string name = Localized(type); std::ranges::find(names, name) == names.end())
            names.push_back(std::move(name));
    return JoinAsList(names, true);
}

std::string FruitPopIngredientCuttingRecipeStep::GetInstruction() const {
    if (!CoreServices::Get<ILocalizationService>()) return SetTextToBold("");
    std::vector<std::string> names;
    // Lists just the fruits this step has recorded, not the list gathered for GetIngredientText.
    for (const auto& [type, ingredient] : m_AddedIngredients)
        names.push_back(Localized(type));
    return JoinAsList(names, true);
}

}
