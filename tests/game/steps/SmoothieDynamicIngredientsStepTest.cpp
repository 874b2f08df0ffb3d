#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/IngredientObject.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/SmoothieDynamicIngredientsStepView.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Kelto::Baking::SmoothieDynamicIngredientsStepTests {

/// A small jar that holds two layers of the smoothie's add-ins.
void WriteJar(Testing::StepRecipeTest& test) {
    test.WriteContent("resources/Prefabs/GameScene/Bowl/TestJar.xml", R"(
            <Object name="TestJar">
              <SmoothieBowl addIngredientAnchor="AddAnchor" draggingZone="Zone" />
              <BlenderContentController bowlContents="Content" blenderLayerController="Layers" />
              <Object name="Zone" position="0 40 0"><BoxCollider size="300 420 1" /></Object>
              <Object name="AddAnchor" position="0 250 -40" />
              <Object name="Content"><ScalableMixture liquidVolume="Liquid" powderVolume="Powder" />
                <Object name="Liquid"><VolumeMixingBowl /></Object><Object name="Powder"><VolumeMixingBowl /></Object>
              </Object>
              <Object name="Layers"><BlenderLayerController minLayer="Bottom" maxLayer="Top" />
                <Object name="Bottom" position="0 -140 0" /><Object name="Top" position="0 10 0" /></Object>
            </Object>)");
}

/// The jar above, whatever the step's count rule says.
class SmoothieDynamicIngredientsStepTest : public Testing::StepRecipeTest,
                                           public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        WriteJar(*this);
        StartRecipe("Smoothie", fmt::format(R"(
            <recipe>
              <Components><Component name="Jar" prefabName="TestJar" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <SmoothieDynamicIngredients stepNickName="Picks" prefabPath="Ingredient" {}>
                  <components><component name="Jar" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="SmoothieAddIns">
                    <ScrollItem name="Chia" /><ScrollItem name="Honey" /><ScrollItem name="Spinach" /></ScrollData></Tray>
                </SmoothieDynamicIngredients>
                <Empty stepNickName="After"><components><component name="Jar" /></components></Empty>
              </steps>
            </recipe>)",
                                            GetParam()));
        m_View = WaitForScreen<SmoothieDynamicIngredientsStepView>();
        ASSERT_TRUE(m_View);
    }

    bool IsOver() const { return !m_View || m_View->GetRecipeStep()->GetStepNickName() != "Picks"; }

    /// "end" once the step has finished, "tray" when the tray is back for another pick.
    std::string PickAndDrop(const std::string& id) {
        StepSeconds(0.6f);
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        std::optional<Vector2> at;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                at = Vector2(container->GetObject().GetPosition());
        if (!at) return "no " + id;
        Tap(*at);
        if (!StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2)) return "no pick";
        const Ref<IngredientObject> picked = m_View->GetSelectedIngredientObject();
        if (!StepUntil([&] { return picked->IsActive(); }, 5)) return "not ready";
        Press(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Vector2(m_View->BowlInView()->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
        Release();
        if (!StepUntil([&] { return !picked; }, 10)) return "stays";
        if (!StepUntil([&] { return IsOver() || !m_View->IsItemSelected(); }, 4)) return "stuck";
        return IsOver() ? "end" : "tray";
    }

    Ref<SmoothieDynamicIngredientsStepView> m_View;
};

TEST_P(SmoothieDynamicIngredientsStepTest, TheStepEndsWhenTheJarIsFullWhateverTheCount) {
    EXPECT_FALSE(m_View->IsJarFull());
    EXPECT_EQ(PickAndDrop("Chia"), "tray") << "room for another layer, though the count may be reached";
    EXPECT_EQ(PickAndDrop("Honey"), "end") << "the jar is full, though the count may call for more";
}

INSTANTIATE_TEST_SUITE_P(Rules, SmoothieDynamicIngredientsStepTest,
                         testing::Values(R"(numberToAdd="1")", R"(numberToAdd="5")", ""));

/// The smoothie's whole tray of nine add-ins, longer than the strip shows: it glides in as it opens.
class FullAddInTrayTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        WriteJar(*this);
        StartRecipe("Smoothie", R"(
            <recipe>
              <Components><Component name="Jar" prefabName="TestJar" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <SmoothieDynamicIngredients stepNickName="Picks" prefabPath="Ingredient" ingredientType="UNIT">
                  <components><component name="Jar" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="SmoothieAddIns">
                    <ScrollItem name="Honey" /><ScrollItem name="PeanutButter" /><ScrollItem name="Chia" />
                    <ScrollItem name="Flax" /><ScrollItem name="Hazelnut" /><ScrollItem name="MilkChocolate" />
                    <ScrollItem name="DarkChocolate" /><ScrollItem name="WhiteChocolate" /><ScrollItem name="Spinach" />
                  </ScrollData></Tray>
                </SmoothieDynamicIngredients>
                <Empty stepNickName="After"><components><component name="Jar" /></components></Empty>
              </steps>
            </recipe>)");
        m_View = WaitForScreen<SmoothieDynamicIngredientsStepView>();
        ASSERT_TRUE(m_View);
    }

    Ref<SmoothieDynamicIngredientsStepView> m_View;
};

// A list shorter than the tray's opening glide used to start just before its first item and run the long way round,
// a second and a half with its first items off screen: a child's first tap, made as the tray came out, found nothing.
TEST_F(FullAddInTrayTest, TheFirstAddInIsInPlaceAndTakenAtTheFirstTapAsTheTrayComesOut) {
    const Ref<BakingTrayController> tray = m_View->GetTrayController();
    ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 3));
    StepSeconds(0.6f);
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    ASSERT_TRUE(scroller->IsScrollable()) << "the strip shows the whole list: nothing glides";
    Ref<UI::Scrollers::ItemContainer> first;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == "Honey")
            first = container;
    ASSERT_TRUE(first);
    const float x = first->GetObject().GetPosition().x;
    const float begin = scroller->BeginClippingPoint->GetPosition().x;
    const float end = scroller->EndClippingPoint->GetPosition().x;
    EXPECT_TRUE(x > std::min(begin, end) && x < std::max(begin, end)) << "the first add-in is off the strip, at " << x;
    EXPECT_FALSE(scroller->IsScrolling()) << "the list still glides";
    Tap(Vector2(first->GetObject().GetPosition()));
    EXPECT_TRUE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 1))
        << "the first tap picked nothing";
}

// The add-ins past the tray's drawn end are hidden but were still there to touch: a tap on the next button, which
// stands over them on a wide screen, brought out a hazelnut jar instead.
TEST_F(FullAddInTrayTest, AnAddInTheTrayHidesTakesNoTouch) {
    const Ref<BakingTrayController> tray = m_View->GetTrayController();
    ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 3));
    StepSeconds(0.6f);
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    const float end =
        std::max(scroller->BeginClippingPoint->GetPosition().x, scroller->EndClippingPoint->GetPosition().x);
    std::optional<Vector2> hidden;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); !hidden && container &&
                                                                  container->GetObject().IsActiveInHierarchy() &&
                                                                  container->GetObject().GetPosition().x > end + 60)
            hidden = Vector2(container->GetObject().GetPosition());
    ASSERT_TRUE(hidden && Testing::IsOnScreen(*hidden)) << "no add-in is hidden on the screen";
    Tap(*hidden);
    EXPECT_FALSE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 1))
        << "a hidden add-in at " << hidden->x << " was picked";
    Press(*hidden);
    MoveTo(*hidden + Vector2(0, 250), 0.4f);
    Release();
    EXPECT_FALSE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 1))
        << "a hidden add-in was pulled out";
}

/// The blender jar of the game with two add-ins on the tray. An add-in let go beside the jar goes back, and the hand
/// shows the way again: it sets the add-in down on the jar, where a child drops it, where it let go in the air above
/// the jar, at the spot where the add-in then tips.
class AddInHandTest : public Testing::StepRecipeTest {
protected:
    /// The game's own blender jar with these add-ins on the tray, in this order.
    Ref<SmoothieDynamicIngredientsStepView> StartOnTheBlenderJar(std::initializer_list<std::string_view> addIns) {
        std::string items;
        for (const std::string_view name : addIns)
            items += fmt::format(R"(<ScrollItem name="{}" />)", name);
        StartRecipe("Smoothie", fmt::format(R"(
            <recipe>
              <Components><Component name="Jar" prefabName="BlenderJar" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <SmoothieDynamicIngredients stepNickName="Picks" prefabPath="Ingredient" ingredientType="UNIT">
                  <components><component name="Jar" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="SmoothieAddIns">{}</ScrollData></Tray>
                </SmoothieDynamicIngredients>
                <Empty stepNickName="After"><components><component name="Jar" /></components></Empty>
              </steps>
            </recipe>)",
                                            items));
        return WaitForScreen<SmoothieDynamicIngredientsStepView>();
    }

    /// Taps the add-in in the tray and waits for the one it brings to take touches; none if it does not come.
    Ref<IngredientObject> PickAddIn(const Ref<SmoothieDynamicIngredientsStepView>& view, const std::string& name) {
        const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        std::optional<Vector2> item;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == name)
                item = Vector2(container->GetObject().GetPosition());
        if (!item) return nullptr;
        Tap(*item);
        if (!StepUntil([&] { return view->GetSelectedIngredientObject() != nullptr; }, 2)) return nullptr;
        const Ref<IngredientObject> picked = view->GetSelectedIngredientObject();
        if (!StepUntil([&] { return picked->IsActive(); }, 5)) return nullptr;
        return picked;
    }
};

TEST_F(AddInHandTest, TheAddInHandLetsGoOnTheBlenderJar) {
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Chia", "Honey"});
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    const Ref<IngredientObject> picked = PickAddIn(view, "Chia");
    ASSERT_TRUE(picked);
    const Vector2 jar = Testing::GetDrawnCentre(view->BowlInView()->GetObject());
    Press(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()));
    MoveTo(jar + Vector2(-420, 0), 0.5f);
    Release();
    StepSeconds(2);
    // The hand sets the add-in's picture down standing on the jar's rim, where it lets go.
    int hands = 0;
    for (const Ref<DoughvaleDragHint>& hint : Engine::FindComponents<DoughvaleDragHint>())
        if (!hint->GetPositions().empty()) ++hands;
    EXPECT_GE(hands, 1);
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::optional<Vector2> finger = Testing::FindDrawnFinger(view->GetObject());
            return finger &&
                   glm::distance(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()), *finger) > 200;
        },
        8))
        << "the hand did not carry the add-in to the jar";
    EXPECT_THAT(Testing::FindHandsLettingGoInAir(), testing::IsEmpty());
}

/// The hand that shows a picked add-in the way carries its picture with it, under its finger, up beside the jar and
/// over its rim, where a bare finger went down into the jar with the add-in left on the counter.
TEST_F(AddInHandTest, TheAddInHandCarriesTheAddInsPictureToTheJar) {
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Honey", "Chia"});
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    const Ref<IngredientObject> picked = PickAddIn(view, "Honey");
    ASSERT_TRUE(picked);
    const SceneObject& touch = picked->GetTouchableObject()->GetObject();
    const Vector2 rest = Testing::GetDrawnCentre(touch);
    float carried = 0;
    std::vector<std::string> faults;
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), touch, [&] {
        Step();
        carried = std::max(carried, glm::distance(Testing::GetDrawnCentre(touch), rest));
        for (const std::string& fault : Testing::FindCarriedItemsInFront())
            if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
    });
    ASSERT_TRUE(carry) << "no hand showed the honey the way";
    ASSERT_GT(carry->Furthest, 100);
    EXPECT_GT(carried, carry->Furthest * 0.8f) << "the hand went to the jar without the honey";
    EXPECT_LT(carry->OffFinger, 6) << "the honey's picture is not under the finger";
    EXPECT_THAT(faults, testing::IsEmpty());
}

/// An add-in carried out of the tray by its picture and let go on the middle of the jar goes in without a second
/// carry, where the honey jar landed on the counter and waited to be carried again; one let go on the counter beside
/// the jar waits there to be taken.
TEST_F(AddInHandTest, AnAddInLetGoOnTheJarFromTheTrayGoesIn) {
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Honey", "Chia"});
    ASSERT_TRUE(view);
    const Ref<BakingTrayController> tray = view->GetTrayController();
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    const Vector2 jar = Testing::GetDrawnCentre(view->BowlInView()->GetObject());
    const auto added = [&](const char* id) { return view->GetStep()->AddedIngredientsForInstruction().contains(id); };
    for (const auto& [id, target, goesIn] :
         {std::tuple{"Honey", jar, true}, std::tuple{"Chia", Vector2(jar.x - 420, jar.y - 100), false}}) {
        ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 8)) << id;
        StepSeconds(0.6f);
        std::optional<Vector2> item;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                item = Vector2(GetPicturePoint(container->GetObject()));
        ASSERT_TRUE(item) << id;
        Press(*item);
        MoveTo(target, 0.6f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return view->GetSelectedIngredientObject() != nullptr; }, 2)) << id;
        const Ref<IngredientObject> picked = view->GetSelectedIngredientObject();
        if (goesIn) {
            EXPECT_TRUE(StepUntil([&] { return added(id); }, 6)) << id << " let go on the jar did not go in";
            // Its shadow goes with it, not left on the counter where it slid in.
            if (const Ref<Shadow> shadow = picked ? picked->GetObject().GetComponentInChildren<Shadow>() : nullptr) {
                const Ref<Renderer> drawn = shadow->GetObject().GetComponent<Renderer>();
                ASSERT_TRUE(drawn && drawn->GetMaterial()) << id;
                EXPECT_LT(drawn->GetMaterial()->GetColor().a, 0.05f) << id << "'s shadow stays on the counter";
            } else {
                ADD_FAILURE() << id << " has no shadow to follow";
            }
            ASSERT_TRUE(StepUntil([&] { return !picked && !view->IsItemSelected(); }, 10)) << id << " never went";
        } else {
            StepSeconds(4);
            EXPECT_FALSE(added(id)) << id << " let go on the counter went in by itself";
            EXPECT_TRUE(picked && picked->IsActive()) << id << " does not wait to be taken";
        }
    }
}

/// Honey and then chia carried onto the jar lie in bands inside its glass, which narrows towards its floor: from 92
/// units either side of its middle under the rim, 300 units up, to 74 just above the floor's round, less half its
/// 5-unit outline.
TEST_F(AddInHandTest, AddInsLieInsideTheJarsWalls) {
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Honey", "Chia"});
    ASSERT_TRUE(view);
    const Ref<BakingTrayController> tray = view->GetTrayController();
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    const SceneObject& jar = view->BowlInView()->GetObject();
    for (const char* id : {"Honey", "Chia"}) {
        ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 8)) << id;
        StepSeconds(0.6f);
        std::optional<Vector2> item;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                item = Vector2(GetPicturePoint(container->GetObject()));
        ASSERT_TRUE(item) << id;
        Press(*item);
        MoveTo(Testing::GetDrawnCentre(jar), 0.6f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return view->GetStep()->AddedIngredientsForInstruction().contains(id); }, 8))
            << id << " did not go in";
        StepSeconds(1);
    }
    int bands = 0;
    for (const Ref<BlenderLayer>& layer : jar.GetComponentsInChildren<BlenderLayer>()) {
        const Engine::Bounds drawn = Testing::GetDrawnBounds(layer->GetObject());
        if (drawn.Size.x <= 0) continue;
        ++bands;
        const Vector3 low = jar.InverseTransformPoint(drawn.GetMin());
        const Vector3 high = jar.InverseTransformPoint(drawn.GetMax());
        const float inside = 74 + (92 - 74) * std::max(0.0f, low.y + 130) / 280 - 2.5f;
        EXPECT_LE(std::max(-low.x, high.x), inside)
            << layer->GetObject().GetName() << " reaches over the jar's wall at the height of its foot";
    }
    EXPECT_EQ(bands, 2);
}

/// The game's own add-ins step on each screen shape: the tray stops short of the blender jar, where its end was drawn
/// over the jar's foot.
class AddInTrayBesideJarTest : public AddInHandTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(AddInTrayBesideJarTest, TheTrayEndsBeforeTheJar) {
    Options.WindowSize = GetParam();
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Chia", "Honey", "Flax", "Hazelnut"});
    ASSERT_TRUE(view);
    const Ref<BakingTrayController> tray = view->GetTrayController();
    ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 3));
    StepSeconds(0.5f);
    const Ref<Engine::SceneObject> shelf = tray->GetObject().FindChild("Body/Shelf");
    ASSERT_TRUE(shelf);
    const Engine::Bounds drawnShelf = Testing::GetDrawnBounds(*shelf);
    const Engine::Bounds jar =
        Testing::GetDrawnBounds(view->BowlInView()->GetObject(), Testing::eDrawnParts::OwnPicture);
    EXPECT_LT(drawnShelf.GetMax().x, jar.GetMin().x)
        << "at " << GetParam().x << "x" << GetParam().y << " the tray reaches past the foot of the jar";
}

// The add-in after the fourth stands past the strip's end, at the jar's foot, where the tray's shader cuts it off:
// once one was carried into the jar and the tray came back, it was taken for a part of the tray drawn over the jar.
TEST_P(AddInTrayBesideJarTest, OnlyWhatTheTrayShowsCoversTheJar) {
    Options.WindowSize = GetParam();
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Chia", "Honey", "Flax", "Hazelnut"});
    ASSERT_TRUE(view);
    const Ref<BakingTrayController> tray = view->GetTrayController();
    const auto opened = [&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; };
    ASSERT_TRUE(StepUntil(opened, 3));
    StepSeconds(0.6f);
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    std::optional<Vector2> honey;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == "Honey")
            honey = Vector2(GetPicturePoint(container->GetObject()));
    ASSERT_TRUE(honey);
    Press(*honey);
    MoveTo(Testing::GetDrawnCentre(view->BowlInView()->GetObject()), 0.6f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return view->IsItemSelected(); }, 2));
    ASSERT_TRUE(StepUntil([&] { return opened() && !view->IsItemSelected(); }, 12)) << "the tray did not come back";
    StepSeconds(0.6f);
    EXPECT_THAT(Testing::FindTraysOverItems(), testing::IsEmpty()) << GetParam().x << "x" << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(Screens, AddInTrayBesideJarTest,
                         testing::Values(Engine::Vector2Int(1024, 768), Engine::Vector2Int(1280, 720),
                                         Engine::Vector2Int(1560, 720)));

/// On each screen shape.
class AddInTipTest : public AddInHandTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    /// The first height, going from `from` to `to` in steps of a unit, at which `part` is drawn between `left` and
    /// `right`: where hiding it changes the picture. Its picture's box reaches past its drawing, into clear corners.
    static std::optional<float> FindFirstDrawnRow(SceneObject& part, float left, float right, float from, float to) {
        const Testing::ScreenPicture shown = Testing::DrawScreen();
        part.SetActive(false);
        const Testing::ScreenPicture hidden = Testing::DrawScreen();
        part.SetActive(true);
        const float step = to > from ? 1 : -1;
        for (float y = from; (to - y) * step >= 0; y += step)
            if (shown.GetChangeFrom(hidden, {left, y, right - left, 1}) > 0) return y;
        return std::nullopt;
    }
};

/// An add-in let go on the jar tips over its rim, its lip just over the mouth, where the honey jar tipped well above
/// the rim, in the air beside the jar's top.
TEST_P(AddInTipTest, AnAddInTipsOverTheJarsRim) {
    Options.WindowSize = GetParam();
    const Ref<SmoothieDynamicIngredientsStepView> view = StartOnTheBlenderJar({"Honey", "Chia"});
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    const Ref<IngredientObject> picked = PickAddIn(view, "Honey");
    ASSERT_TRUE(picked);
    SceneObject& jar = view->BowlInView()->GetObject();
    const Ref<SceneObject> front = jar.FindDescendant("Front");
    const Ref<SceneObject> tilt = picked->GetTouchableObject()->GetObject().FindDescendant("Tilt");
    ASSERT_TRUE(front && tilt);
    const Engine::Bounds mouth = Testing::GetDrawnBounds(*front);
    Press(Testing::GetDrawnCentre(picked->GetTouchableObject()->GetObject()));
    MoveTo(Testing::GetDrawnCentre(jar), 0.6f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return std::abs(Engine::Math::ToEuler(tilt->GetRotation()).z) > 100; }, 4))
        << "the honey did not tip";
    Testing::Screenshot("add-in-tipped");
    const Engine::Bounds tipped = Testing::GetDrawnBounds(*tilt);
    EXPECT_LE(tipped.GetMin().y, mouth.GetMax().y + 12)
        << "the honey tips with its lip " << tipped.GetMin().y - mouth.GetMax().y << " units above the jar's rim";
    EXPECT_GE(tipped.GetMin().y, mouth.GetMax().y - 40) << "the honey tips down inside the jar";
    EXPECT_TRUE(tipped.GetMin().x > mouth.GetMin().x && tipped.GetMin().x < mouth.GetMax().x)
        << "the honey's lip is not over the jar's mouth";

    // As drawn: the lowest of the tipped honey jar, its lip, against the top of the rim under it.
    const std::optional<float> lip =
        FindFirstDrawnRow(*tilt, tipped.GetMin().x, tipped.GetMax().x, mouth.GetMax().y - 40, tipped.GetMax().y);
    const std::optional<float> rim =
        FindFirstDrawnRow(*front, mouth.Center.x - 20, mouth.Center.x + 20, mouth.GetMax().y, mouth.GetMin().y);
    ASSERT_TRUE(lip && rim) << "the honey or the rim is not drawn";
    EXPECT_LE(*lip, *rim + 8) << "the honey's lip hangs " << *lip - *rim << " units above the rim";
    EXPECT_GE(*lip, *rim) << "the honey's lip sinks " << *rim - *lip << " units into the rim";
}

INSTANTIATE_TEST_SUITE_P(Screens, AddInTipTest,
                         testing::Values(Engine::Vector2Int(1024, 768), Engine::Vector2Int(1280, 720),
                                         Engine::Vector2Int(1560, 720)));

}
