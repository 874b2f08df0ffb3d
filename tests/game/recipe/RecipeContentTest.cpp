#include "engine/core/XmlReadWatch.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "game/items/BakingEnums.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/props/PropsInitializer.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/voice/VOData.h"
#include "game/steps/baking/BakingConventionnalStepView.h"
#include "support/EngineTest.h"
#include "support/LocaleStrings.h"
#include "support/MenuDesserts.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace Kelto::Baking::RecipeContentTests {

using Doughvale::DoughvaleConstants;
using testing::ElementsAre;

/// Holds each recipe of the menu against what the game knows, where a mistake would otherwise pass without a word: an
/// attribute that nothing reads, a tray item that its atlas lacks (it shows the atlas's first picture), a card text
/// that a language lacks (the card loses its line).
class RecipeContentTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PropsInitializer::InstallHooks();
    }

    static std::string PathOf(const std::string& key) { return "XML/Recipes/" + key; }

    static void Walk(const XmlNode& element, const std::function<void(const XmlNode&)>& visit) {
        visit(element);
        for (const XmlNode& child : element.Children)
            Walk(child, visit);
    }

    /// "file:line: <Element> attribute" for each attribute of the recipe that loading it leaves unread.
    static std::vector<std::string> FindUnreadAttributes(const std::string& key) {
        const XmlReadWatch watch;
        const Recipe recipe(key, PathOf(key));
        std::vector<std::string> unread;
        Walk(*RecipeXml::Load(PathOf(key)), [&](const XmlNode& element) {
            for (const XmlNode& attribute : element.Attributes)
                if (!watch.HasRead(attribute))
                    unread.push_back(
                        fmt::format("{}:{}: <{}> {}", attribute.File, attribute.Line, element.Name, attribute.Name));
        });
        return unread;
    }

    /// "file:line: name" for each item of a tray whose atlas has no such picture, or names no atlas that exists.
    static std::vector<std::string> FindItemsWithoutPictures(const std::string& key) {
        std::vector<std::string> missing;
        Walk(*RecipeXml::Load(PathOf(key)), [&](const XmlNode& list) {
            const std::optional<std::string> atlasName = list.GetAttribute("spriteAtlas");
            if (list.Name != "ScrollData" || !atlasName) return;
            const auto atlas =
                Resources::Load<Sprites::KeltoSpriteAtlasData>(BakingTrayDataController::ICON_FOLDER + *atlasName);
            for (const XmlNode* item : list.FindChildren("ScrollItem")) {
                const std::string name = item->GetAttribute("name").value_or("");
                if (!atlas || !atlas->FindSpriteId(name))
                    missing.push_back(fmt::format("{}:{}: {} in {}", item->File, item->Line, name, *atlasName));
            }
        });
        return missing;
    }

    /// The keys of the texts that the recipe's card and its lines are made of, each with where the file names it.
    static std::map<std::string, std::string> GatherTextKeys(const std::string& key) {
        const std::optional<XmlNode> root = RecipeXml::Load(PathOf(key));
        std::map<std::string, std::string> keys{{BakingEnums::AssetNameToEnum(key), "the title of " + key}};
        const auto where = [](const XmlNode& node) { return fmt::format("{}:{}", node.File, node.Line); };
        if (!root->FindAttribute("instructionsTitleKey")) keys.emplace("INSTRUCTIONS_TITLE", where(*root));
        Walk(*root, [&](const XmlNode& element) {
            for (const char* name :
                 {"ingredientKey", "instructionKey", "instructionsTitleKey", "instructionSectionKey"})
                if (const XmlNode* attribute = element.FindAttribute(name))
                    keys.emplace(attribute->Text, where(*attribute));
            if (element.Name != "ingredient") return;
            const std::string ingredient = BakingEnums::AssetNameToEnum(element.GetAttribute("name").value_or(""));
            keys.emplace(ingredient, where(element));
            keys.emplace("INGREDIENT_" + ingredient, where(element));
        });
        return keys;
    }
};

TEST_F(RecipeContentTest, EveryAttributeOfEveryRecipeIsReadByItsStep) {
    ASSERT_GE(Testing::GetMenuDesserts().size(), 12u);
    for (const std::string& key : Testing::GetMenuDesserts())
        for (const std::string& unread : FindUnreadAttributes(key))
            ADD_FAILURE() << unread << " is read by nothing: misspelt, or in the wrong element?";

    WriteContent("resources/XML/Recipes/Misspelt.xml", R"(<recipe instructionKey="CAKE_STEPS" ingredientkey="CAKE">
          <steps>
            <Mixing stepNickName="Mix" instructionSectionIndex="1"
                    instructionSectionkey="CAKE_MIX"><Appliances><Appliance name="Whisk" colour="red" /></Appliances></Mixing>
          </steps></recipe>)");
    EXPECT_THAT(FindUnreadAttributes("Misspelt"), ElementsAre("XML/Recipes/Misspelt:1: <recipe> ingredientkey",
                                                              "XML/Recipes/Misspelt:4: <Mixing> instructionSectionkey",
                                                              "XML/Recipes/Misspelt:4: <Appliance> colour"));
}

TEST_F(RecipeContentTest, TheOvensWaitLineComesBeforeTheBakeIsOver) {
    // The line for a set oven waits for a quiet moment after the dial is turned; a bake ends after its dial
    // minutes at a fifth of a second each, and the line never comes if it waits longer than that.
    using Bake = BakingConventionnalStepView;
    int ovens = 0;
    for (const std::string& key : Testing::GetMenuDesserts())
        Walk(*RecipeXml::Load(PathOf(key)), [&](const XmlNode& step) {
            if (step.Name != "BakingConventionnal") return;
            const std::optional<std::string> timer = step.GetAttribute(BakingConventionnalRecipeStep::ATTRIBUTE_TIMER);
            const float minutes = timer ? std::stof(*timer) : BakingConventionnalRecipeStep::DEFAULT_BAKE_DURATION;
            const float bake = minutes * Bake::DEFAULT_BAKE_DURATION_FACTOR;
            Walk(step, [&](const XmlNode& prompt) {
                if (prompt.Name != "PromptVoiceOver" || prompt.GetAttribute("key") != Bake::OVEN_SET_PROMPT) return;
                ++ovens;
                const std::string first =
                    prompt.GetAttribute("firstPromptTime").value_or(prompt.GetAttribute("promptTime").value_or("0"));
                EXPECT_LT(std::stof(first), bake)
                    << prompt.File << ":" << prompt.Line << " waits past a bake of " << bake << " s";
            });
        });
    EXPECT_GE(ovens, 4);
}

TEST_F(RecipeContentTest, EveryTrayItemIsAPictureOfItsAtlas) {
    for (const std::string& key : Testing::GetMenuDesserts())
        for (const std::string& missing : FindItemsWithoutPictures(key))
            ADD_FAILURE() << missing << ": no such picture";

    WriteContent("resources/XML/Recipes/Misspelt.xml", R"(<recipe><steps><Decorating><Tray prefab="DecoratingTray">
          <ScrollData name="0_Fruit" spriteAtlas="Decorations"><ScrollItem name="FruitCherry" />
            <ScrollItem name="FruitCheery" /></ScrollData>
          <ScrollData name="1_Sweets" spriteAtlas="Decoration"><ScrollItem name="SweetMacaron" /></ScrollData>
        </Tray></Decorating></steps></recipe>)");
    EXPECT_THAT(FindItemsWithoutPictures("Misspelt"),
                ElementsAre("XML/Recipes/Misspelt:3: FruitCheery in Decorations",
                            "XML/Recipes/Misspelt:4: SweetMacaron in Decoration"));
}

TEST_F(RecipeContentTest, EveryTextOfEveryCardIsInEveryLanguage) {
    const auto strings = Testing::GatherShippedStrings();
    ASSERT_EQ(strings.size(), 3u);
    for (const std::string& key : Testing::GetMenuDesserts())
        for (const auto& [text, where] : GatherTextKeys(key))
            for (const auto& [locale, own] : strings)
                EXPECT_TRUE(own.contains(text)) << where << ": " << locale << " has no text " << text;
}

/// The tables that the code keeps by dessert: a dessert missing from the counter colours has a card without its
/// counter; a row of a dessert that the menu no longer has is a renamed dessert whose rule is lost.
TEST_F(RecipeContentTest, EveryDessertOfTheMenuHasItsRowsInTheGamesTables) {
    const std::vector<std::string>& desserts = Testing::GetMenuDesserts();
    const std::set<std::string> menu(desserts.begin(), desserts.end());
    for (const std::string& dessert : desserts)
        EXPECT_TRUE(DoughvaleConstants::RECIPE_TO_COUNTER_COLOR_DICTIONARY.contains(dessert))
            << dessert << " has no counter colour in DoughvaleConstants::RECIPE_TO_COUNTER_COLOR_DICTIONARY";
    for (const auto& [dessert, cue] : VOData::DVQS_EARN_DESSERT)
        EXPECT_TRUE(menu.contains(dessert)) << "VOData::DVQS_EARN_DESSERT names " << dessert << ", not on the menu";
    for (const auto& [rule, allowed] : DoughvaleConstants::GetRequirementSubtypes())
        EXPECT_TRUE(menu.contains(rule.second))
            << "DoughvaleConstants::GetRequirementSubtypes names " << rule.second << ", not on the menu";

    // The progression's own documents, which the configuration server may replace, list the desserts too.
    const auto progression =
        nlohmann::json::parse(Resources::Load<TextAsset>("Configs/Progression_GooglePlay")->GetText());
    const auto rewards = nlohmann::json::parse(Resources::Load<TextAsset>("Configs/Rewards_GooglePlay")->GetText());
    std::set<std::string> ordered;
    std::set<std::string> rewarded;
    for (const auto& recipe : progression.at("Recipes"))
        ordered.insert(recipe.get<std::string>());
    for (const auto& [level, entries] : rewards.at("Rewards").items())
        for (const auto& entry : entries)
            if (entry.at("Type") == "DESSERT") rewarded.insert(entry.at("Key").get<std::string>());
    EXPECT_EQ(ordered, menu) << "the Recipes of Configs/Progression_GooglePlay.json";
    EXPECT_EQ(rewarded, menu) << "the DESSERT rewards of Configs/Rewards_GooglePlay.json";
}

TEST_F(RecipeContentTest, AStepTagOfNoKindIsLoggedWithItsFileLineAndTag) {
    WriteContent("resources/XML/Recipes/Misspelt.xml",
                 "<recipe>\n  <steps>\n    <Mixng />\n    <Mixing />\n  </steps>\n</recipe>");
    const Recipe recipe("Misspelt", PathOf("Misspelt"));
    EXPECT_EQ(recipe.GetNbRecipeSteps(), 1);
    EXPECT_EQ(TakeLog("XML/Recipes/Misspelt:3: <Mixng> is no kind of step"), 1);
}

}
