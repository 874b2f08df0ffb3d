/*
 * Reads from the recipe file which ingredients a step offers, records what was really added, and
 * words the card from that record. LoadStep fills the table of offers, AddIngredientsForStep fills
 * the table of additions, and JoinAdded walks the additions to build the card's lists. Names
 * become localization keys, keys become texts, and an empty text means that there is none, which
 * is what the fallbacks test for. The derived steps mostly change the wording; the dynamic one
 * also reads how much a pick is worth and how many picks are wanted. Loading offers needs a
 * RecipeManager that already knows its ingredients.
 */
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"

#include "framework/flow/localization/ILocalizationService.h"
#include "game/items/Ingredient.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

REGISTER_STEP(AddIngredientsRecipeStep);
REGISTER_STEP(AddDynamicIngredientsRecipeStep);
REGISTER_STEP(DoughvaleAddIngredientRecipeStep);
REGISTER_STEP(SlushAddIngredientsRecipeStep);
REGISTER_STEP(SmoothieDynamicIngredientsRecipeStep);
REGISTER_STEP(FruitPopAddDynamicIngredientsRecipeStep);

namespace {

/// Fills the numbered places of a text; a text that is no valid pattern is shown as it stands.
template <class... Args>
std::string FillIngredientText(const std::string& pattern, const Args&... args) {
    // Patterns come from localized texts as well as constants, so they can be checked only at run
    // time. "INGREDIENT_{0}" filled with "EGG" gives "INGREDIENT_EGG"; a pattern asking for a
    // place that has no argument throws and comes back unfilled.
    try {
        return fmt::format(fmt::runtime(pattern), args...);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

eIngredientUnit ReadUnit(const XmlNode& node, const std::string& text) {
    const std::optional<eIngredientUnit> unit = ParseEnum<eIngredientUnit>(text);
    // The dereference below relies on Fail not returning.
    if (!unit) node.Fail(fmt::format("\"{}\" is no unit of quantity", text));
    return *unit;
}

}

void AddIngredientsRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, ATTRIBUTE_SET_INSTRUCTIONS_BOLD, m_SetInstructionBold);
    RecipeXml::Read(element, INGREDIENT_SPECIFIC_PATH_ATTRIBUTE, m_IngredientTemplatePath);

    const XmlNode* ingredients = element.FindChild("ingredients");
    // A step may name no ingredients; its table of offers then stays empty.
    if (!ingredients) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    for (const XmlNode* child : ingredients->FindChildren("ingredient")) {
        const std::string name = RecipeXml::GetText(*child, "name");
        const Ingredient* row = manager->FindIngredient(name);
        // An unknown name costs only its own entry. Skipping it before the table is touched also
        // keeps an empty list from being made for it.
        if (!row) {
            Log::Warning("Can't load the ingredient {}. It isn't defined.", name);
            continue;
        }
        const XmlNode* quantity = child->FindChild("quantity");
        const std::string value = quantity ? RecipeXml::GetText(*quantity, "value") : std::string();
        // Without a quantity element the entry gets an empty value and counts in single units.
        const eIngredientUnit unit =
            quantity ? ReadUnit(*quantity, RecipeXml::GetText(*quantity, "type")) : eIngredientUnit::UNIT;
        RecipeIngredient entry(name, value, unit);

        // The first mention of a name creates its list, and the branch below always fills it. A
        // repeated name adds to the first entry, so 1 and 2 become one entry of 3, unless the
        // ingredient is a single item: then each mention stays an entry of its own.
        std::vector<RecipeIngredient>& list = m_ToAddIngredients[name];
        if (!list.empty() && !row->IsSingleItem())
            list.front().AddQuantity(entry.GetQuantity());
        else
            list.push_back(std::move(entry));
    }
}

// Flattens the table into copies, name by name, so repeated single items stand next to each other.
std::vector<RecipeIngredient> AddIngredientsRecipeStep::GetPlannedIngredients() const {
    std::vector<RecipeIngredient> planned;
    for (const auto& [name, entries] : m_ToAddIngredients)
        for (const RecipeIngredient& entry : entries)
            planned.push_back(entry);
    return planned;
}

bool AddIngredientsRecipeStep::HasLocalization() const { return CoreServices::Get<ILocalizationService>() != nullptr; }

// Gives an empty text without a service, so callers can treat a missing service and a missing text
// alike.
std::string AddIngredientsRecipeStep::Text(const std::string& key) const {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key) : std::string();
}

// Hands over only the name; a wording that depends on the amount looks the entry up again.
std::string AddIngredientsRecipeStep::JoinAdded(const std::function<std::string(const std::string&)>& textOf,
                                                bool bold) const {
    std::vector<std::string> texts;
    for (const auto& [name, ingredient] : m_AddedIngredientsForInstructions)
        texts.push_back(textOf(name));
    return JoinAsList(texts, bold);
}

std::string AddIngredientsRecipeStep::GetIngredientText() const {
    if (!HasLocalization()) return {};
    return JoinAdded([this](const std::string& name) { return NameText(name); }, true);
}

std::string AddIngredientsRecipeStep::NameText(const std::string& name) const {
    const std::string key = BakingEnums::AssetNameToEnum(name);
    // The plural is tried only for single units above 1. With the key "EGG", a quantity of 2 tries
    // "EGG_PLURIAL" and falls back on "EGG", while 2 of any other unit goes straight to "EGG". The
    // suffix must be spelled as the localization keys spell it.
    const auto added = m_AddedIngredientsForInstructions.find(name);
    if (added != m_AddedIngredientsForInstructions.end() && added->second.GetQuantityUnit() == eIngredientUnit::UNIT &&
        added->second.GetQuantity() > 1)
        if (std::string many = Text(key + "_PLURIAL"); !many.empty()) return many;
    return Text(key);
}

std::string AddIngredientsRecipeStep::InstructionText(const std::string& name) const {
    const std::string key = "INGREDIENT_" + BakingEnums::AssetNameToEnum(name);
    // The mirror of NameText: here the general text is the default and exactly 1 single unit is
    // the special case. With the key "INGREDIENT_EGG", a quantity of 1 tries
    // "INGREDIENT_EGG_SINGULAR" first; 2, or a half, uses "INGREDIENT_EGG".
    const auto added = m_AddedIngredientsForInstructions.find(name);
    if (added != m_AddedIngredientsForInstructions.end() && added->second.GetQuantityUnit() == eIngredientUnit::UNIT &&
        added->second.GetQuantity() == 1)
        if (std::string one = Text(key + "_SINGULAR"); !one.empty()) return one;
    return Text(key);
}

std::string AddIngredientsRecipeStep::GetInstruction() const {
    if (!HasLocalization()) return {};
    return JoinAdded([this](const std::string& name) { return InstructionText(name); }, m_SetInstructionBold);
}

// No value means that the ingredient was not added in this step, which differs from an entry whose
// quantity is zero.
std::optional<float> AddIngredientsRecipeStep::GetAddedIngredientForInstructions(const std::string& type) const {
    const auto found = m_AddedIngredientsForInstructions.find(type);
    if (found == m_AddedIngredientsForInstructions.end()) return std::nullopt;
    return found->second.GetQuantity();
}

// Reports the addition through AddItem, then keeps this step's own total for the texts. Adding 1
// and then 2 of the same unit leaves one entry of 3, still at the place where it first went in.
void AddIngredientsRecipeStep::AddIngredientsForStep(const std::string& type, float quantity, eIngredientUnit unit) {
    AddItem(type, quantity);
    auto found = m_AddedIngredientsForInstructions.find(type);
    if (found == m_AddedIngredientsForInstructions.end()) {
        m_AddedIngredientsForInstructions.insert_or_assign(type, RecipeIngredient(type, quantity, unit));
        return;
    }
    // Amounts in different units cannot be summed, so the entry keeps its earlier total.
    if (found->second.GetQuantityUnit() != unit) {
        Log::Error("Trying to add a different unit to an already added ingredient");
        return;
    }
    found.value().AddQuantity(quantity);
}

std::string AddIngredientsRecipeStep::GetIngredientDescription(const std::string& neutralKey,
                                                               const std::string& singularKey,
                                                               const std::string& pluralKey,
                                                               const std::string& ingredientName, float quantity,
                                                               eIngredientUnit unit, const std::string& fraction,
                                                               bool showQuantities, bool makeBold) const {
    // Both branches are virtual, so a derived step can reword single items and leave measured
    // amounts as they are.
    if (unit == eIngredientUnit::UNIT)
        return GetUnitIngredientDescription(neutralKey, singularKey, pluralKey, ingredientName, quantity, fraction,
                                            showQuantities, makeBold);
    return GetNonUnitIngredientDescription(neutralKey, singularKey, pluralKey, ingredientName, quantity, unit, fraction,
                                           showQuantities, makeBold);
}

std::string AddIngredientsRecipeStep::GetUnitIngredientDescription(const std::string& neutralKey,
                                                                   const std::string& singularKey,
                                                                   const std::string& pluralKey,
                                                                   const std::string& ingredientName, float quantity,
                                                                   const std::string& fraction, bool showQuantities,
                                                                   bool makeBold) const {
    // Two lookups build the line: the filled key gives the ingredient's name, and the name then
    // fills the localized sentence around it.
    const std::string key = BakingEnums::AssetNameToEnum(ingredientName);
    if (!showQuantities) {
        const std::string name = Text(FillIngredientText(neutralKey, key));
        return FillIngredientText(Text(LOCALIZED_KEY_RECIPE_INGREDIENT_WITHOUT_QUANTITIES),
                                  makeBold ? SetTextToBold(name) : name);
    }
    // Anything up to and including 1 is singular, so a half takes the singular key and 2 the
    // plural. The amount is shown by the caller's fraction text, not worked out from the quantity
    // here.
    const std::string name = Text(FillIngredientText(quantity > 1 ? pluralKey : singularKey, key));
    return FillIngredientText(Text(LOCALIZED_KEY_RECIPE_INGREDIENT_BY_UNIT), fraction,
                              makeBold ? SetTextToBold(name) : name);
}

std::string AddIngredientsRecipeStep::GetNonUnitIngredientDescription(
    const std::string& neutralKey, const std::string& /*singularKey*/, const std::string& /*pluralKey*/,
    const std::string& ingredientName, float quantity, eIngredientUnit unit, const std::string& /*fraction*/,
    bool showQuantities, bool makeBold) const {
    // The name always uses the neutral key, because with a measured amount it is the unit that
    // turns plural.
    const std::string raw = Text(FillIngredientText(neutralKey, BakingEnums::AssetNameToEnum(ingredientName)));
    const std::string name = makeBold ? SetTextToBold(raw) : raw;
    if (!showQuantities) return FillIngredientText(Text(LOCALIZED_KEY_RECIPE_INGREDIENT_WITHOUT_QUANTITIES), name);
    // The unit's name fills the same kind of key as an ingredient's. A quantity of 0.5 picks the
    // unit's singular text and 2 its plural; the number shown is made from the quantity, so the
    // fraction argument goes unused.
    const std::string unitText = Text(FillIngredientText(
        quantity > 1 ? LOCALIZED_KEY_INGREDIENT_UNIT_PLURIAL : LOCALIZED_KEY_INGREDIENT_UNIT_SINGULAR, EnumName(unit)));
    return FillIngredientText(Text(LOCALIZED_KEY_RECIPE_GENERIC_INGREDIENT),
                              BakingUtils::ConvertFloatToFraction(quantity), unitText, name);
}

std::string AddIngredientsRecipeStep::GetNonIngredient(const OrderedMap<std::string, RecipeIngredient>& added,
                                                       bool showQuantities) const {
    std::string lines;
    // Each entry ends with a line holding only a slash, the last one included; an empty table
    // gives an empty text. Names are never bold here.
    for (const auto& [name, entry] : added)
        lines += fmt::format(
            "- {}\n/\n", GetIngredientDescription(LOCALIZED_KEY_INGREDIENT_NEUTRAL, LOCALIZED_KEY_INGREDIENT_SINGULAR,
                                                  LOCALIZED_KEY_INGREDIENT_PLURIAL, name, entry.GetQuantity(),
                                                  entry.GetQuantityUnit(), entry.GetFraction(), showQuantities, false));
    return lines;
}

void AddDynamicIngredientsRecipeStep::LoadStep(const XmlNode& element) {
    AddIngredientsRecipeStep::LoadStep(element);
    // Without attributes the defaults stand: one single unit for each pick, and an exact count of
    // -1.
    if (element.Attributes.empty()) return;
    if (const XmlNode* quantity = element.FindAttribute(ATTRIBUTE_INGREDIENT_QUANTITY)) {
        // Only whole numbers are accepted, although the quantity is kept as a float.
        const std::optional<int> whole = RecipeXml::ParseWholeNumber(quantity->Text);
        if (!whole) quantity->Fail(fmt::format("\"{}\" is no whole number", quantity->Text));
        m_IngredientQuantity = static_cast<float>(*whole);
    }
    if (const XmlNode* type = element.FindAttribute(ATTRIBUTE_INGREDIENT_TYPE))
        m_IngredientType = ReadUnit(*type, type->Text);

    const XmlNode* exact = element.FindAttribute(ATTRIBUTE_NB_TO_ADD_INGREDIENTS);
    const XmlNode* minimum = element.FindAttribute(ATTRIBUTE_MIN_NB_TO_ADD_INGREDIENTS);
    const XmlNode* maximum = element.FindAttribute(ATTRIBUTE_MAX_NB_TO_ADD_INGREDIENTS);
    // An exact count wins, and a minimum or maximum beside it is not read. Otherwise a lone bound
    // serves for both ends: a minimum of 2 without a maximum gives the range 2 to 2.
    if (exact) {
        GetUserValuesFromConfig(exact->Text, m_NumberOfIngredientToAdd);
        m_UseExactNumberOfIngredients = true;
    } else if (minimum) {
        m_UseExactNumberOfIngredients = false;
        const std::optional<int> low = RecipeXml::ParseWholeNumber(minimum->Text);
        if (!low) minimum->Fail(fmt::format("\"{}\" is no whole number", minimum->Text));
        m_MinNumberOfIngredients = *low;
        if (maximum)
            GetUserValuesFromConfig(maximum->Text, m_MaxNumberOfIngredients);
        else
            m_MaxNumberOfIngredients = m_MinNumberOfIngredients;
    } else if (maximum) {
        m_UseExactNumberOfIngredients = false;
        // The maximum has to be read first, since the minimum is copied from it.
        GetUserValuesFromConfig(maximum->Text, m_MaxNumberOfIngredients);
        m_MinNumberOfIngredients = m_MaxNumberOfIngredients;
    }
}

// Uses the list's naming instead of the instruction wording, and always in bold, whatever the
// step's bold setting says.
std::string AddDynamicIngredientsRecipeStep::GetInstruction() const {
    if (!HasLocalization()) return {};
    return JoinAdded([this](const std::string& name) { return NameText(name); }, true);
}

// Drops the amount, the sentence around the name and the bold, leaving the bare localized name.
// Picks in any other unit still get the base class's full line.
std::string AddDynamicIngredientsRecipeStep::GetUnitIngredientDescription(
    const std::string& /*neutralKey*/, const std::string& /*singularKey*/, const std::string& /*pluralKey*/,
    const std::string& ingredientName, float /*quantity*/, const std::string& /*fraction*/, bool /*showQuantities*/,
    bool /*makeBold*/) const {
    return Text(FillIngredientText(LOCALIZED_KEY_INGREDIENT_NEUTRAL, BakingEnums::AssetNameToEnum(ingredientName)));
}

std::string DoughvaleAddIngredientRecipeStep::GetInstruction() const {
    if (!HasLocalization()) return {};
    return JoinAdded(
        [this](const std::string& name) {
            // An ingredient without an instruction text would leave a gap in the list, so its own
            // key's text stands in.
            const std::string text = InstructionText(name);
            return text.empty() ? Text(BakingEnums::AssetNameToEnum(name)) : text;
        },
        m_SetInstructionBold);
}

std::string SmoothieDynamicIngredientsRecipeStep::GetIngredientText() const {
    // The picks follow the card's own words, as in "Drop in some treats, honey, chia seeds"; with none the words
    // stand alone. Every word of every pick is in bold, as the other steps' names are, so that "peanut butter" reads
    // as one name.
    if (!HasLocalization() || m_AddedIngredientsForInstructions.empty()) return {};
    return ", " + JoinAdded(
                      [this](const std::string& name) {
                          // The name is used as the key just as it is written, without the
                          // conversion the other steps apply; the "INGREDIENT_" key is the second
                          // try.
                          const std::string text = Text(name);
                          return text.empty() ? Text("INGREDIENT_" + name) : text;
                      },
                      true);
}

// Returns the same tail, leading comma included, so it fits only behind words that the card
// already has.
std::string SmoothieDynamicIngredientsRecipeStep::GetInstruction() const { return GetIngredientText(); }

// Picks enter the shared list when this text is asked for, not when they are added, so a step
// contributes only once its text has been requested. Constructing any step of this class empties
// the list.
std::string FruitPopAddDynamicIngredientsRecipeStep::GetIngredientText() const {
    // The list keeps the picks, not their words, so that the card can be written in each language in turn.
    if (HasLocalization())
        for (const auto& [name, ingredient] : m_AddedIngredientsForInstructions)
            if (std::ranges::find(s_Ingredients, name) == s_Ingredients.end()) s_Ingredients.push_back(name);
    // Names are already unique in the list, but two of them can share one text, so the texts are
    // compared as well and the first one keeps its place.
    std::vector<std::string> texts;
    for (const std::string& name : s_Ingredients)
        if (std::string text = Text(name); std::ranges::find(texts, text) == texts.end())
            texts.push_back(std::move(text));
    return JoinAsList(texts, true);
}

}
