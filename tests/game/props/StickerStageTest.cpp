/*
 * Checks which sticker a full stage gives up and how the stage's scale settings reach a sticker's
 * gesture. SetUp writes one small prefab for each sticker id and points the asset manager at their
 * folder, so an id handed to a stage can be turned into an object. AddStage builds a stage of the
 * wanted class and steps a frame before it is used.
 */
#include "framework/drawing/stickers/Sticker.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "framework/ui/components/scrollers/draggable/ScrollItemAssetManager.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"
#include "game/props/stickers/DecoratingStickerOnStageManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::StickerStageTests {

using namespace UI::Scrollers;

class StickerStageTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        // The file name is the id, so the letters here are the ids the tests may add.
        for (const char* id : {"A", "B", "C", "D"})
            WriteContent(fmt::format("resources/Prefabs/Stickers/{}.xml", id),
                         R"(<Object><BoxCollider size="100 100 1" />
                             <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="CandleStar" />
                             </Object>)");
        ScrollItemAssetManager::Instance()->PrefabPath = "Prefabs/Stickers";
        Step();
    }

    template <class Stage>
    Ref<Stage> AddStage(std::string_view settings) {
        // The tag is made from the class itself, so the markup and the GetComponent below cannot
        // disagree.
        const auto stage =
            Build(fmt::format(R"(<Object name="Stage"><{} {} /></Object>)", SimpleTypeName(typeid(Stage)), settings))
                ->GetComponent<Stage>();
        Step();
        return stage;
    }

    // Keeps the stage's own order, which the test of the full sheet depends on. Stickers without a
    // DroppedItem above them are left out.
    static std::vector<std::string> IdsOnStage(const Ref<Gameplay::Stickers::StickerOnStageManager>& stage) {
        std::vector<std::string> ids;
        for (const Ref<Sticker>& sticker : stage->GetStickersOnStage())
            if (const auto item = sticker->GetObject().GetComponentInParent<DroppedItem>())
                ids.push_back(item->GetItemId());
        return ids;
    }
};

TEST_F(StickerStageTest, AFullGameSheetTakesAwayTheNewerOfARepeatedSticker) {
    const auto stage =
        AddStage<DoughvaleDecoratingStickerOnStageManager>(R"(maxNbSticker="4" replaceOldestWhenFull="true")");
    // These four fill the stage, newest first, as C, A, B, A. Adding D takes away the second A,
    // leaving D, C, B, A. Dropping the oldest, as the setting's name suggests, would have left D,
    // C, A, B.
    for (const char* id : {"A", "B", "A", "C"})
        stage->AddSticker(id, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Step();
    stage->AddSticker("D", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Step();
    EXPECT_EQ(IdsOnStage(stage), (std::vector<std::string>{"D", "C", "B", "A"})) << "newest first";
}

TEST_F(StickerStageTest, AStartScaleAndAMaximumBoundHowFarAStickerScales) {
    struct Case {
        float Start;
        float Max;
        float MinRatio;
    };
    // The maximum is passed on unchanged in both rows, but the lower bound depends on the start
    // scale: 1 for a start of 1, and 0.5 for a start of 1.8.
    for (const Case& limits : {Case{1, 2, 1}, Case{1.8f, 2, 0.5f}}) {
        const auto stage = AddStage<DecoratingStickerOnStageManager>(
            fmt::format(R"(stickerStartScale="{}" stickerMaxScale="{}")", limits.Start, limits.Max));
        const Ref<DroppedItem> sticker = stage->AddStickerFromTap("A");
        ASSERT_TRUE(sticker);
        Step();
        const auto gesture = sticker->GetObject().GetComponentInChildren<TransformableController>();
        ASSERT_TRUE(gesture);
        EXPECT_FLOAT_EQ(gesture->MaxScaleRatio, limits.Max);
        EXPECT_FLOAT_EQ(gesture->MinScaleRatio, limits.MinRatio) << limits.Start;
        EXPECT_NEAR(sticker->GetObject().GetWorldScale().x, limits.Start, 1e-4f);
        // Removes this row's stage and steps a frame, so the next row starts without it.
        stage->GetObject().Destroy();
        Step();
    }
}

}
