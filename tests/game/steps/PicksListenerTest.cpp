/*
 * Boots the game, puts an AddDynamicIngredientsStepListener on an object of its own and compares
 * the voice cues it lists for an ingredient id with expected paths. Each test gets a new listener
 * from SetUp, and Paths reduces its cues to their path strings, in the order given.
 */
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/locales/Locale.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "support/FlowTest.h"

namespace Kelto::Baking::PicksListenerTests {

/// The cues that the picks' listener may choose from, in English and in another language.
class PicksListenerTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        Boot();
        m_Listener = SceneObject::Create("Listener")->AddComponent<AddDynamicIngredientsStepListener>();
    }

    void TearDown() override {
        if (m_Listener) m_Listener->GetObject().DestroyNow();
        FlowTest::TearDown();
    }

    std::vector<std::string> Paths(const std::string& ingredient) const {
        std::vector<std::string> paths;
        for (const BakingVOController::sVOInfo& cue : m_Listener->CuesFor(ingredient))
            paths.push_back(cue.m_VOPath);
        return paths;
    }

    Ref<AddDynamicIngredientsStepListener> m_Listener;
};

TEST_F(PicksListenerTest, InEnglishTheNameItsFactTheGenericLinesAndItsGroupMayBeSaid) {
    struct Case {
        const char* Ingredient;
        const char* Name;
        // The name and its fact, then 13 generic lines, then the group's own: for Chia 2 + 13 + 5
        // = 20, so the last path, at index 19, is the fifth plural line.
        size_t Count;
        const char* Last;
    };
    for (const Case& row : {
             Case{"Chia", "Ingredients/QDVKS_Ingredients_Chiaseeds", 2 + 13 + 5,
                  "Ingredients/QDVKS_Ingredients_info_plural_5"},
             Case{"Honey", "Ingredients/QDVKS_Ingredients_Honey", 2 + 13 + 3,
                  "Ingredients/QDVKS_Ingredients_info_singular_3"},
             Case{"Parsnip", "", 2 + 13 + 3, "Ingredients/QDVKS_Ingredients_info_singular_3"},
         }) {
        const std::vector<std::string> paths = Paths(row.Ingredient);
        // Stops the test on a wrong count, since the lines below index the list and call back(),
        // which needs an element.
        ASSERT_EQ(paths.size(), row.Count) << row.Ingredient;
        EXPECT_EQ(paths[0], row.Name) << row.Ingredient;
        EXPECT_EQ(paths[1], std::string(row.Name) + "_info") << row.Ingredient;
        EXPECT_EQ(paths[2], "Ingredients/QDVKS_Ingredients_info_generic_1");
        EXPECT_EQ(paths.back(), row.Last) << row.Ingredient;
    }
    EXPECT_FLOAT_EQ(m_Listener->CuesFor("Chia").front().m_DelayToNextVO, 0.1f);
}

TEST_F(PicksListenerTest, InAnotherLanguageOnlyTheNameMayBeSaid) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    ASSERT_TRUE(localization);
    const std::optional<Locale> french = Locale::Parse("fr");
    ASSERT_TRUE(french);
    // The listener was made in SetUp, before this switch, so its cues have to follow a change of
    // language made later.
    localization->SetLocale(*french);
    // Compares the whole list, so a fact, generic or group line left in would fail too.
    EXPECT_EQ(Paths("Hazelnut"), std::vector<std::string>{"Ingredients/QDVKS_Ingredients_Hazelnuts"});
}

}
