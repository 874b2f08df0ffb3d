/*
 * Plays through a sticker scene with simulated touches and direct calls, then checks what the
 * stage, the bin, the tabs and the saved creation hold. OpenScene writes the item prefabs, builds
 * the stage, the screen with its bin and the tray, and registers the placer that observes the
 * tray. The tests act through Tap, Press, MoveTo and Release or through the managers, and read the
 * outcome back with OnStage, WhereIs and BinSprite. Saved creations pass through the static
 * StickerGameCreationData, and the last fixture opens the scene in two launches to check that they
 * outlast a run.
 */
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/drawing/stickers/CreationPersistencyManager.h"
#include "framework/drawing/stickers/DraggableItemManager.h"
#include "framework/drawing/stickers/HighlightableButton.h"
#include "framework/drawing/stickers/StickerGameCreationData.h"
#include "framework/drawing/stickers/StickerGameManager.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/drawing/stickers/StickerTabs.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/scrollers/TrayFixture.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/ScrollItemAssetManager.h"

namespace Kelto::Gameplay::Stickers {
namespace {

using namespace Kelto::UI::Scrollers;
using Testing::TrayTest;

/// A sticker scene: the tray of decorations along the bottom, a stage that takes three stickers and puts tapped ones
/// around (0, 100), and a bin at the top right.
class StickerGame : public TrayTest {
protected:
    // The bin's box is 120 units a side, so it covers x from 340 to 460 and y from 220 to 340. The
    // points (0, 0) and (-100, 50), where stickers are also dragged, lie well outside it.
    static constexpr Vector2 SPOT{0, 100}, BIN{400, 280};

    void SetUp() override {
        TrayTest::SetUp();
        OpenScene();
    }

    // Separate from SetUp so that the fixture for two runs can call it inside a launch. It expects
    // the cameras to be up already, and it fills Stage, Screen and Tray, which are not usable
    // before.
    void OpenScene() {
        // The number is padded to two digits, so item 3 becomes Item03, the id that the stage
        // later reports for it.
        for (int i = 0; i < 6; ++i)
            WriteContent(fmt::format("resources/Prefabs/Stickers/Item{:02}.xml", i),
                         fmt::format(R"(<Object><BoxCollider size="100 100 1" />
                             <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{}" />
                             </Object>)",
                                     PICTURES[i]));
        ScrollItemAssetManager::Instance()->PrefabPath = "Prefabs/Stickers";
        Stage = Build(fmt::format(R"(<Object name="Stage">
            <StickerOnStageManager maxNbSticker="3" stickerOnStageFromTapPosition="Spot" />
            <Object name="Spot" position="{} {} 0" /></Object>)",
                                  SPOT.x, SPOT.y))
                    ->GetComponent<StickerOnStageManager>();
        // At depth -5 the bin lies in front of the stickers, whose depths count up from 0.
        Screen = Build(fmt::format(R"(<Object name="Screen">
            <StickerGameManager deleteButton="Bin" deletionAreaColliders="Bin:BoxCollider" />
            <Object name="Bin" position="{} {} -5"><BoxCollider size="120 120 1" />
              <KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Close" />
              <HighlightableButton buttonUpSpriteName="Close" buttonDownSpriteName="ClosePressed" /></Object>
            </Object>)",
                                   BIN.x, BIN.y))
                     ->GetComponent<StickerGameManager>();
        // The tray finds its container manager by the name Held, so that name must match the extra
        // object in the last argument.
        Tray = AddTray(6, R"(itemContainersManager="Held")", "DraggableScrollItemController", "DraggableScrollDataItem",
                       R"(<Object name="Held"><DraggableItemContainerManager /></Object>)")
                   .As<DraggableScrollItemController>();
        // The placer sits on the tray's own object, but hears of its items as a registered
        // observer.
        const Ref<DraggableItemManager> placer = Tray->GetObject().AddComponent<DraggableItemManager>();
        Tray->RegisterObserver(placer.As<IObserver>());
        Step();
    }

    /// Ids and depths, front first.
    std::vector<std::pair<std::string, float>> OnStage() const {
        // Keeps the stage's own order without sorting, so a comparison checks both order and
        // depth. Depths start at 0 in each sheet, so two stickers from different sheets may both
        // show 0.
        std::vector<std::pair<std::string, float>> stickers;
        for (const Ref<Sticker>& sticker : Stage->GetStickersOnStage())
            stickers.emplace_back(sticker->GetComponent<DroppedItem>()->GetItemId(),
                                  sticker->GetObject().GetLocalPosition().z);
        return stickers;
    }

    Vector2 WhereIs(const std::string& id) const {
        for (const Ref<Sticker>& sticker : Stage->GetStickersOnStage())
            if (sticker->GetComponent<DroppedItem>()->GetItemId() == id) return sticker->GetObject().GetPosition();
        // NAN is near nothing, so EXPECT_NEAR fails for a sticker that is not on the stage, where
        // a default of (0, 0) might pass by chance.
        return {NAN, NAN};
    }

    std::string BinSprite() const {
        return Screen->DeleteButton->GetObject().GetComponent<Sprites::KeltoSprite>()->GetCurrentSprite();
    }

    Ref<StickerOnStageManager> Stage;
    Ref<StickerGameManager> Screen;
    Ref<DraggableScrollItemController> Tray;
};

using testing::ElementsAre;
using testing::Pair;

TEST_F(StickerGame, TappedStickersStackNewestInFrontUpToTheLimit) {
    std::vector<std::any> told;
    struct Notes : Component, IObserver {
        std::vector<std::any>* Told = nullptr;
        void OnNotify(Ref<ISubject>, const std::any& value) override { Told->push_back(value); }
    };
    const Ref<Notes> notes = Stage->GetObject().AddComponent<Notes>();
    // Must be set before the observer is registered, since OnNotify follows the pointer without a
    // check.
    notes->Told = &told;
    Stage->RegisterObserver(notes.As<IObserver>());

    for (const int item : {0, 1, 2}) {
        Tap({XOf(Tray, item), Y});
        Step();
    }
    // Each newcomer takes depth 0 and pushes the others back by one: Item00 goes from 0 to 1 to 2
    // as Item01 and Item02 arrive.
    EXPECT_THAT(OnStage(), ElementsAre(Pair("Item02", 0), Pair("Item01", 1), Pair("Item00", 2)));
    for (const char* id : {"Item00", "Item01", "Item02"}) {
        // Tapped stickers land around the spot and not exactly on it, hence the wide tolerance.
        EXPECT_NEAR(WhereIs(id).x, SPOT.x, 25) << id;
        EXPECT_NEAR(WhereIs(id).y, SPOT.y, 25) << id;
    }

    Tap({XOf(Tray, 3), Y});
    Step();
    EXPECT_EQ(OnStage().size(), 3u) << "the stage is full";
    ASSERT_FALSE(told.empty());
    // Looks at the last notice alone, as the three accepted stickers may have sent others before
    // it.
    EXPECT_EQ(std::any_cast<StickerOnStageEvents>(told.back()), StickerOnStageEvents::StickerLimitHit);

    // Touching the oldest brings it to the front.
    Stage->DisableAllStickersTouch();
    // Turning touch off and on again has to leave the stickers touchable, or the tap below would
    // reach nothing.
    Stage->EnableAllStickersTouch();
    // The list runs from front to back and the newest is in front, so the last entry is the
    // oldest, Item00.
    const Ref<Sticker> oldest = Stage->GetStickersOnStage().back();
    const Vector2 at = oldest->GetObject().GetPosition();
    // Move the others away, so that the finger lands on the oldest alone.
    for (const Ref<Sticker>& sticker : Stage->GetStickersOnStage())
        if (sticker != oldest) sticker->GetObject().Move({-300, 0, 0});
    Tap(at);
    // Item00 moves from depth 2 to 0, and the two it passes keep their order, each one step
    // further back.
    EXPECT_THAT(OnStage(), ElementsAre(Pair("Item00", 0), Pair("Item02", 1), Pair("Item01", 2)));
    ::Testing::Screenshot("stickers-tapped");
}

TEST_F(StickerGame, AStickerDraggedOverTheBinLightsItAndGoesWhenLetGo) {
    // Out of the tray, and dropped in the middle.
    Press({XOf(Tray, 4), Y});
    // The finger first pulls the item straight up out of the tray and then carries it to the drop
    // point.
    MoveTo({XOf(Tray, 4), Y + 60});
    MoveTo({-100, 50}, 0.3f);
    Release();
    Step();
    ASSERT_THAT(OnStage(), ElementsAre(Pair("Item04", 0)));
    EXPECT_NEAR(WhereIs("Item04").x, -100, 2);
    EXPECT_NEAR(WhereIs("Item04").y, 50, 2);

    // Over the bin it lights up; off it again it does not.
    Press({-100, 50});
    MoveTo(BIN, 0.3f);
    EXPECT_EQ(BinSprite(), "ClosePressed");
    MoveTo({0, 0}, 0.2f);
    EXPECT_EQ(BinSprite(), "Close");
    MoveTo(BIN, 0.2f);
    ::Testing::Screenshot("sticker-over-bin");
    Release();
    Step(2);
    EXPECT_TRUE(OnStage().empty());
    EXPECT_EQ(BinSprite(), "Close");

    // A tray item let go over the bin adds nothing.
    Press({XOf(Tray, 5), Y});
    MoveTo({XOf(Tray, 5), Y + 60});
    MoveTo(BIN, 0.3f);
    Release();
    Step(2);
    EXPECT_TRUE(OnStage().empty());
}

TEST_F(StickerGame, ADamagedStickerIsLeftOutOfAnOtherwiseGoodCreation) {
    Stage->XMLToCreation(R"(<Stickers>
        <Sticker id="Item01" x="10" y="20" z="0" xR="0" yR="0" zR="30" xS="1" yS="1" zS="1" sheetName="DefaultSheet" />
        <Sticker id="Item02" y="20" z="0" xR="0" yR="0" zR="0" xS="1" yS="1" zS="1" />
        <Sticker id="Item03" x="-50" y="0" z="5" xR="0" yR="0" zR="0" xS="2" yS="2" zS="1" sheetName="Toppers" />
        </Stickers>)");
    EXPECT_EQ(TakeLog("A damaged sticker is left out"), 1);
    // Item03 was written with z 5 yet stands at 0: the depth follows its place in its own sheet,
    // Toppers, and not the stored number.
    EXPECT_THAT(OnStage(), ElementsAre(Pair("Item01", 0), Pair("Item03", 0)));
    EXPECT_NEAR(WhereIs("Item03").x, -50, 0.01f);

    // Markup that breaks off half way gives a log entry for the whole creation, not one for a
    // single sticker.
    Stage->XMLToCreation("<Stickers><Sticker");
    EXPECT_EQ(TakeLog("A sticker creation could not be read"), 1);
}

TEST_F(StickerGame, AStickerWithoutAPictureLeavesNoTraceAndAScaledStageKeepsItsSizes) {
    EXPECT_FALSE(Stage->AddSticker("Nothing", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(TakeLog("There is no sticker \"Nothing\""), 1);
    Step();
    EXPECT_TRUE(OnStage().empty()) << "it takes no place in its sheet";

    // New stickers take the stage's scale once; loading them again does not add it twice.
    Stage->SetStickerCanvasScale({2, 2, 1});
    Stage->AddSticker("Item01", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    const std::string creation = Stage->CreationToXML();
    EXPECT_NEAR(Stage->GetStickersOnStage()[0]->GetObject().GetWorldScale().x, 2, 0.001f);
    Stage->RemoveAllStickers();
    Step();
    Stage->XMLToCreation(creation);
    // Still 2, the sticker's 1 times the stage's 2. Applying the stage's scale again on loading
    // would give 4.
    EXPECT_NEAR(Stage->GetStickersOnStage()[0]->GetObject().GetWorldScale().x, 2, 0.001f);
    EXPECT_EQ(Stage->CreationToXML(), creation);
}

TEST_F(StickerGame, TabsSwitchTheTrayAndTheShownOneFoldsItAway) {
    const Ref<SceneObject> shelf = Build(R"(<Object name="Shelf" position="0 200 0">
        <Object name="Tabs"><StickerTabController subjectsList="../Fruit:StickerTab, ../Flowers:StickerTab"
          hiddenPositionDiff="0 -120 0" animationDuration="0.2" /></Object>
        <Object name="Fruit" position="-420 0 0"><BoxCollider size="110 110 1" />
          <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="TabFruit" />
          <StickerTab /></Object>
        <Object name="Flowers" position="-300 0 0"><BoxCollider size="110 110 1" />
          <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="TabFlowers" />
          <StickerTab /></Object></Object>)");
    const Ref<StickerTabController> tabs = shelf->FindChild("Tabs")->GetComponent<StickerTabController>();
    // Both tabs share this tray's data, so the checks below go by the selected tab and not by the
    // tray's items. The links are set before Step, in which the controller starts.
    tabs->ScrollItemController = Tray;
    for (const Ref<StickerTab>& tab : tabs->GetTabs())
        tab->ScrollData = Tray->GetScrollData();
    Step();
    ASSERT_EQ(tabs->GetTabs().size(), 2u);
    EXPECT_EQ(tabs->GetSelectedTab()->GetObject().GetName(), "Fruit");
    // The markup puts the tabs beside the controller, yet both lookups search below it, so they
    // hold only once the controller has taken the tabs under its own object.
    const auto depthOf = [&](const char* name) { return tabs->GetObject().FindChild(name)->GetLocalPosition().z; };
    // Read afresh for each tap, because folding the tray away may have moved the tab.
    const auto placeOf = [&](const char* name) { return Vector2(tabs->GetObject().FindChild(name)->GetPosition()); };

    Tap(placeOf("Flowers"));
    // Longer than the animation of 0.2 seconds, so the tabs have come to rest before they are
    // checked or tapped again.
    StepSeconds(0.3f);
    EXPECT_EQ(tabs->GetSelectedTab()->GetObject().GetName(), "Flowers");
    EXPECT_EQ(depthOf("Flowers"), 0);
    EXPECT_EQ(depthOf("Fruit"), 1);
    EXPECT_FALSE(tabs->IsHidden());

    Tap(placeOf("Flowers"));
    StepSeconds(0.3f);
    EXPECT_TRUE(tabs->IsHidden()) << "the shown tab folds the tray away, and its tabs stay in reach";
    Tap(placeOf("Flowers"));
    StepSeconds(0.3f);
    EXPECT_FALSE(tabs->IsHidden());
}

TEST_F(StickerGame, TheCreationCameraTakesTheSceneAtTwoSizes) {
    Screen->CreationCamera =
        Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)")->GetComponent<Camera>();
    // The camera stays disabled, so SaveScene has to take its pictures without it being enabled
    // here.
    Screen->CreationCamera->SetEnabled(false);
    // At the origin and twice its size, the sticker covers the middle of the view, which is pixel
    // (512, 384) of the 1024 x 768 picture tested below.
    Stage->AddSticker("Item00", {0, 0, 0}, {0, 0, 0}, {2, 2, 1});
    Screen->SaveScene();
    const auto& picture = StickerGameCreationData::GetCreationAsTexture();
    const auto& thumbnail = StickerGameCreationData::GetCreationThumbnailAsTexture();
    ASSERT_TRUE(picture && thumbnail);
    EXPECT_EQ(picture->GetWidth(), 1024);
    EXPECT_EQ(picture->GetHeight(), 768);
    // A quarter of the picture each way, so both keep the shape of 4 to 3.
    EXPECT_EQ(thumbnail->GetWidth(), 256);
    EXPECT_EQ(thumbnail->GetHeight(), 192);
    EXPECT_THAT(picture->GetPixel(512, 384), testing::Not(::Testing::IsColor(Color::FromBytes(255, 243, 224))))
        << "the sticker is in the picture";
    EXPECT_THAT(Stage->CreationToXML(), testing::HasSubstr("Item00"));
    EXPECT_EQ(StickerGameCreationData::GetCreationAsXML(), Stage->CreationToXML());
    ::Testing::SaveShot("sticker-creation", *picture);
}

/// The same scene over two runs of the program.
class StickerGameAcrossRuns : public StickerGame {
protected:
    // Empty on purpose: the inherited set-up would open a scene outside the launches, while here
    // each launch opens its own.
    void SetUp() override {}

    void OpenSceneInLaunch() {
        CameraManager::Init();
        Step();
        OpenScene();
    }
};

TEST_F(StickerGameAcrossRuns, ACreationComesBackAsItWasSaved) {
    // The file carries the expected text from the first launch to the second, apart from the
    // creation slot under test.
    const std::string saved = (GetFolder() / "saved.xml").string();
    RunLaunch([&] {
        OpenSceneInLaunch();
        Stage->AddSticker("Item00", {-120, 40, 0}, {0, 0, 15}, {1.5f, 1.5f, 1});
        Stage->AddSticker("Item03_Icon", {60, 90, 0}, {0, 0, 0}, {1, 1, 1});
        Stage->AddSticker("Item05", {200, -20, 0}, {0, 0, 300}, {0.75f, 0.75f, 1}, {}, false, "Toppers");
        // Puts the stage's XML into StickerGameCreationData, which the next line stores in a slot,
        // so the order matters.
        Screen->SaveCreationAsXML();
        ASSERT_TRUE(StickerGameCreationData::SaveDataInFirstEmptyCreationSlot(true));
        FileSystem::Write(saved, StickerGameCreationData::GetCreationAsXML());
    });
    RunLaunch([&] {
        OpenSceneInLaunch();
        ASSERT_TRUE(StickerGameCreationData::LoadDataFromLastCreationSlot());
        Screen->LoadScene();
        // Item03_Icon has lost its suffix and, added after Item00, stands in front of it. Item05
        // comes last in the list but at depth 0, being alone in Toppers.
        EXPECT_THAT(OnStage(), ElementsAre(Pair("Item03", 0), Pair("Item00", 1), Pair("Item05", 0)));
        EXPECT_EQ(Stage->CreationToXML(), FileSystem::ReadText(saved)) << "poses, scales and sheets are kept";
    });
}

}
}
