#include "game/recipe/cards/RecipeGallerySaver.h"

#include "engine/core/Strings.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/views/RecipeStepViewBase.h"

namespace Kelto::Baking {

namespace {

std::string LocalizeCardText(const std::string& key) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key) : key;
}

/// The steps write their parts to go inside a sentence, in lower case; where a part opens a line or follows a full
/// stop, its first letter is raised. Marks before the letter ("@" for bold, blanks, opening punctuation) are kept.
std::string CapitalizeSentences(const std::string& line) {
    std::u32string text = Strings::DecodeUtf8(line);
    bool opening = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t character = text[at];
        if (opening && Strings::IsLetter(character)) {
            if (Strings::IsLower(character)) {
                const std::u32string upper =
                    Strings::DecodeUtf8(Strings::ToUpper(Strings::EncodeUtf8({&character, 1})));
                if (upper.size() == 1) text[at] = upper[0];
            }
            opening = false;
        } else if (opening && Strings::IsDigit(character)) {
            opening = false;
        } else if (character == U'.' || character == U'!' || character == U'?') {
            opening = at + 1 < text.size() && (text[at + 1] == U' ' || text[at + 1] == U'\u00A0');
        }
    }
    return Strings::EncodeUtf8(text);
}

/// The recipe's text, with each step's part in its place, one kept line at a time.
template <class Section, class Text, class Line>
std::string BuildSection(const Recipe& recipe, const std::string& key, Section section, Text text, Line line) {
    if (key.empty()) return {};
    std::string pattern = LocalizeCardText(key);
    if (pattern.empty()) return pattern;
    // The first step of a section number writes its part, as each place is filled once.
    std::map<int, std::string> parts;
    for (int index = 0; index < recipe.GetNbRecipeSteps(); ++index) {
        const RecipeStep& step = *recipe.GetRecipeStep(index);
        if (const int number = (step.*section)(); number >= 0 && !parts.contains(number))
            parts.emplace(number, (step.*text)());
    }
    pattern = Strings::Replace(Strings::Replace(pattern, "\r\n", "\n"), "\r", "\n");
    std::string filled;
    for (const std::string& piece : Strings::Split(pattern, '\n'))
        filled += RecipeGallerySaver::FillLine(piece, parts) + "\n";
    std::string result;
    int kept = 0;
    for (const std::string& piece : Strings::Split(filled, '\n'))
        if (!Strings::IsBlank(piece)) result += line(++kept, CapitalizeSentences(piece));
    return result;
}

/// Words with no letter or digit in them, as the comma between the parts of a list.
bool IsOnlyPunctuation(const std::string& words) {
    return std::ranges::none_of(Strings::DecodeUtf8(words),
                                [](char32_t c) { return Strings::IsLetter(c) || Strings::IsDigit(c); });
}

}

std::string RecipeGallerySaver::FillLine(std::string_view line, const std::map<int, std::string>& parts) {
    // The line as its words around the places of the parts: words[i] stands before the part of places[i], and the
    // last words after the last part.
    std::vector<std::string> words(1);
    std::vector<const std::string*> places;
    for (size_t at = 0; at < line.size();) {
        const size_t close = line[at] == '{' ? line.find('}', at) : std::string_view::npos;
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view() : line.substr(at + 1, close - at - 1);
        const bool isNumber =
            !inside.empty() && std::ranges::all_of(inside, [](char c) { return c >= '0' && c <= '9'; });
        const auto part = isNumber && inside.size() < 9 ? parts.find(std::stoi(std::string(inside))) : parts.end();
        if (part == parts.end()) {
            words.back() += line[at++];
            continue;
        }
        places.push_back(&part->second);
        words.emplace_back();
        at = close + 1;
    }
    if (places.empty()) return std::string(line);
    const auto isEmpty = [&](size_t place) { return Strings::IsBlank(*places[place]); };
    std::vector<size_t> kept;
    for (size_t place = 0; place < places.size(); ++place)
        if (!isEmpty(place)) kept.push_back(place);
    if (kept.empty()) return {};
    // Each part kept after the first keeps the words that joined it to the one before.
    std::vector<std::string> joins;
    for (size_t index = 1; index < kept.size(); ++index)
        joins.push_back(words[kept[index]]);
    const size_t last = places.size() - 1;
    if (kept.back() != last && !joins.empty() && IsOnlyPunctuation(joins.back()) && !IsOnlyPunctuation(words[last]))
        joins.back() = words[last];
    std::string result = words.front() + *places[kept.front()];
    for (size_t index = 1; index < kept.size(); ++index)
        result += joins[index - 1] + *places[kept[index]];
    return result + words.back();
}

RecipeGallerySaver& RecipeGallerySaver::Instance() {
    static RecipeGallerySaver saver;
    return saver;
}

std::string RecipeGallerySaver::BuildIngredientText(const Recipe& recipe) {
    return BuildSection(recipe, recipe.GetIngredientKey(), &RecipeStep::GetIngredientSectionIndex,
                        &RecipeStep::GetIngredientText, [](int, const std::string& line) { return line + "\n/\n"; });
}

std::string RecipeGallerySaver::BuildInstructionText(const Recipe& recipe) {
    return BuildSection(recipe, recipe.GetInstructionKey(), &RecipeStep::GetInstructionSectionIndex,
                        &RecipeStep::GetInstruction,
                        [](int number, const std::string& line) { return fmt::format("{}. {}\n/\n", number, line); });
}

void RecipeGallerySaver::SaveToGallery(Ref<RecipeStepViewBase> currentRecipeStepView,
                                       OnRecipeSavedDelegate onRecipeSavedCallback) {
    if (RecipeManager::IsInstanceNull()) {
        Log::Warning("Trying to Save completed recipe data, but RecipeManager is not instantiated yet. Skipping.");
        onRecipeSavedCallback();
        return;
    }
    if (!RecipeManager::Instance()->GetCurrentRecipeStep()) {
        Log::Warning("Trying to Save completed recipe data, but there is curently no step instantiated. Skipping.");
        onRecipeSavedCallback();
        return;
    }
    if (onRecipeSavedCallback)
        m_OnRecipeSaved = std::move(onRecipeSavedCallback);
    else
        Log::Error("SaveCompletedRecipeData cannot be called without a callback assigned. Data may be corrupted if "
                   "saving occurs in between two scenes.");
    if (currentRecipeStepView) currentRecipeStepView->StartRoutine(BuildCard(currentRecipeStepView));
}

Routine RecipeGallerySaver::BuildCard(Ref<RecipeStepViewBase> view) {
    co_await EndOfFrame();
    RecipeHooks::RecipePhotoRequested();
    if (RecipeHooks::GetRecipePhoto()) {
        FinishTranslations();
        const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
        m_CompletedRecipeData = BuildCardText(*recipe);
        // Each other language reads all its string files, which the frame that takes the photos and opens the next
        // step cannot spare: they are written once that step has come, before anything keeps or shows the card.
        m_Untranslated = GetOtherLocales(*m_CompletedRecipeData);
        m_TranslatedRecipe = recipe;
        RecipeManager::Instance()->StartRoutine(TranslateLater());
        SaveManager::Instance()->Save();
    }
    if (view) m_OnRecipeSaved();
}

const std::shared_ptr<CompletedRecipeData>& RecipeGallerySaver::GetCompletedRecipeData() {
    FinishTranslations();
    return m_CompletedRecipeData;
}

void RecipeGallerySaver::ForgetCompletedRecipeData() {
    m_CompletedRecipeData = nullptr;
    m_Untranslated.clear();
}

Routine RecipeGallerySaver::TranslateLater() {
    co_await WaitSeconds(TRANSLATION_DELAY);
    while (IsTranslating()) {
        TranslateNext();
        co_await NextFrame();
    }
}

void RecipeGallerySaver::TranslateNext() {
    const Locale locale = m_Untranslated.front();
    m_Untranslated.erase(m_Untranslated.begin());
    // A recipe left before its card was written in every language leaves the card in its own, as an older card is.
    if (!m_TranslatedRecipe || !m_CompletedRecipeData) {
        m_Untranslated.clear();
        return;
    }
    AddTranslation(*m_CompletedRecipeData, *m_TranslatedRecipe, locale);
}

void RecipeGallerySaver::FinishTranslations() {
    while (IsTranslating())
        TranslateNext();
}

std::shared_ptr<CompletedRecipeData> RecipeGallerySaver::BuildCardText(const Recipe& recipe) {
    return std::make_shared<CompletedRecipeData>(LocalizeCardText(BakingEnums::AssetNameToEnum(recipe.GetRecipeName())),
                                                 LocalizeCardText("INGREDIENTS_TITLE"), BuildIngredientText(recipe),
                                                 LocalizeCardText(recipe.GetInstructionsTitleKey()),
                                                 BuildInstructionText(recipe), std::nullopt, recipe.GetRecipeName());
}

std::shared_ptr<CompletedRecipeData> RecipeGallerySaver::BuildCompletedRecipeData() {
    const Recipe& recipe = *RecipeManager::Instance()->GetRecipe();
    std::shared_ptr<CompletedRecipeData> card = BuildCardText(recipe);
    AddTranslations(*card, recipe);
    return card;
}

std::vector<Locale> RecipeGallerySaver::GetOtherLocales(const CompletedRecipeData& card) {
    std::vector<Locale> others;
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization) return others;
    for (const std::optional<Locale>& locale : localization->GetSupportedLocales())
        if (locale && Strings::ToLower(locale->GetID()) != Strings::ToLower(card.GetRecipeLang()))
            others.push_back(*locale);
    return others;
}

void RecipeGallerySaver::AddTranslations(CompletedRecipeData& card, const Recipe& recipe) {
    for (const Locale& locale : GetOtherLocales(card))
        AddTranslation(card, recipe, locale);
}

void RecipeGallerySaver::AddTranslation(CompletedRecipeData& card, const Recipe& recipe, const Locale& locale) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization) return;
    // Reads the current language's texts again however the writing ends.
    struct Restore {
        ILocalizationService& Texts;
        ~Restore() { Texts.SetTextLocale(std::nullopt); }
    } restore{*localization};
    if (!localization->SetTextLocale(locale)) return;
    card.AddTranslation({locale.GetID(), LocalizeCardText(BakingEnums::AssetNameToEnum(recipe.GetRecipeName())),
                         LocalizeCardText("INGREDIENTS_TITLE"), BuildIngredientText(recipe),
                         LocalizeCardText(recipe.GetInstructionsTitleKey()), BuildInstructionText(recipe)});
}

}
