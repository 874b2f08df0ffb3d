/*
 * Checks how two ingredient positioners lay out jars on a shelf built from an XML template. The
 * first test hangs jars of known sizes under the shelf, adds them, forces one layout and compares
 * the row grid, the opening anchor and the jars' local positions with worked numbers. The second
 * runs a lone jar through both positioner types and shows where they differ.
 */
#include "game/items/positioning/IngredientPositioner.h"

#include "support/EngineTest.h"

namespace Kelto::Baking::IngredientPositionerTests {

// The placeholder takes the component's full class name, so one shelf serves both positioners. The
// area is centred on the shelf and spans x -200 to 200 and y -150 to 150.
constexpr const char* SHELF = R"(
    <Object name="Shelf">
      <{} boxCollider="Area" ingredientPositionerTop="Top" ingredientOpenAnchor="Open" />
      <Object name="Area"><BoxCollider size="400 300 1" /></Object>
      <Object name="Top" position="0 150 0" />
      <Object name="Open" position="30 -90 0" />
    </Object>)";

class IngredientPositionerTest : public Testing::EngineTest {
protected:
    Ref<SceneObject> Jar(const Ref<SceneObject>& shelf, Vector2 size) {
        const Ref<SceneObject> jar =
            Build(fmt::format(R"(<Object><BoxCollider size="{} {} 1" /></Object>)", size.x, size.y));
        jar->SetParent(shelf, eKeep::LOCAL_POSE);
        return jar;
    }
};

TEST_F(IngredientPositionerTest, StacksTheTallestOnTopAndAlternatesSides) {
    const Ref<SceneObject> shelf = Build(fmt::format(SHELF, "Kelto.Baking.IngredientPositioner"));
    const Ref<IngredientPositioner> positioner = shelf->GetComponent<IngredientPositioner>();
    const Ref<SceneObject> low = Jar(shelf, {60, 30});
    const Ref<SceneObject> tall = Jar(shelf, {100, 120});
    const Ref<SceneObject> wide = Jar(shelf, {500, 60});
    // The jars go in as low, tall, wide but must come out as tall, wide, low, so the order of
    // adding cannot explain the rows.
    for (const Ref<SceneObject>& jar : {low, tall, wide})
        positioner->AddIngredient(jar);
    positioner->ForceUpdatePosition();

    // Three rows share the height of 300, so they lie 100 apart below the top anchor at 150: 50,
    // -50 and -150. Each further row is also 4 nearer in z.
    EXPECT_EQ(positioner->GetGrid().at(0), Vector3(0, 50, 0));
    EXPECT_EQ(positioner->GetGrid().at(1), Vector3(0, -50, -4));
    EXPECT_EQ(positioner->GetGrid().at(2), Vector3(0, -150, -8));
    // Only the height of the anchor changes, from -90 to 0; its x of 30 is kept.
    EXPECT_EQ(shelf->FindChild("Open")->GetPosition(), Vector3(30, 0, 0));
    // Each sits on its row: the tallest on top, the one wider than the shelf against its left edge.
    EXPECT_FLOAT_EQ(tall->GetLocalPosition().y, 50 + 60);
    // A jar's position is its middle, so half its size is added: 250 from the left edge at -200,
    // and 30 above the row at -50.
    EXPECT_EQ(wide->GetLocalPosition(), Vector3(250 - 200, -50 + 30, -4));
    EXPECT_FLOAT_EQ(low->GetLocalPosition().y, -150 + 15);
    // The first narrow one goes somewhere in the left half, so the next narrow one goes in the right half.
    EXPECT_GE(tall->GetLocalPosition().x, -150);
    // The left half runs from -200 to 0. A jar 100 wide keeps 50 clear of both ends, which leaves
    // -150 to -50 for its middle.
    EXPECT_LE(tall->GetLocalPosition().x, -50);
    // The jar is 60 wide, so within the right half, 0 to 200, its middle may lie from 30 to 170.
    EXPECT_GE(low->GetLocalPosition().x, 30);
    EXPECT_LE(low->GetLocalPosition().x, 170);
}

TEST_F(IngredientPositionerTest, OnlyThePlainPositionerPlacesASingleIngredient) {
    for (const char* type : {"Kelto.Baking.IngredientPositioner", "Doughvale.IngredientPositioner"}) {
        SCOPED_TRACE(type);
        const Ref<SceneObject> shelf = Build(fmt::format(SHELF, type));
        const Ref<SceneObject> jar = Jar(shelf, {80, 40});
        // A height far above the shelf makes it plain whether the layout moved the jar.
        jar->SetLocalPosition({0, 500, 0});
        // The lookup finds nothing on the shelf built with the other type, and that picks the
        // branch.
        if (const auto recipe = shelf->GetComponent<IngredientPositioner>()) {
            recipe->AddIngredient(jar);
            recipe->ForceUpdatePosition();
            EXPECT_FLOAT_EQ(jar->GetLocalPosition().y, 500);
        } else {
            const auto plain = shelf->GetComponent<Doughvale::IngredientPositioner>();
            plain->AddIngredient(jar);
            plain->ForceUpdatePosition();
            // Half the jar's height of 40, so its bottom rests at y 0.
            EXPECT_FLOAT_EQ(jar->GetLocalPosition().y, 20);
        }
    }
}

}
