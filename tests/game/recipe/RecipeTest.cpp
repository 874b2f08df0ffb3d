/*
 * Reads recipes from small XML texts and checks the model that results: components by type, steps
 * in order, and for each component the last step that needs it. The fixture's Read writes the text
 * as a resource and constructs a Recipe from it, so a test sees exactly what the constructor makes
 * of the file. Some faults are logged and passed over while others stop the whole recipe with a
 * LoadError, and the tests pin down which is which. Later tests change a step while it is in use,
 * through its added items and prompts, and the last one checks the game's own recipes against its
 * strings.
 */
#include "game/recipe/model/Recipe.h"

#include "engine/resources/Documents.h"
#include "engine/resources/Resources.h"
#include "framework/flow/localization/TextProcessors.h"
#include "framework/ui/components/scrollers/ScrollDataItem.h"
#include "game/items/BakingEnums.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/steps/SmallRecipeSteps.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::RecipeTests {

using testing::ElementsAre;

class RecipeTest : public Testing::EngineTest {
protected:
    std::unique_ptr<Recipe> Read(std::string_view xml, const std::string& name = "Cake") {
        // The file is written with its folder and extension, but the recipe is opened by the
        // resource key, which has neither resources/ nor .xml. A second Read with the same name
        // replaces the file.
        WriteContent("resources/XML/Recipes/" + name + ".xml", xml);
        return std::make_unique<Recipe>(name, "XML/Recipes/" + name);
    }
};

TEST_F(RecipeTest, ReadsComponentsAndTheLastStepThatUsesEach) {
    const auto recipe = Read(R"(
        <recipe ingredientKey="CAKE_INGREDIENTS" instructionKey="CAKE_INSTRUCTIONS">
          <Components>
            <Component name="Bowl" prefabName="BigBowl" type="BOWL" activeOnLoad="True" />
            <Component name="Bowl" type="DESSERT" repositionOnLoad="yes" copyFrom="Bowl" />
            <Component name="Whisk" type="APPLIANCE_TOOL" />
            <Component name="Bowl" type="BOWL" prefabName="Other" />
            <Component name="Spare" type="RECIPE_ITEM" />
          </Components>
          <steps>
            <Empty><components><component name="Bowl" /></components></Empty>
            <Unheard />
            <Empty><Actions><Action type="Destroy" itemID="Whisk" actionTime="DisplayCompleted" /></Actions></Empty>
            <Empty><components><component name="Bowl" tag="BowlTo" /></components></Empty>
          </steps>
        </recipe>)");
    // Names have to be unique within a type only. The dessert called Bowl is accepted beside the
    // bowl, and the second Bowl of type BOWL is the duplicate.
    EXPECT_EQ(TakeLog("component named Bowl of type BOWL is already registered"), 1);
    // The class of a step is looked up by its element name plus RecipeStep. An unknown one is
    // logged and dropped, and the steps after it close up, so four elements give the indexes 0 to
    // 2.
    EXPECT_EQ(TakeLog("UnheardRecipeStep is not the name of a derived class"), 1);

    const RecipeComponent& bowl = recipe->GetBowls()->at("Bowl");
    EXPECT_EQ(bowl.GetPrefabName(), "BigBowl");
    EXPECT_TRUE(bowl.GetActiveOnLoad());
    EXPECT_FALSE(bowl.GetRepositionOnLoad());
    const RecipeComponent& dessert = recipe->GetDesserts()->at("Bowl");
    // The text yes counts as false for this attribute and raises no error, while True with a
    // capital is accepted above.
    EXPECT_FALSE(dessert.GetRepositionOnLoad());
    EXPECT_EQ(dessert.GetCopyFrom(), "Bowl");
    // The duplicate ends the block: nothing after it is read.
    EXPECT_EQ(recipe->GetCustomRecipeItems(), nullptr);

    ASSERT_EQ(recipe->GetNbRecipeSteps(), 3);
    EXPECT_EQ(recipe->GetRecipeStep(2)->GetStepIndex(), 2);
    // A step refers to components by name alone, so its mention of Bowl in step 2 extends the life
    // of the bowl and of the dessert with the same name.
    EXPECT_EQ(bowl.GetUnloadRecipeStepIndex(), 2);
    EXPECT_EQ(dessert.GetUnloadRecipeStepIndex(), 2);
    // An action counts as a use as well: the whisk appears in no component list, only in the
    // Destroy action of step 1.
    EXPECT_EQ(recipe->GetTools()->at("Whisk").GetUnloadRecipeStepIndex(), 1);
    EXPECT_EQ(recipe->GetIngredientKey(), "CAKE_INGREDIENTS");
    // An index outside the range gives null on either side, so callers can step past the ends and
    // test the result.
    EXPECT_EQ(recipe->GetRecipeStep(-1), nullptr);
    EXPECT_EQ(recipe->GetRecipeStep(3), nullptr);
}

TEST_F(RecipeTest, WhatAnItemCopiesFromStaysUntilTheCopyIsMade) {
    const auto recipe = Read(R"(
        <recipe>
          <Components>
            <Component name="Bowl" type="BOWL" />
            <Component name="Tray" type="BOWL" />
            <Component name="Cake" type="DESSERT" copyFrom="Tray" />
            <Component name="Crumbs" type="DESSERT" copyFrom="Bowl" />
          </Components>
          <steps>
            <Empty><components><component name="Bowl" /></components></Empty>
            <Empty><components><component name="Tray" /><component name="Crumbs" /></components></Empty>
            <Empty />
            <Empty><Actions><Action type="Copy" itemID="Cake" /></Actions></Empty>
            <Empty><components><component name="Cake" /></components></Empty>
          </steps>
        </recipe>)");
    // The tray is last listed in step 1, but the cake copied from it first appears in step 3, so
    // it has to live until then. The cake's own last use in step 4 does not matter to the tray,
    // because the copy exists by that time.
    EXPECT_EQ(recipe->GetBowls()->at("Tray").GetUnloadRecipeStepIndex(), 3) << "kept for the cake's copy";
    // The bowl's own last use is step 0, and the crumbs copied from it first appear in step 1.
    EXPECT_EQ(recipe->GetBowls()->at("Bowl").GetUnloadRecipeStepIndex(), 1) << "kept one step, for the crumbs";
    EXPECT_EQ(recipe->GetDesserts()->at("Cake").GetUnloadRecipeStepIndex(), 4);
}

TEST_F(RecipeTest, FaultyDataStopsTheWholeRecipe) {
    // The faults in order: a type in the wrong case, a component without a name, two booleans that
    // are neither true nor false, a step's component without a name, an unknown action time, and a
    // custom voice-over key used twice.
    for (const char* xml : {
             R"(<r><Components><Component name="A" type="Bowl" /></Components></r>)",
             R"(<r><Components><Component type="BOWL" /></Components></r>)",
             R"(<r moreAppsEnabled="maybe" />)",
             R"(<r><steps><Empty takeRecipePhoto="yes" /></steps></r>)",
             R"(<r><steps><Empty><components><component tag="BowlTo" /></components></Empty></steps></r>)",
             R"(<r><steps><Empty><Actions><Action actionTime="Later" /></Actions></Empty></steps></r>)",
             R"(<r><steps><Empty><VoiceOvers><CustomVoiceOver key="A"><VoiceOver path="x" /></CustomVoiceOver>
                <CustomVoiceOver key="A"><VoiceOver path="y" /></CustomVoiceOver></VoiceOvers></Empty></steps></r>)",
         }) {
        EXPECT_THROW(Read(xml), LoadError) << xml;
    }
}

TEST_F(RecipeTest, AMissingFileLeavesAnEmptyRecipe) {
    // Constructed directly, since Read would create the file. Unlike faulty data, a missing file
    // does not throw: it is logged once and the recipe has no steps.
    const Recipe recipe("Nothing", "XML/Recipes/Nothing");
    EXPECT_EQ(TakeLog(" The path to recipe named XML/Recipes/Nothing doesn't exist "), 1);
    EXPECT_EQ(recipe.GetNbRecipeSteps(), 0);
}

TEST_F(RecipeTest, ReadsQuantityTexts) {
    // Reading stops at the first part that makes no sense and keeps what came before: "1 x" and "1
    // 2 3" give 1, and "2 1/0" gives 2. Where nothing usable came before, as in "abc" or "3/", the
    // result is 0.
    const std::pair<const char*, float> cases[] = {
        {"1 1/2", 1.5f}, {"1/2", 0.5f}, {"3/4", 0.75f}, {"2", 2},     {"0.5", 0.5f},
        {"abc", 0},      {"1 x", 1},    {"1 2 3", 1},   {"2 1/0", 2}, {"3/", 0},
    };
    for (const auto& [text, quantity] : cases) {
        const RecipeIngredient ingredient("Sugar", std::string(text), eIngredientUnit::CUP);
        EXPECT_FLOAT_EQ(ingredient.GetQuantity(), quantity) << text;
        EXPECT_FLOAT_EQ(ingredient.GetInitialQuantity(), quantity) << text;
        // The text is kept as written even if it could not be understood.
        EXPECT_EQ(ingredient.GetFraction(), text);
    }
    // The two are "2 1/0", with a denominator of zero, and "3/", which has none.
    EXPECT_EQ(TakeLog("has no usable denominator"), 2);

    RecipeIngredient sugar("Sugar", 2.0f, eIngredientUnit::CUP);
    // Taking some away leaves the initial quantity at 2. Adding 2 to the remaining 1 gives 3, and
    // the initial quantity becomes that new total, not 2 + 2.
    sugar.AddQuantity(-1);
    EXPECT_FLOAT_EQ(sugar.GetQuantity(), 1);
    EXPECT_FLOAT_EQ(sugar.GetInitialQuantity(), 2);
    sugar.AddQuantity(2);
    EXPECT_FLOAT_EQ(sugar.GetInitialQuantity(), 3);
}

TEST_F(RecipeTest, AStepWithoutAttributesTakesTheDefaults) {
    const auto recipe = Read("<r><steps><Empty /></steps></r>");
    const RecipeStep& step = *recipe->GetRecipeStep(0);
    EXPECT_EQ(step.GetStepName(), "Empty");
    // Without a nickname the step's name is used, and the scene name is built from that name in
    // capitals.
    EXPECT_EQ(step.GetStepNickName(), "Empty");
    EXPECT_EQ(step.GetStepSceneName(), "GO_TO_EMPTY_RECIPE_STEP");
    // The value -1 means that no section was given, which differs from section 0.
    EXPECT_EQ(step.GetInstructionSectionIndex(), -1);
    EXPECT_TRUE(step.GetSelectAppliance());
    EXPECT_TRUE(step.GetTelemetryEnabled());
    EXPECT_TRUE(step.CanShowMoreApps());
    EXPECT_TRUE(step.GetStopVOOnClose());
    EXPECT_EQ(step.GetBakingTrayData(), nullptr);
}

TEST_F(RecipeTest, ReadsAStepsAttributesAndBlocks) {
    const auto recipe = Read(R"(
        <r><steps>
          <Payoff stepNickName="Show" instructionSectionIndex="two" muteMusicForConfetti="true" categoryTypes="A, ,,B"
                  takeRecipePhotoInPayoff="FALSE">
            <Appliances applianceType="Mixer"><Appliance name="Hand" /><Appliance /><Appliance name="Hand" /></Appliances>
            <Telemetry><Method key="k" name="a" /><Method key="k" name="" /><Method key="k" name="b" /></Telemetry>
            <VoiceOvers>
              <IntroVoiceOver><VoiceOver path="Hello" queue="" doNotPlayTime="1.5" /><VoiceOver /></IntroVoiceOver>
              <IntroVoiceOver />
              <OutroVoiceOver><VoiceOver path="Bye" queue="no" force="TRUE" animationType="REACT_NORMAL" /></OutroVoiceOver>
              <PromptVoiceOver key="Wait" promptTime="5"><VoiceOver path="Tap" /></PromptVoiceOver>
              <PromptVoiceOver key="Hurry" promptTime="5" firstPromptTime="2"><VoiceOver path="Now" /></PromptVoiceOver>
            </VoiceOvers>
          </Payoff>
        </steps></r>)");
    auto& step = static_cast<PayoffRecipeStep&>(*recipe->GetRecipeStep(0));
    EXPECT_EQ(step.GetStepNickName(), "Show");
    EXPECT_EQ(step.GetStepSceneName(), "GO_TO_PAYOFF_RECIPE_STEP");
    // The attribute is present but not a number, and reads as 0. An absent attribute would give
    // -1.
    EXPECT_EQ(step.GetInstructionSectionIndex(), 0);
    EXPECT_FALSE(step.GetMuteMusicForConfetti());
    EXPECT_TRUE(step.ShouldSkipStepOnPrevious());
    EXPECT_FALSE(step.GetTakeRecipePhotoInPayoff());
    // The list "A, ,,B" is split at the commas, and the part with nothing in it disappears. The
    // part holding a blank survives and is trimmed afterwards, which leaves one empty entry
    // between A and B.
    EXPECT_THAT(step.GetCategoryTypes(), ElementsAre("A", "", "B"));
    EXPECT_EQ(step.GetApplianceType(), "Mixer");
    // An appliance without a name is left out, but a repeated name is kept twice.
    EXPECT_THAT(step.GetAppliances(), ElementsAre("Hand", "Hand"));
    // Entries with the same key are gathered under it in document order, without the one that has
    // an empty name.
    EXPECT_THAT(step.GetStepTelemetry().at("k"), ElementsAre("a", "b"));

    // Each intro block becomes one group. The voice-over without a path is dropped from the first
    // group, and the second block, having none, leaves no group behind.
    ASSERT_EQ(step.GetIntroVOs().size(), 1u);
    ASSERT_EQ(step.GetIntroVOs()[0].size(), 1u);
    const BakingVOController::sVOInfo& hello = step.GetIntroVOs()[0][0];
    EXPECT_TRUE(hello.m_IsQueued);
    EXPECT_FALSE(hello.m_IsForced);
    EXPECT_FLOAT_EQ(hello.m_DoNotPlayTime, 1.5f);
    const BakingVOController::sVOInfo& bye = step.GetOutroVOs()[0][0];
    EXPECT_FALSE(bye.m_IsQueued);
    EXPECT_TRUE(bye.m_IsForced);
    EXPECT_EQ(bye.m_AnimationName, "REACT_NORMAL");

    // The prompt that stands first in the document is current at the start, although Hurry would
    // come first by name.
    EXPECT_EQ(step.GetCurrentPromptKey(), "Wait");
    EXPECT_FLOAT_EQ(step.GetCurrentPromptTime(), 5);
    // An unknown key is ignored and the current prompt stays, so there is still a valid time to
    // read.
    step.SetCurrentPromptKey("Nobody");
    EXPECT_EQ(step.GetCurrentPromptKey(), "Wait");
    step.SetCurrentPromptKey("Hurry");
    // The first showing uses firstPromptTime, here 2, and later ones use promptTime, here 5. Wait
    // has no first time of its own and uses 5 from the start.
    EXPECT_FLOAT_EQ(step.GetCurrentPromptTime(), 2);
    step.GetPromptVOs().at("Hurry").front().m_CurrentTimeIndex = 1;
    EXPECT_FLOAT_EQ(step.GetCurrentPromptTime(), 5);
}

TEST_F(RecipeTest, CountsWhatTheChildAdds) {
    const auto recipe = Read("<r><steps><Empty /></steps></r>");
    RecipeStep& step = *recipe->GetRecipeStep(0);
    // Static, so that the handler below can count without capturing anything.
    static int changes = 0;
    RecipeManager::Instance()->OnAddedItemsChanged.Add([](Ref<RecipeStep>) { ++changes; });
    step.AddItem("", 1);
    step.AddItem("Sugar", 1);
    step.AddItem("Sugar", 0.5f);
    EXPECT_FLOAT_EQ(step.GetAddedItems().at("Sugar"), 1.5f);
    // Salt was never added, so removing it changes nothing. Removing 2 of the 1.5 Sugar takes the
    // entry away. The event is raised three times in all: for the two additions of Sugar and for
    // its removal.
    step.RemoveItem("Salt", 1);
    step.RemoveItem("Sugar", 2);
    EXPECT_FALSE(step.GetAddedItems().contains("Sugar"));
    EXPECT_EQ(changes, 3);
    // Each word gets its own mark, so a single one in front of the whole text would not be enough.
    EXPECT_EQ(RecipeStep::SetTextToBold("two eggs"), "@two @eggs");
}

TEST_F(RecipeTest, KeepsTheFirstTimeFlagOfEachRecipe) {
    {
        // The recipe is destroyed at the end of this block, so the flag read afterwards comes from
        // storage and not from the object. Tart has nothing stored and gets the default.
        const auto recipe = Read("<r><steps><Empty /></steps></r>", "Pie");
        recipe->SetIsFirstTimeUserExperience(false);
    }
    EXPECT_FALSE(RecipeManager::LoadRecipeFTUXValue("Pie", true));
    EXPECT_TRUE(RecipeManager::LoadRecipeFTUXValue("Tart", true));

    const auto unnamed = Read("<r />", "");
    unnamed->SetIsFirstTimeUserExperience(false);
    EXPECT_FALSE(RecipeManager::LoadRecipeFTUXValue("", false));
    EXPECT_TRUE(RecipeManager::LoadRecipeFTUXValue("", true));
}

TEST_F(RecipeTest, GivesTheColoursOfWhatWasAddedInAStep) {
    WriteContent("resources/Prefabs/GameScene/Tray/ScrollData/TestIcings.xml", R"(
        <Object><ScrollData componentList="Pink, Mint, Plain" />
          <Object name="Pink"><IcingScrollDataItem itemID="PinkIcing" inlineColor="#FF80B3" /></Object>
          <Object name="Mint"><IcingScrollDataItem itemID="MintIcing" inlineColor="#66CCB3" /></Object>
          <Object name="Plain"><ScrollDataItem itemID="Sprinkles" /></Object></Object>)");
    const auto recipe = Read(R"(<r><steps><Empty stepNickName="IcingStep" /></steps></r>)");
    RecipeStep& step = *recipe->GetRecipeStep("IcingStep");
    // The colours come back in the order in which the items were added, mint before pink, although
    // the tray lists pink first.
    step.AddItem("MintIcing", 1);
    step.AddItem("Sprinkles", 1);
    step.AddItem("PinkIcing", 1);
    // Only the icings have a colour of their own.
    EXPECT_THAT(recipe->GetIcingColors("IcingStep", "TestIcings"),
                ElementsAre(Color::FromBytes(0x66, 0xCC, 0xB3), Color::FromBytes(0xFF, 0x80, 0xB3)));
    // An unknown tray or an unknown step gives an empty list, not an error.
    EXPECT_TRUE(recipe->GetIcingColors("IcingStep", "Nothing").empty());
    EXPECT_TRUE(recipe->GetIcingColors("Nobody", "TestIcings").empty());

    // Cleared first, so that the icings cannot mix with the ingredients added next. Pebble is no
    // known ingredient and contributes no colour.
    step.ClearAddedItems();
    step.AddItem("FoodColoringPink", 1);
    step.AddItem("Pebble", 1);
    EXPECT_THAT(recipe->GetFruitsColors("IcingStep"),
                ElementsAre(RecipeManager::Instance()->FindIngredient("FoodColoringPink")->GetTint()));
}

/// A finished recipe's card takes its title from the recipe's name in capitals, "Cupcakes2" from CUPCAKES_2, and its
/// lists from the keys that the recipe names; a key the strings lack leaves that part of the card blank.
TEST_F(RecipeTest, EveryRecipeOfTheGameHasTheTextsOfItsCard) {
    const auto strings = Localization::JsonContentProvider().GetStrings(*Locale::Parse("en"), std::nullopt);
    int recipes = 0;
    for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
        const XmlNode* recipe = Documents::FindResource(key);
        // The recipe's name is what follows the last slash. For a key without a slash, rfind gives
        // npos, adding 1 wraps to 0, and the whole key is used.
        const std::string name = key.substr(key.rfind('/') + 1);
        // The tests' own recipes bring their texts with them.
        if (!recipe || recipe->Name != "recipe" || name.starts_with("Test")) continue;
        ++recipes;
        for (const std::string& text :
             {BakingEnums::AssetNameToEnum(name), recipe->GetAttribute("ingredientKey").value_or(""),
              recipe->GetAttribute("instructionKey").value_or("")})
            EXPECT_TRUE(strings.contains(text)) << name << " needs the text \"" << text << "\"";
    }
    // Without a lower limit the test would pass with nothing checked if the listing came back
    // empty.
    EXPECT_GE(recipes, 12);
}

}
