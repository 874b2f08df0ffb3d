#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/items/BakingEnums.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/audio/DoughvaleAudioManager.h"
#include "game/menu/orders/views/SpecialOrderPopup.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/steps/SmallRecipeSteps.h"
#include "game/recipe/voice/VOData.h"
#include "game/steps/cutting/IngredientCuttingRecipeStep.h"
#include "game/steps/cutting/IngredientCuttingStepView.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"
#include "game/steps/ingredients/AddIngredientsStepView.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"
#include "game/steps/processing/BlendStepView.h"
#include "game/steps/revealing/IcingRecipeStep.h"
#include "game/steps/slicing/SlicingStepView.h"
#include "support/FlowTest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

namespace Kelto::Baking::VoiceContentTests {

using Cue = BakingVOController::sVOInfo;

/// The game started as it ships, so that the voice settings and the languages are the real ones.
class VoiceContentTest : public Testing::FlowTest {
protected:
    void SetUp() override { Boot(); }

    /// Checks `check` once in each language that the game speaks.
    template <typename Check>
    static void InEveryLanguage(Check check) {
        const auto localization = CoreServices::Get<ILocalizationService>();
        ASSERT_TRUE(localization);
        ASSERT_GE(localization->GetSupportedLocales().size(), 3u);
        for (const std::optional<Locale>& locale : localization->GetSupportedLocales()) {
            ASSERT_TRUE(locale);
            localization->SetLocale(*locale);
            check(locale->GetID());
        }
    }

    /// What the voice-over queue and the game's audio layer would play for the line.
    static bool IsHeard(const std::string& path) {
        return AudioManager::FindVO(path, AudioManager::Instance()->GetUseLocalizedVO()) &&
               BakingAudioManager::Instance()->GetClipFromLocalizedPath(path);
    }

    static std::vector<std::unique_ptr<Recipe>> LoadRecipes() {
        std::vector<std::unique_ptr<Recipe>> recipes;
        for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
            const XmlNode* recipe = Documents::FindResource(key);
            const std::string name = key.substr(key.rfind('/') + 1);
            // The tests' own recipes are not the game's.
            if (!recipe || recipe->Name != "recipe" || name.starts_with("Test")) continue;
            recipes.push_back(std::make_unique<Recipe>(name, key));
        }
        return recipes;
    }

    /// What each line says, in lower case, from the voice's script.
    static std::map<std::string, std::string> Script() {
        std::map<std::string, std::string> script;
        for (const auto& file :
             std::filesystem::directory_iterator(Application::GetProgramFolder() / "content/sound/voice")) {
            std::ifstream lines(file.path());
            for (std::string line; std::getline(lines, line);)
                if (const size_t bar = line.find(" | "); bar != std::string::npos && !line.starts_with("#"))
                    script[line.substr(0, bar)] = Strings::ToLower(line.substr(bar + 3));
        }
        return script;
    }
};

/// The speaker button beside the instructor replays the step's lines, so every step that shows her has some, and
/// every line of a recipe, replayed or not, has its clip in every language.
TEST_F(VoiceContentTest, EveryStepHasRepeatableLinesAndEveryLineOfARecipeIsHeard) {
    const std::vector<std::unique_ptr<Recipe>> recipes = LoadRecipes();
    ASSERT_GE(recipes.size(), 12u);
    InEveryLanguage([&](const std::string& language) {
        for (const std::unique_ptr<Recipe>& recipe : recipes)
            for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps()) {
                const std::string where =
                    fmt::format("{} step {} in {}", recipe->GetRecipeName(), step->GetStepNickName(), language);
                // The card, the last step, hides the instructor and her button.
                if (step->GetStepName() != "Final") {
                    EXPECT_FALSE(step->GetRepeatableVOs().empty()) << where << " has no repeatable lines";
                }
                std::vector<const RecipeStep::VOGroup*> groups;
                for (const auto* lists :
                     {&step->GetFTUXIntroVOs(), &step->GetIntroVOs(), &step->GetOutroVOs(), &step->GetRepeatableVOs()})
                    for (const RecipeStep::VOGroup& group : *lists)
                        groups.push_back(&group);
                for (const auto& [key, group] : step->GetCustomVOs())
                    groups.push_back(&group);
                for (const auto& [key, group] : step->GetPromptVOs())
                    groups.push_back(&group);
                for (const RecipeStep::VOGroup* group : groups) {
                    EXPECT_FALSE(group->empty()) << where;
                    for (const Cue& cue : *group)
                        EXPECT_TRUE(IsHeard(cue.m_VOPath)) << where << ": " << cue.m_VOPath;
                }
            }
    });
}

/// The lines that the code itself names, on the menu, in the recipe book, in the orders and in the steps.
TEST_F(VoiceContentTest, EveryLineTheCodeNamesIsHeardInEveryLanguage) {
    using Doughvale::DoughvaleAudioManager;
    using Doughvale::DoughvaleConstants;
    std::vector<std::string> paths = {
        "DVQS_RecipeBook_Intro_01",
        "DVQS_RecipeBook_Intro_02",
        "DVQS_Recipe_Idle",
        PulseNextButtonAnimation::INACTIVITY_VO_PATH,
        SpecialOrderPopup::INTRO_VO_PATH,
        FoodProcessingStepListener::OVERMIX_WARNING_VO,
        FoodProcessingStepListener::RETRY_VO,
        DoughvaleAudioManager::FTUX_TILT_POUR.m_VOPath,
        DoughvaleConstants::GetLockedVOPath("AnyOtherDessert"),
    };
    for (const std::string& dessert : DoughvaleConstants::SPECIFIC_VO_PATH)
        paths.push_back(DoughvaleConstants::GetLockedVOPath(dessert));
    for (const auto* cues : {&DoughvaleAudioManager::WELCOME_BACK_VOS, &DoughvaleAudioManager::UNAVAILABLE_DESSERT_VOS,
                             &VOData::DVQS_EARNED_DESSERT_GENERIC})
        for (const Cue& cue : *cues)
            paths.push_back(cue.m_VOPath);
    for (const auto& [recipe, cue] : VOData::DVQS_EARN_DESSERT)
        paths.push_back(cue.m_VOPath);
    for (const Cue* cue :
         {&VOData::RECIPES_COMMON_OVERMIX, &VOData::RECIPES_COMMON_TRYAGAIN_OVERBLEND, &VOData::DVQS_PROMPT_DRINKING1,
          &VOData::DVQS_PROMPT_DRINKING2, &VOData::DVQS_PROMPT_BRAIN_FREEZE})
        paths.push_back(cue->m_VOPath);
    InEveryLanguage([&](const std::string& language) {
        for (const std::string& path : paths)
            EXPECT_TRUE(IsHeard(path)) << path << " in " << language;
    });
}

/// Once the step can end the next button waits: after a decoration, a stick, a glass or a straw, the sprinkles, a
/// bite or a sip, the icing or a pressed-in base, a food colour, a cut fruit, or before a pick that may be left out.
/// The step's own reminder for that moment comes back less often than the button's, so that the child also hears to tap
/// the arrow.
TEST_F(VoiceContentTest, WhileTheNextButtonWaitsTheArrowsReminderComesFirst) {
    // The prompts that run while a step's next button waits. Greasing goes on by itself once the tin is covered.
    const auto waitingPrompts = [](RecipeStep& step) {
        std::set<std::string> keys{DecoratingStepView::DECORATE, AddToAnchorsStepViewBase::CHOOSE, "SPRINKLE",
                                   DoughvaleEatingStepView::CHECKMARK};
        if (dynamic_cast<const AddFoodColoringRecipeStep*>(&step) ||
            dynamic_cast<const AddDynamicIngredientsRecipeStep*>(&step))
            keys.emplace(AddIngredientsStepViewBase::ADDING);
        if (dynamic_cast<const RevealingRecipeStep*>(&step) && !dynamic_cast<const GreaseRecipeStep*>(&step))
            for (const auto& [key, prompts] : step.GetPromptVOs())
                keys.insert(key);
        if (dynamic_cast<const DrinkRecipeStep*>(&step)) keys.emplace("DRINK");
        if (dynamic_cast<const IngredientCuttingRecipeStep*>(&step) ||
            dynamic_cast<const FruitPopIngredientCuttingRecipeStep*>(&step))
            keys.emplace(IngredientCuttingStepViewBase::CHOOSE);
        return keys;
    };
    std::map<std::string, int> waits;
    for (const std::unique_ptr<Recipe>& recipe : LoadRecipes())
        for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps())
            for (const std::string& key : waitingPrompts(*step)) {
                const auto prompts = step->GetPromptVOs().find(key);
                if (prompts == step->GetPromptVOs().end() || prompts->second.empty()) continue;
                ++waits[key];
                EXPECT_GT(prompts->second.front().m_PromptTime, PulseNextButtonAnimation::DEFAULT_VO_DELAY)
                    << recipe->GetRecipeName() << " step " << step->GetStepNickName() << " repeats " << key
                    << " before the arrow's reminder";
            }
    EXPECT_EQ(waits["DECORATE"], 12);
    EXPECT_EQ(waits["Choose"], 8);
    EXPECT_EQ(waits["SPRINKLE"], 7);
    EXPECT_EQ(waits["CHECKMARK"], 10);
    EXPECT_EQ(waits["ADDING"], 14);
    EXPECT_EQ(waits["REVEALING"], 1);
    EXPECT_EQ(waits["DRINK"], 2);
    EXPECT_EQ(waits["CHOOSE"], 3);
}

/// The cheer after a cut names the pieces that the step asked for: a cake cut in two makes layers, a slab squares.
TEST_F(VoiceContentTest, TheCheerAfterACutNamesThePiecesItMade) {
    std::map<std::string, std::string> script = Script();
    const auto said = [&](const std::vector<RecipeStep::VOGroup>& groups) {
        std::string text;
        for (const RecipeStep::VOGroup& group : groups)
            for (const Cue& cue : group)
                text += script[cue.m_VOPath] + " ";
        return text;
    };
    const struct {
        const char* Asked;
        const char* Cheered;
    } pieces[] = {{"in two", "layers"}, {"squares", "squares"}};
    int cuts = 0;
    for (const std::unique_ptr<Recipe>& recipe : LoadRecipes())
        for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps()) {
            if (!dynamic_cast<const SlicingRecipeStep*>(step.get())) continue;
            ++cuts;
            const std::string intro = said(step->GetIntroVOs()), outro = said(step->GetOutroVOs());
            ASSERT_FALSE(outro.empty()) << recipe->GetRecipeName();
            for (const auto& piece : pieces)
                EXPECT_EQ(intro.find(piece.Asked) != std::string::npos, outro.find(piece.Cheered) != std::string::npos)
                    << recipe->GetRecipeName() << " asks: " << intro << "and cheers: " << outro;
        }
    EXPECT_EQ(cuts, 3);
}

/// The choice of an appliance ends the moment it starts and the next step's lines follow at once, so a line of its
/// own would be cut off before it is heard: what it has to say is the next step's first line.
TEST_F(VoiceContentTest, TheChoiceOfAnApplianceLeavesItsLineToTheStepThatFollows) {
    int choices = 0;
    for (const std::unique_ptr<Recipe>& recipe : LoadRecipes()) {
        const std::vector<std::shared_ptr<RecipeStep>>& steps = recipe->GetRecipeSteps();
        for (size_t index = 0; index < steps.size(); ++index) {
            if (!dynamic_cast<const ApplianceSelectionRecipeStep*>(steps[index].get())) continue;
            ++choices;
            const std::string where =
                fmt::format("{} step {}", recipe->GetRecipeName(), steps[index]->GetStepNickName());
            EXPECT_TRUE(steps[index]->GetFTUXIntroVOs().empty()) << where;
            EXPECT_TRUE(steps[index]->GetIntroVOs().empty()) << where;
            ASSERT_LT(index + 1, steps.size()) << where;
            EXPECT_FALSE(steps[index + 1]->GetIntroVOs().empty()) << where;
        }
    }
    EXPECT_GE(choices, 1);
}

/// An appliance's lines, and those of the steps that use it, are heard in every dessert that it serves: they are the
/// dessert's own or shared by all, and they name no other dessert's food (the oven cheered "they" for one cake).
TEST_F(VoiceContentTest, AnAppliancesLinesSpeakOfTheDessertInIt) {
    std::map<std::string, std::string> script = Script();
    struct Dessert {
        std::string Prefix;
        std::set<std::string> Words;
    };
    // How each dessert's own lines begin, and the words by which they call what it makes.
    const std::map<std::string, Dessert> desserts = {
        {"BerryDoughnuts", {"Doughnuts", {"doughnut", "doughnuts"}}},
        {"BerrySmoothie", {"Smoothie", {"smoothie", "smoothies"}}},
        {"BrowniesSundae2", {"Brownies", {"brownie", "brownies", "sundae"}}},
        {"CakePops", {"CakePops", {"cake", "cake pop", "cake pops"}}},
        {"CandyApple", {"CandyApple", {"candy apple", "candy apples"}}},
        {"ChocolateCake2", {"ChocolateCake", {"cake", "chocolate cake"}}},
        {"CrispySquares", {"Crispy", {"crispy square", "crispy squares"}}},
        {"Cupcakes2", {"Cupcakes", {"cupcake", "cupcakes"}}},
        {"FruitPops", {"FruitPops", {"fruit pop", "fruit pops"}}},
        {"PometteTarvelle2", {"Tart", {"tart", "tarts"}}},
        {"PrincessCake2", {"Princess", {"cake", "princess cake"}}},
        {"RainbowSlush", {"Slush", {"slush"}}}};
    // The lines that an appliance's template plays by itself when it is done or has gone wrong.
    const auto templateLines = [](const std::string& appliance) {
        std::vector<std::string> lines;
        const XmlNode* found = Documents::FindResource("Prefabs/GameScene/ApplianceTool/" + appliance);
        if (!found) return lines;
        const XmlNode object = Documents::ExpandObject(*found);
        for (const XmlNode& component : object.Children)
            for (const char* field : {"successReactionVOPath", "failReactionVOPath"})
                if (const std::optional<std::string> path = component.GetAttribute(field); path && !path->empty())
                    lines.push_back(*path);
        return lines;
    };
    int ownLines = 0;
    std::vector<std::unique_ptr<Recipe>> recipes = LoadRecipes();
    EXPECT_EQ(recipes.size(), desserts.size());
    for (const std::unique_ptr<Recipe>& recipe : recipes) {
        ASSERT_TRUE(desserts.contains(recipe->GetRecipeName())) << recipe->GetRecipeName();
        const Dessert& own = desserts.at(recipe->GetRecipeName());
        for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps()) {
            if (step->GetAppliances().empty()) continue;
            std::vector<std::string> lines;
            for (const std::string& appliance : step->GetAppliances())
                for (const std::string& line : templateLines(appliance)) {
                    lines.push_back(line);
                    ++ownLines;
                }
            for (const auto* groups : {&step->GetFTUXIntroVOs(), &step->GetIntroVOs(), &step->GetOutroVOs()})
                for (const RecipeStep::VOGroup& group : *groups)
                    for (const Cue& cue : group)
                        lines.push_back(cue.m_VOPath);
            for (const auto* keyed : {&step->GetPromptVOs(), &step->GetCustomVOs()})
                for (const auto& [key, group] : *keyed)
                    for (const Cue& cue : group)
                        lines.push_back(cue.m_VOPath);
            for (const std::string& line : lines) {
                const std::string where =
                    fmt::format("{} step {} says {}", recipe->GetRecipeName(), step->GetStepNickName(), line);
                ASSERT_TRUE(script.contains(line)) << where;
                const std::string prefix = line.substr(0, line.find('_'));
                for (const auto& [name, other] : desserts)
                    EXPECT_TRUE(other.Prefix != prefix || &other == &own) << where << ", a line of " << name;
                // Words only, between spaces; what the dessert's own lines call it is taken out first, so that a
                // tray of "fruit pops" is not also heard as another dessert's pops.
                std::string text = " " + script[line] + " ";
                std::ranges::replace_if(
                    text, [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); }, ' ');
                const auto at = [&](const std::string& words) { return text.find(" " + words + " "); };
                for (const std::string& words : own.Words)
                    for (size_t found = at(words); found != std::string::npos; found = at(words))
                        text.replace(found + 1, words.size(), std::string(words.size(), ' '));
                for (const auto& [name, other] : desserts)
                    for (const std::string& words : other.Words)
                        EXPECT_EQ(at(words), std::string::npos)
                            << where << ": \"" << script[line] << "\" names " << name << "'s " << words;
            }
        }
    }
    // The ovens and the freezers speak for themselves in seven desserts.
    EXPECT_GE(ownLines, 14);
}

/// Before the batter goes in, the greasing intro speaks of the dessert that the tin is for, and of no other.
TEST_F(VoiceContentTest, TheGreasingIntroNamesTheDessertItsTinIsFor) {
    std::map<std::string, std::string> script = Script();
    // The word by which each greased dessert's lines call it.
    const std::map<std::string, std::string> desserts = {{"BerryDoughnuts", "doughnut"}, {"BrowniesSundae2", "brownie"},
                                                         {"ChocolateCake2", "cake"},     {"CrispySquares", "squares"},
                                                         {"PometteTarvelle2", "tart"},   {"PrincessCake2", "cake"}};
    std::set<std::string> words;
    for (const auto& dessert : desserts)
        words.insert(dessert.second);
    int greased = 0;
    for (const std::unique_ptr<Recipe>& recipe : LoadRecipes())
        for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps()) {
            if (!dynamic_cast<const GreaseRecipeStep*>(step.get())) continue;
            ++greased;
            ASSERT_TRUE(desserts.contains(recipe->GetRecipeName())) << recipe->GetRecipeName();
            const std::string& own = desserts.at(recipe->GetRecipeName());
            std::string intro;
            for (const RecipeStep::VOGroup& group : step->GetIntroVOs())
                for (const Cue& cue : group)
                    intro += script[cue.m_VOPath] + " ";
            for (const std::string& word : words)
                EXPECT_EQ(intro.find(word) != std::string::npos, word == own)
                    << recipe->GetRecipeName() << " greases with: " << intro << "(" << word << ")";
        }
    EXPECT_EQ(greased, static_cast<int>(desserts.size()));
}

/// A step's reminder names only what its counter holds: the child looks for what she hears.
TEST_F(VoiceContentTest, AnIngredientsPromptNamesOnlyWhatItsCounterHolds) {
    std::map<std::string, std::string> script = Script();
    const auto localization = CoreServices::Get<ILocalizationService>();
    localization->SetLocale(*Locale::Parse("en"));
    // Every ingredient that some counter offers, by the name the lines call it, longest names first so that "the
    // white chocolate" is not also heard as "the chocolate".
    std::vector<std::unique_ptr<Recipe>> recipes = LoadRecipes();
    std::map<std::string, std::set<std::string>, decltype([](const std::string& a, const std::string& b) {
                 return a.size() != b.size() ? a.size() > b.size() : a < b;
             })>
        spoken;
    for (const std::unique_ptr<Recipe>& recipe : recipes)
        for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps())
            if (const auto* adding = dynamic_cast<const AddIngredientsRecipeStep*>(step.get()))
                for (const auto& [name, entries] : adding->ToAddIngredientsList()) {
                    const std::optional<std::string> text =
                        localization->FindText("INGREDIENT_" + BakingEnums::AssetNameToEnum(name));
                    if (text && !text->empty()) spoken[Strings::ToLower(*text)].insert(name);
                }
    ASSERT_TRUE(spoken.contains("the butter"));
    int steps = 0;
    for (const std::unique_ptr<Recipe>& recipe : recipes)
        for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps()) {
            const auto* adding = dynamic_cast<const AddIngredientsRecipeStep*>(step.get());
            if (!adding) continue;
            ++steps;
            // The sentences that send the child to pick something up: "the ice is waiting" speaks of what is in the
            // jar already.
            std::string said;
            for (const auto& [key, group] : step->GetPromptVOs())
                for (const Cue& cue : group) {
                    std::string line = script[cue.m_VOPath];
                    std::ranges::replace_if(
                        line, [](char c) { return c == '!' || c == '?'; }, '.');
                    for (const std::string& sentence : Strings::Split(line, '.'))
                        if (sentence.find("drag ") != std::string::npos ||
                            sentence.find("pick up ") != std::string::npos)
                            said += " " + sentence + " ";
                }
            for (const auto& [name, ingredients] : spoken)
                for (size_t at = said.find(name); at != std::string::npos; at = said.find(name, at)) {
                    const size_t end = at + name.size();
                    if (std::isalpha(static_cast<unsigned char>(said[at - 1])) ||
                        std::isalpha(static_cast<unsigned char>(said[end]))) {
                        at = end;
                        continue;
                    }
                    EXPECT_TRUE(std::ranges::any_of(ingredients,
                                                    [&](const std::string& ingredient) {
                                                        return adding->ToAddIngredientsList().count(ingredient) > 0;
                                                    }))
                        << recipe->GetRecipeName() << " step " << step->GetStepNickName() << " asks for " << name
                        << ", not on its counter";
                    said.replace(at, name.size(), std::string(name.size(), ' '));
                }
        }
    EXPECT_GE(steps, 12);
}

/// A line that has no clip plays nothing, but says so.
TEST_F(VoiceContentTest, ALineWithoutAClipIsLoggedByName) {
    AudioManager::Instance()->PlayVOSFX("DVQS_NoSuchLine");
    BakingAudioManager::Instance()->PlayVOSFX("DVQS_NoSuchLine");
    AudioManager::Instance()->PlayVOSFX("DVQS_Instruction_confirm_arrow");
    EXPECT_EQ(TakeLog("There is no voice-over clip \"DVQS_NoSuchLine\"."), 2);
    EXPECT_EQ(TakeLog("There is no voice-over clip"), 0);
}

/// Lines spoken in one language lie in its folder, and Canadian French borrows those of French.
class LocalizedVoiceTest : public VoiceContentTest {
protected:
    void SetUp() override {
        WriteContent("resources/Configs/Localization_GooglePlay.json",
                     R"({"DefaultLocale": "en", "SupportedLocales": ["en", "fr", "fr-CA", "es"],
                         "LocaleFallbacks": {"fr-CA": "fr"}, "CustomFallbacks": {}})");
        const ContentFile clip{.Path = Application::GetProgramFolder() / "content/resources/Audio/VO/Slicing_Done.ogg"};
        WriteContent("resources/Audio/VO/fr/Test_OnlyInFrench.ogg", clip.ReadAll());
        VoiceContentTest::SetUp();
    }
};

TEST_F(LocalizedVoiceTest, CanadianFrenchPlaysTheFrenchLineWhereItHasNoneOfItsOwn) {
    // As shipped, every language speaks the one set of lines, which needs no folder of its own.
    EXPECT_FALSE(AudioManager::Instance()->GetUseLocalizedVO());
    AudioManager::Instance()->SetUseLocalizedVO(true);
    const auto localization = CoreServices::Get<ILocalizationService>();
    const struct {
        const char* Language;
        bool Heard;
    } cases[] = {{"fr-CA", true}, {"fr", true}, {"es", false}, {"en", false}};
    for (const auto& c : cases) {
        localization->SetLocale(*Locale::Parse(c.Language));
        ASSERT_EQ(localization->GetLocale()->GetID(), Locale::Parse(c.Language)->GetID());
        EXPECT_EQ(bool(BakingAudioManager::Instance()->GetClipFromLocalizedPath("Test_OnlyInFrench")), c.Heard)
            << c.Language;
    }
}

}
