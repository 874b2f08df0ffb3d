#pragma once

#include "game/items/IAddIngredientsStep.h"
#include "game/recipe/RecipeManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::ItemsTests {

/// A mixing bowl whose anchor stands above it and whose zone takes drops.
inline constexpr const char* MIXING_BOWL = R"(
    <Object name="Bowl" position="200 0 0">
      <Bowl addIngredientAnchor="Anchor" draggingZone="Zone" />
      <BowlContentController bowlContents="Content" />
      <Object name="Anchor" position="0 150 0" />
      <Object name="Zone"><BoxCollider size="300 300 1" /></Object>
      <Object name="Content"><BowlContent /></Object>
    </Object>)";

/// Adds up what the items give, whatever the ingredient, as the add-ingredients step does.
class TotalStep : public IAddIngredientsStep {
public:
    float Added = 0;

    // There is an answer even before anything is added, namely 0, whereas RecordingStep gives no
    // value for an ingredient it has not seen.
    std::optional<float> GetAddedIngredientForInstructions(const std::string&) const override { return Added; }
    // Name and unit are both ignored, so amounts in different units end up in one sum: 2 of one
    // and 30 of another make 32.
    void AddIngredientsForStep(const std::string&, float quantity, eIngredientUnit) override { Added += quantity; }
};

/// Keeps what the items give, by ingredient, as the add-ingredients step does.
class RecordingStep : public IAddIngredientsStep {
public:
    // Tests may read this directly; an ingredient has an entry only after something of it was
    // added.
    OrderedMap<std::string, float> Added;

    // Asks whether the key is there before reading it, so that a query adds no entry and "never
    // added" stays distinct from an added amount of 0.
    std::optional<float> GetAddedIngredientForInstructions(const std::string& type) const override {
        return Added.contains(type) ? std::optional(Added.at(type)) : std::nullopt;
    }
    void AddIngredientsForStep(const std::string& type, float quantity, eIngredientUnit) override {
        // Repeated gifts of one ingredient add up under its name: 20 and then 30 give 50.
        Added[type] += quantity;
    }
};

/// A small ingredient table of its own, and a recipe manager whose totals the test sets.
class ItemsTest : public Testing::ManualEngineTest {
protected:
    // Each row gives a category and an intensity, because a row without them is logged as
    // incomplete. The colours are plain, which keeps mixed tints easy to work out by hand.
    static constexpr const char* TABLE = R"(
        <ingredients>
          <ingredient name="Milk">
            <attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
            <attributes name="Color" value="255,255,255,255" />
          </ingredient>
          <ingredient name="Vanilla">
            <attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
            <attributes name="Color" value="0,0,0,255" />
          </ingredient>
          <ingredient name="Flour">
            <attributes name="Category" value="POWDER" /><attributes name="Intensity" value="1" />
            <attributes name="Color" value="255,255,255,255" />
          </ingredient>
          <ingredient name="Butter">
            <attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
            <attributes name="Color" value="255,255,0,255" />
          </ingredient>
          <ingredient name="Egg">
            <attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
            <attributes name="Color" value="255,220,120,255" />
          </ingredient>
          <ingredient name="FoodColoringBlue">
            <attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
            <attributes name="Color" value="0,0,255,255" />
          </ingredient>
        </ingredients>)";

    // A fixture that overrides this must call it first, or it has neither the table nor the
    // manager.
    void SetUp() override {
        WriteContent("resources/XML/Recipes/Ingredients.xml", TABLE);
        // Butter is the one ingredient here that gets a special-ingredient template; Egg, also
        // SOLID, is given none by this fixture.
        WriteContent("resources/Prefabs/GameScene/SpecialIngredient/Butter.xml",
                     "<Object><SpecialIngredient transferBowls=\"true\" /></Object>");
        Start();
        // Fetched only after the start, since the engine has to be running before the manager is
        // asked for.
        m_Manager = RecipeManager::Instance();
    }

    Ref<RecipeManager> m_Manager;
};

}
