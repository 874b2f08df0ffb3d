/*
 * Checks how a text takes over the font registered for the recipe's language. The fixture
 * registers one Chinese font with a scale of 1.5, and a test sets the recipe language before it
 * builds the text, because the font is already applied when Build returns.
 */
#include "game/recipe/text/RecipeLocalizedFontText.h"

#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/text/BoundedText.h"
#include "game/recipe/RecipeManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::RecipeLocalizedFontTextTests {

class RecipeLocalizedFontTextTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Font = Resources::Load<Font>("Fonts/Chinese");
        LocalizedFont chinese(m_Font, {*Locale::Parse("zh")});
        chinese.SetScale(1.5f);
        CoreServices::Set<ILocalizationService>(std::make_shared<LocalizationService>(std::vector{chinese}));
    }

    Ref<SceneObject> MakeText() {
        return Build(R"(<Object scale="2 2 2"><TextMesh characterSize="2" /><BoundedText characterSizeMin="0.5" />
                          <RecipeLocalizedFontText /></Object>)");
    }

    std::shared_ptr<Font> m_Font;
};

TEST_F(RecipeLocalizedFontTextTest, TakesTheRecipeLanguagesFontAtItsScaleEachTimeItIsApplied) {
    RecipeManager::Instance()->SetRecipeLang("zh");
    const Ref<SceneObject> object = MakeText();
    const Ref<TextMesh> text = object->GetComponent<TextMesh>();
    EXPECT_EQ(text->GetFont(), m_Font);
    // The font's scale multiplies the sizes from the template: 2 × 1.5 = 3 for the text and 0.5 ×
    // 1.5 = 0.75 for its lower bound. The object's own scale of 2 is reset to 1.
    EXPECT_FLOAT_EQ(text->GetCharacterSize(), 3);
    EXPECT_FLOAT_EQ(object->GetComponent<BoundedText>()->CharacterSizeMin, 0.75f);
    EXPECT_EQ(object->GetLocalScale(), Vector3(1));

    // Applied again, the font is looked up from what the text shows now, and scales the sizes once more.
    object->GetComponent<RecipeLocalizedFontText>()->ForceRefresh();
    EXPECT_EQ(text->GetFont(), m_Font);
    // The scale builds on the current sizes, not the template's: 3 × 1.5 = 4.5 and 0.75 × 1.5 =
    // 1.125.
    EXPECT_FLOAT_EQ(text->GetCharacterSize(), 4.5f);
    EXPECT_FLOAT_EQ(object->GetComponent<BoundedText>()->CharacterSizeMin, 1.125f);

    // A size set by hand starts afresh: 4 × 1.5 = 6, whatever the size was before.
    object->GetComponent<RecipeLocalizedFontText>()->SetCharacterSize(4);
    EXPECT_FLOAT_EQ(text->GetCharacterSize(), 6);
}

TEST_F(RecipeLocalizedFontTextTest, ALanguageWithoutAFontOfItsOwnKeepsTheScenes) {
    RecipeManager::Instance()->SetRecipeLang("fr");
    const Ref<SceneObject> object = MakeText();
    // No font is registered for French, so size and object scale keep the template's 2.
    EXPECT_NE(object->GetComponent<TextMesh>()->GetFont(), m_Font);
    EXPECT_FLOAT_EQ(object->GetComponent<TextMesh>()->GetCharacterSize(), 2);
    EXPECT_EQ(object->GetLocalScale(), Vector3(2));
}

}
