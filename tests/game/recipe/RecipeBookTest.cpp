#include "game/recipe/cards/RecipeBook.h"

#include "engine/render/Texture2D.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/text/BoundedText.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/cards/CompletedRecipeData.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/cards/RecipeData.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::RecipeBookTests {

constexpr const char* FLOW = R"(
    <flow>
      <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
    </flow>)";

/// The test cake's texts, and the card's headings, in each language.
const std::map<std::string, std::string> STRINGS = {
    {"en", R"({"TEST_CAKE": "Sunny Lemon Cake", "INGREDIENTS_TITLE": "You will need",
               "INSTRUCTIONS_TITLE": "Let's bake!", "RECIPE_BOOK_TITLE": "My Recipes",
               "TEST_CAKE_INGREDIENTS": "2 cups of flour\n1 cup of sugar\n3 eggs\n1 lemon",
               "TEST_CAKE_STEPS": "{0}\nBake it in the oven\nAdd a little sunshine", "TEST_CAKE_MIX": "Mix everything in a big bowl"})"},
    {"fr", R"({"TEST_CAKE": "Gâteau soleil au citron", "INGREDIENTS_TITLE": "Il te faut",
               "INSTRUCTIONS_TITLE": "On cuisine !", "RECIPE_BOOK_TITLE": "Mes recettes",
               "TEST_CAKE_INGREDIENTS": "2 tasses de farine\n1 tasse de sucre\n3 œufs\n1 citron",
               "TEST_CAKE_STEPS": "{0}\nFais-le cuire au four\nAjoute un peu de soleil", "TEST_CAKE_MIX": "Mélange tout dans un grand bol"})"},
    {"es", R"({"TEST_CAKE": "Pastel soleado de limón", "INGREDIENTS_TITLE": "Necesitas",
               "INSTRUCTIONS_TITLE": "¡A cocinar!", "RECIPE_BOOK_TITLE": "Mis recetas",
               "TEST_CAKE_INGREDIENTS": "2 tazas de harina\n1 taza de azúcar\n3 huevos\n1 limón",
               "TEST_CAKE_STEPS": "{0}\nHornéalo\nAñade un poco de sol", "TEST_CAKE_MIX": "Mézclalo todo en un bol grande"})"},
};

constexpr Vector2 NEXT_BUTTON{420, -290};
constexpr Vector2 EXIT_BUTTON{440, -290};

class RecipeBookTest : public Testing::FlowTest {
protected:
    RecipeBookTest() {
        for (const auto& [language, strings] : STRINGS)
            WriteContent("resources/Configs/Localization/" + language + "/strings.json", strings);
        WriteContent("resources/XML/Flow/0Test.xml", FLOW);
        WriteContent("resources/XML/FlowOverrides.xml",
                     R"(<flow><view key="SPLASH" name="TestRecipeMenu" trackTelemetry="false" /></flow>)");
    }

    /// What `Boot` does after its files are written, for a launch of its own.
    void AwaitStartUp() {
        ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
        WaitForFlow();
    }

    static void SetLanguage(const std::string& language) {
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(language));
    }

    static Ref<RecipeStepViewBase> GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }

    void TapNextWhenShown() {
        ASSERT_TRUE(StepUntil([] {
            const Ref<RecipeStepViewBase> view = GetStepView();
            return view && view->GetNextButton()->GetObject().IsActiveInHierarchy();
        }));
        Tap(NEXT_BUTTON);
        WaitForFlow();
    }

    /// Plays the test cake to its card, with a picture of the counter for the dessert's photo.
    void BakeToTheCard(const std::string& language) {
        SetLanguage(language);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestCake"));
        WaitForFlow();
        TapNextWhenShown();
        ASSERT_TRUE(StepUntil(
            [] { return GetStepView() && GetStepView()->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
        s_Photo = Testing::DrawScreen().Pixels;
        RecipeHooks::GetRecipePhoto = [] { return s_Photo; };
        TapNextWhenShown();
        ASSERT_EQ(GetViewKey(), "FINAL_RECIPE_STEP");
        StepSeconds(1);
    }

    static inline std::shared_ptr<Texture2D> s_Photo;
};

TEST_F(RecipeBookTest, AFinishedRecipeLeavesItsCardWhichTheBookShowsAfterARestart) {
    RunLaunch([&] {
        AwaitStartUp();
        BakeToTheCard("en");
        const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
        ASSERT_TRUE(card && card->GetCompletedRecipeData());
        EXPECT_EQ(card->GetCompletedRecipeData()->GetRecipeTitle(), "Sunny Lemon Cake");
        EXPECT_EQ(card->GetCompletedRecipeData()->GetInstructions(),
                  "1. Mix everything in a big bowl\n/\n2. Bake it in the oven\n/\n3. Add a little sunshine\n/\n");
        Testing::Screenshot("RecipeCard_en");
        Tap(EXIT_BUTTON);
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "MAIN_MENU");
        EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
    });
    RunLaunch([&] {
        AwaitStartUp();
        const std::optional<RecipeData> entry = RecipeData::Load(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GetRecipeKey(), "TestCake");
        Go("GO_TO_RECIPE_BOOK");
        ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
        StepSeconds(1);
        Testing::Screenshot("RecipeBook_en");
    });
}

TEST_F(RecipeBookTest, TheCardIsWrittenInTheLanguageOfThePlay) {
    for (const char* language : {"fr", "es"}) {
        RunLaunch([&] {
            AwaitStartUp();
            BakeToTheCard(language);
            const Ref<FinalStepView> card = GetFlow()->GetCurrentView().As<FinalStepView>();
            ASSERT_TRUE(card && card->GetCompletedRecipeData());
            EXPECT_EQ(card->GetCompletedRecipeData()->GetRecipeLang(), language);
            Testing::Screenshot(fmt::format("RecipeCard_{}", language));
            Go("GO_TO_RECIPE_BOOK");
            StepSeconds(1);
            Testing::Screenshot(fmt::format("RecipeBook_{}", language));
        });
    }
}

}
