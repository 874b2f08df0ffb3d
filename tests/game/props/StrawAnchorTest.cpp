/*
 * Hangs a straw on two equally tilted anchors of one glass, a StrawAnchor and a plain
 * RecipeItemAnchor, and compares the angle each one leaves it at.
 */
#include "game/props/scenes/SceneSetup.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::StrawAnchorTests {

class StrawAnchorTest : public Testing::EngineTest {};

TEST_F(StrawAnchorTest, AStrawStandsOnItsAnchorAtTheAnchorsSlant) {
    const Ref<SceneObject> glass = Build(R"(<Object position="100 50 0">
        <Object name="Straw" position="20 120 0" rotation="0 0 -15"><StrawAnchor anchorType="Straw" /></Object>
        <Object name="Plain" position="-20 120 0" rotation="0 0 -15"><RecipeItemAnchor /></Object></Object>)");
    const auto place = [&](const char* anchorName) {
        // The straw starts far off, turned by 40 degrees and doubled in size, so a position, angle
        // or scale that SetItem left alone would show.
        const Ref<SceneObject> straw = Build(R"(<Object position="400 -300 0" rotation="0 0 40" scale="2" />)");
        const Ref<SceneObject> anchor = glass->FindChild(anchorName);
        anchor->GetComponent<RecipeItemAnchor>()->SetItem("Straw", straw);
        EXPECT_EQ(straw->GetParent(), anchor.Get()) << anchorName;
        EXPECT_LT(glm::distance(straw->GetPosition(), anchor->GetPosition()), 0.01f) << anchorName;
        EXPECT_EQ(straw->GetLocalScale(), Vector3(1)) << anchorName;
        return straw->GetLocalEulerAngles().z;
    };
    // Both angles come from the same getter, so it does not matter whether a slant of -15 degrees
    // reads as -15 or 345.
    EXPECT_NEAR(place("Straw"), glass->FindChild("Straw")->GetLocalEulerAngles().z, 0.01f) << "tilted as its anchor";
    EXPECT_NEAR(place("Plain"), 0, 0.01f) << "a plain anchor holds its item upright";
    EXPECT_FALSE(glass->FindChild("Straw")->GetComponent<StrawAnchor>()->IsAvailable());

    // No straw: nothing to place, and nothing breaks.
    glass->FindChild("Straw")->GetComponent<StrawAnchor>()->PlaceItem(nullptr);
}

}
