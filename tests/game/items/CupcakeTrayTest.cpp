/*
 * Checks how a cupcake tray gives its places to paper cups, and how a plate of spoon anchors
 * remembers the place last reached. The tray tests load the tray's prefab, put cups at chosen
 * points and call FindAnchorForPaperCup, which marks a free place busy, hands its anchor to the
 * cup and returns the place. That busy flag keeps later cups out until RemovePaperCups clears it.
 * The plate test writes its own four anchors in XML and calls Init before it counts or looks for
 * them.
 */
#include "ItemsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/items/cupcakes/TransferPlate.h"
#include "game/items/mixtures/Volume.h"
#include "game/props/scenes/SceneSetup.h"

#include <algorithm>

namespace Kelto::Baking::ItemsTests {

// A format string: the two pairs of braces take x and y. Depth is fixed at 0.
constexpr const char* PAPER_CUP = R"(
    <Object name="Cup" position="{} {} 0">
      <PaperCupIngredientObject touchableObject="." />
      <BoxCollider size="120 100 1" />
      <BakingTouchableObject />
    </Object>)";

class CupcakeTrayTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        m_Tray = Build(R"(<Object template="Prefabs/GameScene/Bowl/CupcakeTray" position="0 0 0" />)")
                     ->GetComponent<CupcakesBowl>();
    }

    // Only x and y of the point are used, so a place's position can be passed in whatever its
    // depth.
    Ref<PaperCupIngredientObject> MakeCup(Vector3 at) {
        return Build(fmt::format(PAPER_CUP, at.x, at.y))->GetComponent<PaperCupIngredientObject>();
    }

    Ref<CupcakesBowl> m_Tray;
};

TEST_F(CupcakeTrayTest, SixCupsTakeSixPlacesAndASeventhFindsNone) {
    ASSERT_EQ(m_Tray->GetFinalAnchors().size(), 6u);
    ASSERT_EQ(m_Tray->GetMixtureVolumes().size(), 6u);
    EXPECT_EQ(m_Tray->GetSubContainerCount(), 6) << "one batter content per cup";
    std::vector<Ref<SceneObject>> taken;
    for (const Ref<FinalAnchor>& anchor : m_Tray->GetFinalAnchors()) {
        // The cup is put 10 to the right and 5 below the place's centre, since a dropped cup need
        // not be exact to be taken.
        const Ref<PaperCupIngredientObject> cup = MakeCup(anchor->GetObject().GetPosition() + Vector3(10, -5, 0));
        const Ref<SceneObject> place = m_Tray->FindAnchorForPaperCup(cup);
        ASSERT_TRUE(place);
        EXPECT_EQ(place, Ref<SceneObject>(&anchor->GetObject())) << "the place under the cup";
        EXPECT_EQ(cup->GetFinalAnchor(), anchor);
        EXPECT_TRUE(anchor->GetAnchorBusy());
        EXPECT_FALSE(m_Tray->FindAnchorForPaperCup(cup)) << "a cup with a place takes no second one";
        taken.push_back(place);
    }
    const Vector3 first = m_Tray->GetFinalAnchors().front()->GetObject().GetPosition();
    // All six places are busy by now, so even a cup right on top of one gets null, the same answer
    // as the cup far outside gets below.
    EXPECT_FALSE(m_Tray->FindAnchorForPaperCup(MakeCup(first))) << "a taken place counts as outside";
    EXPECT_FALSE(m_Tray->FindAnchorForPaperCup(MakeCup({900, 900, 0}))) << "away from the tray";
}

TEST_F(CupcakeTrayTest, ACupBetweenTwoRowsTakesOnePlaceAndLeavesTheOtherForTheNextCup) {
    const std::vector<Ref<FinalAnchor>>& places = m_Tray->GetFinalAnchors();
    const Vector3 back = places[0]->GetObject().GetPosition(), front = places[3]->GetObject().GetPosition();
    // Where the back and the front place of the first column meet, both boxes lie under the cup.
    const Vector3 between{back.x, (back.y + front.y) / 2 + 5, 0};
    // Makes sure of the overlap the test rests on. Places 0 and 3 share a column, and if the
    // prefab's spacing changed so that the boxes no longer met here, the test stops instead of
    // passing for the wrong reason.
    for (const Ref<FinalAnchor>& under : {places[0], places[3]}) {
        const Bounds box = under->GetCollider()->GetBounds();
        // Takes the depth from the box itself, so that only x and y decide.
        ASSERT_TRUE(box.Contains({between.x, between.y, box.Center.z}));
    }
    ASSERT_TRUE(m_Tray->FindAnchorForPaperCup(MakeCup(between)));
    // Both boxes hold the cup, so a search that went on after its first match would leave two
    // places busy.
    EXPECT_EQ(std::ranges::count_if(places, [](const Ref<FinalAnchor>& place) { return place->GetAnchorBusy(); }), 1)
        << "one place for one cup";
    EXPECT_TRUE(m_Tray->FindAnchorForPaperCup(MakeCup(between))) << "the other place is free";
}

TEST_F(CupcakeTrayTest, RemovingThePaperCupsFreesEveryPlace) {
    const Ref<FinalAnchor> anchor = m_Tray->GetFinalAnchors().at(2);
    const Ref<PaperCupIngredientObject> cup = MakeCup(anchor->GetObject().GetPosition());
    ASSERT_TRUE(m_Tray->FindAnchorForPaperCup(cup));
    // Puts the cup under its place without moving it, so that removal finds it there.
    cup->GetObject().SetParent(&anchor->GetObject(), eKeep::WORLD_POSE);
    // A place that is hidden and busy at once: it must be freed too, though its object is
    // inactive.
    m_Tray->GetFinalAnchors().at(4)->GetObject().SetActive(false);
    m_Tray->GetFinalAnchors().at(4)->SetAnchorBusy(true);

    m_Tray->RemovePaperCups();
    // The reference turns false once its object is gone, so this shows that the cup was destroyed
    // and not just detached.
    EXPECT_FALSE(cup);
    for (const Ref<FinalAnchor>& each : m_Tray->GetFinalAnchors())
        EXPECT_FALSE(each->GetAnchorBusy()) << "hidden places too";
    EXPECT_TRUE(m_Tray->FindAnchorForPaperCup(MakeCup(anchor->GetObject().GetPosition())));
}

TEST_F(CupcakeTrayTest, EveryCupsBatterFollowsTheTraysTransfer) {
    m_Tray->SetIsTransfering(true);
    for (const Ref<Volume>& volume : m_Tray->GetMixtureVolumes())
        EXPECT_TRUE(volume->IsTransfering());
    // Switching off is checked as well, so volumes that always reported a transfer would fail.
    m_Tray->SetIsTransfering(false);
    for (const Ref<Volume>& volume : m_Tray->GetMixtureVolumes())
        EXPECT_FALSE(volume->IsTransfering());
}

using TransferPlateTest = ItemsTest;

TEST_F(TransferPlateTest, CountsUnfilledPlacesAndKeepsTheLastOneReached) {
    const Ref<SceneObject> plate = Build(R"(
        <Object name="Plate">
          <TransferPlate anchors="A, B, C, D" />
          <Object name="A" position="-300 0 0"><BoxCollider size="100 100 1" /><SpoonTransferAnchor draggingZone="." /></Object>
          <Object name="B" position="-100 0 0"><BoxCollider size="100 100 1" /><SpoonTransferAnchor draggingZone="." /></Object>
          <Object name="C" position="100 0 0" active="false"><BoxCollider size="100 100 1" /><SpoonTransferAnchor draggingZone="." /></Object>
          <Object name="D" position="300 0 0"><BoxCollider size="100 100 1" /><SpoonTransferAnchor draggingZone="." /></Object>
        </Object>)");
    const Ref<TransferPlate> receiver = plate->GetComponent<TransferPlate>();
    // C is inactive in the XML. Init turns it on, which is why the first count is 4 and not 3.
    receiver->Init();
    EXPECT_TRUE(plate->FindDescendant("C")->IsActiveInHierarchy()) << "every place is shown";
    EXPECT_EQ(receiver->GetNumberOfRecipientsUnfilled(), 4);
    // A place counts as unfilled while its collider is enabled, so switching off B's takes the
    // count from 4 to 3.
    plate->FindDescendant("B")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(receiver->GetNumberOfRecipientsUnfilled(), 3);

    EXPECT_FALSE(receiver->GetCurrentAnchor());
    const Ref<SpoonTransferAnchor> d = plate->FindDescendant("D")->GetComponent<SpoonTransferAnchor>();
    // The point is 10 right of and 20 above D's centre, within the 50 the box reaches each way.
    // Its depth of -50 is far outside a box 1 deep, so the match goes by x and y.
    EXPECT_EQ(receiver->IsToolInDraggingZone({310, 20, -50}), d);
    EXPECT_EQ(receiver->GetCurrentAnchor(), d);
    EXPECT_FALSE(receiver->IsToolInDraggingZone({0, 400, 0}));
    EXPECT_EQ(receiver->GetCurrentAnchor(), d) << "outside every place the last one reached stays";
}

}
