/*
 * Holds the card of a finished recipe, stores it as XML and shows it in the player's language. A
 * card is either built from finished texts, and then marked with the current language, or read
 * from a file that ToXml wrote. Besides its main texts it can carry translations, one for each
 * language. InCurrentLanguage returns a copy that uses a matching translation, or failing that,
 * looks up the titles alone from the recipe's key.
 */
#include "game/recipe/cards/CompletedRecipeData.h"

#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "engine/storage/FileSystem.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/items/BakingEnums.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

namespace {

// Without a localization service or a chosen locale the language is EN.
std::string CurrentCardLocale() {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization && localization->GetLocale() ? localization->GetLocale()->GetID() : "EN";
}

/// The key of the heading over the recipe's instructions, as its file names it.
std::string InstructionsTitleKeyOf(const std::string& recipeName) {
    // The key starts as the common heading, so a recipe file that is absent or fails to load
    // leaves a usable one.
    std::string key = "INSTRUCTIONS_TITLE";
    try {
        if (const auto root = RecipeXml::Load(RecipeManager::PATH + recipeName))
            RecipeXml::Read(*root, "instructionsTitleKey", key);
    } catch (const Error&) {
        // A recipe that cannot be read leaves the common heading.
    }
    return key;
}

/// Every character that could end a text or a value is written as an entity, so that any card can be kept.
std::string EscapeCardText(std::string_view text) {
    std::string escaped;
    // Each character of the source is looked at once, so the ampersand that begins a written
    // entity is not escaped again.
    for (const char character : text) {
        switch (character) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += character; break;
        }
    }
    return escaped;
}

// The separate flag lets an empty title still be written as an attribute. An empty text gives a
// self-closed element, title included. The element's name is not escaped, so it must be a plain
// literal, as it is in ToXml.
void WriteCardElement(std::string& xml, std::string_view name, std::string_view text, std::string_view title = {},
                      bool hasTitle = false) {
    xml += fmt::format("<{}", name);
    if (hasTitle) xml += fmt::format(" title=\"{}\"", EscapeCardText(title));
    if (text.empty()) {
        xml += " />\n";
        return;
    }
    xml += fmt::format(">{}</{}>\n", EscapeCardText(text), name);
}

}

CompletedRecipeData::CompletedRecipeData(std::string title, std::string ingredientsTitle, std::string ingredients,
                                         std::string instructionsTitle, std::string instructions,
                                         std::optional<std::string> specialOrderFriend, std::string key)
    : m_RecipeTitle(std::move(title)), m_IngredientsTitle(std::move(ingredientsTitle)),
      m_Ingredients(std::move(ingredients)), m_InstructionsTitle(std::move(instructionsTitle)),
      m_Instructions(std::move(instructions)), m_Key(std::move(key)), m_RecipeLang(CurrentCardLocale()) {
    // The presence of a value marks a special order, even when the friend's name is empty.
    if (specialOrderFriend) {
        m_IsSpecialOrder = true;
        m_SpecialOrderFriend = std::move(*specialOrderFriend);
    }
}

// Reads a card without throwing for a missing, empty or malformed file: the problem is logged and
// the fields keep their defaults. Elements that are absent are left empty too, so older or partial
// cards still load.
CompletedRecipeData::CompletedRecipeData(const std::string& path) {
    const std::string text = FileSystem::FileExists(path) ? FileSystem::ReadText(path) : std::string();
    if (text.empty()) {
        Log::Error("The path of the completed recipe doesn't exist");
        return;
    }
    // A damaged card leaves an empty one, which the gallery counts as a free slot.
    XmlNode root;
    try {
        root = XmlNode::Parse(text, path);
    } catch (const LoadError& error) {
        Log::Error("The recipe card {} is not readable: {}", path, error.what());
        return;
    }
    m_RecipeLang = root.GetAttribute("lang").value_or("");
    if (const XmlNode* title = root.FindChild("title")) m_RecipeTitle = title->GetInnerText();
    if (const XmlNode* ingredients = root.FindChild("ingredients")) {
        m_IngredientsTitle = ingredients->GetAttribute("title").value_or("");
        m_Ingredients = ingredients->GetInnerText();
    }
    if (const XmlNode* instructions = root.FindChild("instructions")) {
        m_InstructionsTitle = instructions->GetAttribute("title").value_or("");
        m_Instructions = instructions->GetInnerText();
    }
    // The order counts only with a friend element inside it. That element may be empty, which is
    // how ToXml writes an order with no name.
    if (const XmlNode* order = root.FindChild("specialOrder"))
        if (const XmlNode* friendName = order->FindChild("friend")) {
            m_IsSpecialOrder = true;
            m_SpecialOrderFriend = friendName->GetInnerText();
        }
    if (const XmlNode* key = root.FindChild("key")) m_Key = key->GetInnerText();
    // A card that names no language is taken to be French, whatever the current language is.
    if (m_RecipeLang.empty()) m_RecipeLang = "FR";
    for (const XmlNode* written : root.FindChildren("translation")) {
        Translation translation{.Lang = written->GetAttribute("lang").value_or("")};
        // A translation without a language could never be matched, so it is dropped.
        if (translation.Lang.empty()) continue;
        if (const XmlNode* title = written->FindChild("title")) translation.RecipeTitle = title->GetInnerText();
        if (const XmlNode* ingredients = written->FindChild("ingredients")) {
            translation.IngredientsTitle = ingredients->GetAttribute("title").value_or("");
            translation.Ingredients = ingredients->GetInnerText();
        }
        if (const XmlNode* instructions = written->FindChild("instructions")) {
            translation.InstructionsTitle = instructions->GetAttribute("title").value_or("");
            translation.Instructions = instructions->GetInnerText();
        }
        AddTranslation(std::move(translation));
    }
}

// Keeps at most one translation for each language, ignoring case: adding fr replaces a held FR
// instead of standing beside it.
void CompletedRecipeData::AddTranslation(Translation translation) {
    const auto same = std::ranges::find_if(m_Translations, [&](const Translation& held) {
        return Strings::ToLower(held.Lang) == Strings::ToLower(translation.Lang);
    });
    if (same != m_Translations.end())
        *same = std::move(translation);
    else
        m_Translations.push_back(std::move(translation));
}

// Writes what the path constructor reads, so a change to an element's name has to be made in both.
// The special order appears only when there is one, while the key is written even if empty.
std::string CompletedRecipeData::ToXml() const {
    std::string xml = fmt::format("<CompletedRecipe lang=\"{}\">\n", EscapeCardText(m_RecipeLang));
    WriteCardElement(xml, "title", m_RecipeTitle);
    WriteCardElement(xml, "ingredients", m_Ingredients, m_IngredientsTitle, true);
    WriteCardElement(xml, "instructions", m_Instructions, m_InstructionsTitle, true);
    if (m_IsSpecialOrder) {
        xml += "<specialOrder>\n";
        WriteCardElement(xml, "friend", m_SpecialOrderFriend);
        xml += "</specialOrder>\n";
    }
    WriteCardElement(xml, "key", m_Key);
    // Beside the elements that every reader of a card knows, so that a card keeps loading where they are unknown.
    for (const Translation& translation : m_Translations) {
        xml += fmt::format("<translation lang=\"{}\">\n", EscapeCardText(translation.Lang));
        WriteCardElement(xml, "title", translation.RecipeTitle);
        WriteCardElement(xml, "ingredients", translation.Ingredients, translation.IngredientsTitle, true);
        WriteCardElement(xml, "instructions", translation.Instructions, translation.InstructionsTitle, true);
        xml += "</translation>\n";
    }
    return xml + "</CompletedRecipe>\n";
}

void CompletedRecipeData::Save(const std::string& path) const { FileSystem::Write(path, ToXml()); }

bool CompletedRecipeData::IsInCurrentLanguage() const {
    return Strings::ToLower(m_RecipeLang) == Strings::ToLower(CurrentCardLocale());
}

// Works on a copy and leaves this card as it is. The copy is unchanged when the language already
// matches, or when there is neither a translation nor a key to go by.
CompletedRecipeData CompletedRecipeData::InCurrentLanguage() const {
    const auto localization = CoreServices::Get<ILocalizationService>();
    // Without the service CurrentCardLocale would answer EN, and the card would be switched to a
    // language that nobody chose.
    if (!localization || IsInCurrentLanguage()) return *this;
    CompletedRecipeData card = *this;
    const std::string current = Strings::ToLower(CurrentCardLocale());
    // The loop reads this card's list while the copy's list is changed, so adding to the copy
    // cannot upset the iteration.
    for (const Translation& translation : m_Translations) {
        if (Strings::ToLower(translation.Lang) != current) continue;
        card.m_RecipeTitle = translation.RecipeTitle;
        card.m_IngredientsTitle = translation.IngredientsTitle;
        card.m_Ingredients = translation.Ingredients;
        card.m_InstructionsTitle = translation.InstructionsTitle;
        card.m_Instructions = translation.Instructions;
        card.m_RecipeLang = translation.Lang;
        // The former main texts become a translation of the copy, so it can be switched back. A FR
        // card shown in EN then holds FR among its translations.
        card.AddTranslation(
            {m_RecipeLang, m_RecipeTitle, m_IngredientsTitle, m_Ingredients, m_InstructionsTitle, m_Instructions});
        return card;
    }
    if (m_Key.empty()) return card;
    // A text that is missing or empty in the localization leaves the card's own wording in place.
    const auto retell = [&](std::string& text, const std::string& key) {
        if (const std::optional<std::string> found = localization->FindText(key); found && !found->empty())
            text = *found;
    };
    // Only the three titles are looked up again. The ingredients, the instructions and the card's
    // language stay as they were, so the copy still does not count as being in the current
    // language.
    retell(card.m_RecipeTitle, BakingEnums::AssetNameToEnum(m_Key));
    retell(card.m_IngredientsTitle, "INGREDIENTS_TITLE");
    retell(card.m_InstructionsTitle, InstructionsTitleKeyOf(m_Key));
    return card;
}

}
