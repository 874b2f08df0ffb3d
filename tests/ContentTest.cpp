#include "engine/resources/Content.h"

#include "engine/platform/Application.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Documents.h"
#include "engine/resources/ObjectReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Engine {
namespace {

using AllContent = Testing::EngineTest;

/// Documents that the game reads for itself; anything else in XML must be a template or an asset.
bool IsPlainDocument(const std::string& key) { return key.starts_with("XML/") || key == "Engine/Layers"; }

TEST_F(AllContent, EveryResourceLoads) {
    for (const std::string& key : Resources::ListKeys("")) {
        Guarded(key, [&] {
            if (!Documents::FindResource(key) || IsPlainDocument(key)) return;
            EXPECT_TRUE(Resources::Load<SceneObject>(key) || Resources::Load<Asset>(key))
                << key << " has no known type";
        });
    }
}

/// "resources/Audio/SFX/Pop.ogg" is "Audio/SFX/Pop".
std::string KeyOf(const ContentFile& file) {
    const std::string name = file.Name.substr(file.Name.find('/') + 1);
    return name.substr(0, name.size() - file.Path.extension().string().size());
}

/// The install copies the game's resource folders whole, so a file of a kind that the game never reads would ship
/// unread.
TEST_F(AllContent, EveryFileOfTheResourcesIsOneThatTheGameReads) {
    const std::filesystem::path program = Application::GetProgramFolder();
    int files = 0;
    for (const ContentFile* file : Content::List("resources")) {
        const std::string path = file->Path.lexically_relative(program).string();
        if (!path.starts_with("content/") && !path.starts_with("generated/")) continue; // the tests' own
        ++files;
        const std::string key = KeyOf(*file);
        EXPECT_TRUE(Resources::Exists(key) || Documents::FindResource(key))
            << path << " is of a kind that nothing reads";
    }
    EXPECT_GT(files, 1000);
}

TEST_F(AllContent, EverySceneLoadsAndHasANameOfItsOwn) {
    std::set<std::string> names;
    for (const ContentFile* file : Content::List("scenes")) {
        EXPECT_TRUE(names.insert(file->Path.stem()).second) << file->Name;
        Guarded(file->Name, [&] { ObjectReader(Documents::Get(*file)).ReadInto(World::GetTemplateShelf()); });
    }
}

/// Every ingredient that a recipe names, anywhere in it, is a row of the ingredient table; a misspelt or renamed one
/// would otherwise leave its object out of the step and its line off the card without a word.
TEST_F(AllContent, EveryRecipeNamesOnlyIngredientsOfTheTable) {
    const XmlNode* table = Documents::FindResource("XML/Recipes/Ingredients");
    ASSERT_TRUE(table);
    std::set<std::string> known;
    for (const XmlNode* row : table->FindChildren("ingredient"))
        known.insert(row->GetAttribute("name").value_or(""));

    int recipes = 0;
    for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
        if (key.ends_with("/Ingredients") || key.ends_with("/SpecialOrders")) continue;
        Guarded(key, [&] {
            const XmlNode* recipe = Documents::FindResource(key);
            if (!recipe || recipe->Name != "recipe") return;
            ++recipes;
            std::function<void(const XmlNode&)> walk = [&](const XmlNode& node) {
                if (node.Name == "ingredient") {
                    const std::string name = node.GetAttribute("name").value_or("");
                    EXPECT_TRUE(known.contains(name)) << key << ":" << node.Line << " names \"" << name << "\"";
                }
                for (const XmlNode& child : node.Children)
                    walk(child);
            };
            walk(*recipe);
        });
    }
    EXPECT_GE(recipes, 12);
}

/// The card heads the instructions of a dessert that never sees the oven with a title of its own: a parent reads
/// "Let's bake!" above a slush as a slip.
TEST_F(AllContent, OnlyBakedDessertsAreHeadedWithBaking) {
    const std::filesystem::path shipped = Application::GetProgramFolder() / "content";
    int recipes = 0;
    for (const ContentFile* file : Content::List("resources/XML/Recipes")) {
        // The tests' own small recipes are no desserts of the menu.
        if (!file->Path.string().starts_with(shipped.string())) continue;
        Guarded(file->Name, [&] {
            const XmlNode& recipe = Documents::Get(*file);
            if (recipe.Name != "recipe") return;
            ++recipes;
            const XmlNode* steps = recipe.FindChild("steps");
            const bool baked = steps && std::ranges::any_of(steps->Children, [](const XmlNode& step) {
                                   return step.Name == "Bake" || step.Name == "BakingConventionnal";
                               });
            const std::string title = recipe.GetAttribute("instructionsTitleKey").value_or("INSTRUCTIONS_TITLE");
            EXPECT_EQ(title == "INSTRUCTIONS_TITLE", baked) << file->Name << " is headed " << title;
        });
    }
    EXPECT_GE(recipes, 12);
}

}

/// Every tray of a recipe offers the child at least four things to choose from, counting the items that the tray may
/// scroll to but not the item that clears a choice. A list kept in a template of its own counts its items there.
TEST_F(AllContent, EveryTrayOffersAtLeastFourChoices) {
    const std::filesystem::path shipped = Application::GetProgramFolder() / "content";
    int trays = 0;
    for (const ContentFile* file : Content::List("resources/XML/Recipes")) {
        if (!file->Path.string().starts_with(shipped.string())) continue;
        const XmlNode* steps = nullptr;
        Guarded(file->Name, [&] {
            const XmlNode& recipe = Documents::Get(*file);
            if (recipe.Name == "recipe") steps = recipe.FindChild("steps");
        });
        if (!steps) continue;
        for (const XmlNode& step : steps->Children)
            for (const XmlNode* tray : step.FindChildren("Tray"))
                for (const XmlNode* list : tray->FindChildren("ScrollData")) {
                    ++trays;
                    size_t choices = list->FindChildren("ScrollItem").size();
                    if (const auto prefab = list->GetAttribute("scrollDataPrefab")) {
                        const XmlNode* items = Documents::FindResource("Prefabs/GameScene/Tray/ScrollData/" + *prefab);
                        EXPECT_TRUE(items) << file->Name << ": no list " << *prefab;
                        choices = items ? items->FindChildren("Object").size() : 0;
                    }
                    EXPECT_GE(choices, 4u) << file->Name << ":" << list->Line << ", step "
                                           << step.GetAttribute("stepNickName").value_or(step.Name);
                }
    }
    EXPECT_GE(trays, 40) << "the trays of the menu's recipes";
}

}
