/*
 * Finds the font for the recipe's language and puts it on the text mesh of the same object,
 * scaling the character size to suit. Initialize does this once, at creation or at the first call
 * that needs it, and ForceRefresh makes it happen again. Where no font is found, the font and
 * sizes stay as they are.
 */
#include "game/recipe/text/RecipeLocalizedFontText.h"

#include "engine/text/TextMesh.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/LocalizedFont.h"
#include "framework/flow/localization/locales/LegacyLocaleUtility.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/text/LocalizedText.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeLocalizedFontText, Component);

void RecipeLocalizedFontText::Describe(Fields<RecipeLocalizedFontText>& fields) {
    fields.Optional("defaultObjectScale", &RecipeLocalizedFontText::m_DefaultObjectScale);
}

std::optional<std::pair<std::shared_ptr<Font>, float>> RecipeLocalizedFontText::FindRecipeFont() const {
    const auto localization = CoreServices::Get<ILocalizationService>();
    // SetCharacterSize relies on this test of the mesh, as it makes none of its own.
    if (!localization || !m_TextMesh || RecipeManager::IsInstanceNull()) return std::nullopt;
    std::string language = RecipeManager::Instance()->GetRecipeLang();
    // An old code is swapped for its proper form, or tried as it stands if it has none.
    if (LegacyLocaleUtility::IsLegacyLanguageCode(language))
        language = LegacyLocaleUtility::GetProperLanguageString(language).value_or(language);
    const std::optional<Locale> locale = Locale::Parse(language);
    if (!locale) return std::nullopt;
    const LocalizedFont* font = localization->GetFont(*locale, m_InitialFont);
    if (!font || !font->GetFont()) return std::nullopt;
    return std::pair(font->GetFont(), font->GetScale());
}

void RecipeLocalizedFontText::Initialize() {
    // Set even if no mesh or font turns up below, so only ForceRefresh makes another attempt.
    m_IsInitialized = true;
    m_TextMesh = GetObject().GetComponent<TextMesh>();
    m_BoundedText = GetObject().GetComponent<BoundedText>();
    if (!m_TextMesh) return;
    // Each pass starts from what the text shows now, so a font applied again scales the sizes again.
    m_InitialFont = m_TextMesh->GetFont();
    const auto font = FindRecipeFont();
    if (!font) return;
    m_TextMesh->SetFont(font->first);
    m_TextMesh->SetCharacterSize(m_TextMesh->GetCharacterSize() * font->second);
    if (m_BoundedText) m_BoundedText->CharacterSizeMin *= font->second;
    GetObject().SetLocalScale(m_DefaultObjectScale);
}

void RecipeLocalizedFontText::SetCharacterSize(float characterSize) {
    if (!m_IsInitialized) Initialize();
    const auto font = FindRecipeFont();
    if (!font) return;
    // Works from the size passed in, not the one shown, so repeated calls do not add up: 10 at a
    // scale of 0.5 is 5 each time.
    m_TextMesh->SetCharacterSize(font->second * characterSize);
    // The minimum becomes the same as the size, whereas Initialize scales the minimum it finds.
    if (m_BoundedText) m_BoundedText->CharacterSizeMin = font->second * characterSize;
    GetObject().SetLocalScale(m_DefaultObjectScale);
}

void RecipeLocalizedFontText::Refresh() {
    if (!m_IsInitialized) Initialize();
    if (!m_TextMesh) return;
    // Comes after the font is in place, so the text is refreshed with the new font.
    if (const Ref<LocalizedText> text = GetObject().GetComponent<LocalizedText>()) text->RefreshText();
}

void RecipeLocalizedFontText::ForceRefresh() {
    m_IsInitialized = false;
    Refresh();
}

}
