#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/MixedFruits.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/cupcakes/TransferPlate.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/desserts/ToppedDessert.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <optional>

namespace Kelto::Baking::SpoonTransferStepTests {

using State = BowlAndSpoon::eObjectState;

/// The game's bowl and spoon and its plate of four cups, on the real counter.
class SpoonTransferStepTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StartRecipe("Spooning", R"(
            <recipe>
              <Components>
                <Component name="Bowl" prefabName="MixingBowl" type="BOWL" />
                <Component name="Giver" prefabName="BowlAndSpoon" type="RECIPE_ITEM" />
                <Component name="Plate" prefabName="TransferPlate" type="RECIPE_ITEM" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <SpoonTransfer stepNickName="Spoon">
                  <components><component name="Giver" tag="GiverObject" /><component name="Plate" tag="ReceiverObject" /></components>
                </SpoonTransfer>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
        m_View = GetFlow()->GetCurrentView().As<SpoonTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        m_Giver = m_View->GetGiver();
        m_Plate = m_View->GetReceiver().As<TransferPlate>();
        ASSERT_TRUE(m_Giver && m_Plate);
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8))
            << "the spoon never scooped";
    }

    Vector2 SpoonAt() const { return Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()); }
    Vector2 CupAt(int index) const {
        return Vector2(m_Plate->GetAnchors()[index]->GetDraggingZone()->GetObject().GetPosition());
    }

    Ref<SpoonTransferStepViewBase> m_View;
    Ref<BowlAndSpoon> m_Giver;
    Ref<TransferPlate> m_Plate;
};

TEST_F(SpoonTransferStepTest, EachCupTakesOneSpoonfulAndTheStepEndsAfterTheLastGlideBack) {
    const Vector2 home = SpoonAt();
    // From the nearest cup to the farthest, so that the spoon's way crosses only filled ones.
    for (int cup = 0; cup < 4; ++cup) {
        Press(SpoonAt());
        MoveTo(CupAt(3 - cup), 0.3f);
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() != State::DRAGGED; }, 1)) << "cup " << cup;
        // The spoon has been taken from the finger: it glides, pours and comes back by itself.
        MoveTo(CupAt(3 - cup) + Vector2(0, 300), 0.1f);
        Release();
        EXPECT_EQ(m_Plate->GetNumberOfRecipientsUnfilled(), 3 - cup) << "reaching a cup fills it at once";
        const Ref<SceneObject> filling = m_Plate->GetAnchors()[3 - cup]->GetObject().FindDescendant("Filling");
        EXPECT_TRUE(StepUntil([&] { return filling->IsActiveSelf(); }, 3)) << "cup " << 3 - cup << " shows no batter";
        if (cup == 1) Testing::Screenshot("spoon-transfer/2-pouring");
        if (cup < 3) {
            ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6)) << "cup " << cup;
            EXPECT_EQ(GetNickName(), "Spoon") << "more cups to fill";
            EXPECT_NEAR(glm::distance(SpoonAt(), home), 0, 1);
        }
    }
    Testing::Screenshot("spoon-transfer/3-end");
    for (const Ref<SpoonTransferAnchor>& cup : m_Plate->GetAnchors())
        EXPECT_TRUE(cup->GetObject().FindDescendant("Filling")->IsActiveSelf())
            << cup->GetObject().GetName() << " shows no batter";
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

TEST_F(SpoonTransferStepTest, TheSpoonTakenAnswersWithASound) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    audio->StopSFX();
    Press(SpoonAt());
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("PickUp", false))) << "the spoon is taken in silence";
    Release();
}

TEST_F(SpoonTransferStepTest, ASpoonDroppedOnTheCounterComesBackFullAndASecondFingerCannotTakeIt) {
    const Vector2 home = SpoonAt();
    Press(home);
    MoveTo(home + Vector2(0, 260), 0.2f);
    Press(home, 1);
    Release(1);
    Release();
    EXPECT_EQ(m_Giver->GetCurrentState(), State::MOVE_BACK_TO_START_ANCHOR);
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 3));
    EXPECT_NEAR(glm::distance(SpoonAt(), home), 0, 1);
    EXPECT_EQ(m_Plate->GetNumberOfRecipientsUnfilled(), 4) << "nothing was filled";
    EXPECT_TRUE(m_Giver->GetSpoon()->GetObject().FindDescendant("Spoonful")->IsActiveSelf())
        << "the spoonful is still on the spoon";
}

/// A press on the spoon while it glides, pours or scoops by itself takes nothing, as the spoon can be taken only when
/// idle, but is answered at once: a boing and a wobble of the spoon, which then goes on as before.
TEST_F(SpoonTransferStepTest, APressOnTheBusySpoonIsAnsweredAndTakesNothing) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    const Ref<SceneObject> tool = m_Giver->GetSpoon()->GetObject().FindDescendant("Tool");
    ASSERT_TRUE(tool);
    const Vector3 rest = tool->GetLocalScale();
    Press(SpoonAt());
    MoveTo(CupAt(3), 0.3f);
    Release();
    for (const State busy : {State::MOVE_TO_CONTAINER_ANCHOR, State::ADD_INGREDIENTS, State::SCOOP_INGREDIENTS}) {
        SCOPED_TRACE(Engine::EnumName(busy));
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == busy; }, 4));
        audio->StopSFX();
        const Engine::Bounds drawn =
            m_Giver->GetSpoon()->GetObject().FindDescendant("Picture")->GetComponent<Engine::Renderer>()->GetBounds();
        Press(Vector2(drawn.Center), 1);
        StepSeconds(0.1f);
        EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("Boing", false))) << "the press is not heard";
        EXPECT_GT(glm::distance(tool->GetLocalScale(), rest), 0.01f) << "the spoon does not move under the finger";
        MoveTo(Vector2(drawn.Center) + Vector2(-200, 150), 0.2f, 1);
        Release(1);
        EXPECT_NE(m_Giver->GetCurrentState(), State::DRAGGED) << "the busy spoon was taken";
    }
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6))
        << "the spoon did not come back";
    EXPECT_NEAR(glm::distance(tool->GetLocalScale(), rest), 0, 0.001f) << "the wobble left the spoon bigger";
    EXPECT_EQ(m_Plate->GetNumberOfRecipientsUnfilled(), 3) << "one carry fills one cup";
}

/// Where the step's hand is drawn now, if it shows: its fingertip is its origin.
std::optional<Vector2> FindDrawnHand() {
    const Ref<SceneObject> finger = SceneObject::Find("SpoonTransferStep/Hint/Hand/Root/Finger");
    if (!finger || !finger->IsActiveInHierarchy()) return std::nullopt;
    return Vector2(finger->GetPosition());
}

TEST_F(SpoonTransferStepTest, DoingAsTheHandShowsFillsAPlaceAndTheHandComesBackForTheNext) {
    for (int cup = 0; cup < 4; ++cup) {
        SCOPED_TRACE(cup);
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
        // The hand's way, from where it shows first to where it rests at the end of its glide.
        std::optional<Vector2> from, to;
        ASSERT_TRUE(StepUntil([&] { return (from = FindDrawnHand()).has_value(); }, 8)) << "no hand comes";
        ASSERT_TRUE(StepUntil(
            [&] {
                const std::optional<Vector2> now = FindDrawnHand();
                if (now) to = now;
                return !now;
            },
            5))
            << "the hand never rests";
        Press(*from);
        MoveTo(*to, 0.5f);
        StepSeconds(0.2f);
        Release();
        EXPECT_EQ(m_Plate->GetNumberOfRecipientsUnfilled(), 3 - cup) << "the hand's way fills no place";
    }
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

/// A child takes the spoon by its handle, high above its head, and carries the handle straight to a bare cup, over
/// the cups already filled: that cup takes the spoonful.
TEST_F(SpoonTransferStepTest, ASpoonCarriedByItsHandleToABareCupFillsThatCup) {
    for (const int cup : {3, 2, 1, 0}) {
        SCOPED_TRACE(cup);
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
        const Engine::Bounds spoon = m_Giver->GetSpoon()->GetObject().GetComponent<Engine::BoxCollider>()->GetBounds();
        Press({spoon.Center.x, spoon.GetMax().y - 20});
        MoveTo(CupAt(cup), 0.6f);
        StepSeconds(0.2f);
        Release();
        StepSeconds(0.1f);
        EXPECT_FALSE(m_Plate->GetAnchors()[cup]->IsUnfilled()) << "the cup under the finger stays bare";
    }
}

/// The doughnut batter and its spoon over the game's mould of six hollows, close together in two rows.
class DoughnutSpoonTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StartRecipe("DoughnutSpooning", R"(
            <recipe>
              <Components>
                <Component name="Bowl" prefabName="MixingBowl" type="BOWL" />
                <Component name="Spoon" prefabName="DoughnutBatterSpoon" type="RECIPE_ITEM" />
                <Component name="Mould" prefabName="DoughnutMould" type="RECIPE_ITEM" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <SpoonTransfer stepNickName="Fill">
                  <components><component name="Spoon" tag="GiverObject" /><component name="Mould" tag="ReceiverObject" /></components>
                </SpoonTransfer>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
        const Ref<SpoonTransferStepViewBase> view = GetFlow()->GetCurrentView().As<SpoonTransferStepViewBase>();
        ASSERT_TRUE(view);
        m_Giver = view->GetGiver();
        m_Mould = view->GetReceiver().As<TransferPlate>();
        ASSERT_TRUE(m_Giver && m_Mould);
        ASSERT_EQ(m_Mould->GetAnchors().size(), 6u);
    }

    /// Takes the spoon where a child would, carries it to a point over about half a second, as a small hand does,
    /// and lets go at once.
    void Carry(bool byHandle, Vector2 to) {
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8)) << "the spoon is not back";
        const Ref<SceneObject> picture = m_Giver->GetSpoon()->GetObject().FindDescendant("Picture");
        const Engine::Bounds drawn = picture->GetComponent<Engine::Renderer>()->GetBounds();
        Press({drawn.Center.x, byHandle ? drawn.GetMax().y - 25 : drawn.GetMin().y + 30});
        MoveTo(to, 0.5f);
        Release();
        StepSeconds(0.1f);
    }
    /// The middle of a hollow's picture in the tin.
    Vector2 HollowAt(int index) const { return Vector2(m_Mould->GetAnchors()[index]->GetObject().GetPosition()); }

    Ref<BowlAndSpoon> m_Giver;
    Ref<TransferPlate> m_Mould;
};

/// The way a child takes the spoon and the order in which it fills the hollows.
struct SpoonWay {
    const char* name;
    bool byHandle;
    std::vector<int> order;
};

class DoughnutSpoonOrderTest : public DoughnutSpoonTest, public ::testing::WithParamInterface<SpoonWay> {};

/// A child fills the hollows in its own order, the far ones first, carrying the spoon over the near ones: each
/// hollow that it carries the spoon to takes the spoonful.
TEST_P(DoughnutSpoonOrderTest, TheHollowThatTheSpoonIsCarriedToTakesTheSpoonful) {
    const std::vector<int>& order = GetParam().order;
    for (size_t i = 0; i < order.size(); ++i) {
        Carry(GetParam().byHandle, HollowAt(order[i]));
        EXPECT_FALSE(m_Mould->GetAnchors()[order[i]]->IsUnfilled()) << "hollow " << order[i] << " stays bare";
        EXPECT_EQ(m_Mould->GetNumberOfRecipientsUnfilled(), static_cast<int>(order.size() - i - 1))
            << "one spoonful fills one hollow";
    }
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

INSTANTIATE_TEST_SUITE_P(Ways, DoughnutSpoonOrderTest,
                         ::testing::Values(SpoonWay{"ByTheHandleBackRowFirst", true, {0, 1, 2, 3, 4, 5}},
                                           SpoonWay{"ByTheBowlFrontRowFirst", false, {3, 0, 4, 1, 5, 2}},
                                           SpoonWay{"ByTheHandleFarthestFirst", true, {0, 3, 1, 4, 2, 5}}),
                         [](const ::testing::TestParamInfo<SpoonWay>& way) { return std::string(way.param.name); });

/// Let go over a hollow already filled, or between two, the spoon fills the bare hollow nearest to the finger; let go
/// on the counter it fills nothing.
TEST_F(DoughnutSpoonTest, ASpoonLetGoOverTheMouldFillsABareHollowAndOnTheCounterNone) {
    Carry(true, HollowAt(4));
    ASSERT_FALSE(m_Mould->GetAnchors()[4]->IsUnfilled());
    Carry(true, HollowAt(4) + Vector2(6, -8));
    EXPECT_EQ(m_Mould->GetNumberOfRecipientsUnfilled(), 4) << "let go on a filled hollow, the spoon filled nothing";
    Carry(false, (HollowAt(0) + HollowAt(3)) * 0.5f);
    EXPECT_EQ(m_Mould->GetNumberOfRecipientsUnfilled(), 3) << "let go between two hollows, the spoon filled nothing";
    const Vector3 mould = m_Mould->GetObject().GetPosition();
    Carry(true, {mould.x, mould.y - 300});
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
    EXPECT_EQ(m_Mould->GetNumberOfRecipientsUnfilled(), 3) << "the counter took a spoonful";
}

/// The hand takes the spoon where a child sees it to take: by its handle, which stands up out of the bowl, not at the
/// bowl's rim where the spoon goes down into the batter.
TEST_F(DoughnutSpoonTest, TheHandTakesTheSpoonByItsHandleAboveTheBowlsRim) {
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8));
    std::optional<Vector2> hand;
    ASSERT_TRUE(StepUntil([&] { return (hand = FindDrawnHand()).has_value(); }, 8)) << "no hand comes";
    const Engine::Bounds spoon =
        m_Giver->GetSpoon()->GetObject().FindDescendant("Picture")->GetComponent<Engine::Renderer>()->GetBounds();
    // The bowl's rim, as high as its far side is drawn.
    const float rim =
        m_Giver->GetObject().FindDescendant("Back")->GetComponent<Engine::Renderer>()->GetBounds().GetMax().y;
    EXPECT_GT(hand->y, rim + 20) << "the hand presses at the rim";
    EXPECT_LT(hand->y, spoon.GetMax().y) << "the hand presses above the spoon";
    EXPECT_NEAR(hand->x, spoon.Center.x, spoon.Size.x / 2) << "the hand presses beside the spoon";
    Testing::Screenshot("doughnut-spoon-hand");
}

/// The hand lifts the spoon up out of the batter and carries it over the rim and down beside the bowl to the mould:
/// once clear of the rim, it never goes down again over the bowl's near wall, where it was drawn behind the wall from
/// outside as it went down across the bowl's side.
TEST_F(DoughnutSpoonTest, TheHandCarriesTheSpoonOutOverTheRimAndNotDownAcrossTheBowlsSide) {
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8));
    ASSERT_TRUE(StepUntil([&] { return FindDrawnHand().has_value(); }, 8)) << "no hand comes";
    const SceneObject& spoon = m_Giver->GetSpoon()->GetObject();
    const Engine::Bounds wall =
        m_Giver->GetObject().FindDescendant("Front")->GetComponent<Engine::Renderer>()->GetBounds();
    const Engine::Vector2 rest(Testing::GetDrawnBounds(spoon, Testing::eDrawnParts::OwnPicture).Center);
    bool cleared = false;
    float deepest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Engine::Bounds drawn = Testing::GetDrawnBounds(spoon, Testing::eDrawnParts::OwnPicture);
            if (drawn.GetMin().y >= wall.GetMax().y) cleared = true;
            const bool overWall = drawn.GetMax().x > wall.GetMin().x && drawn.GetMin().x < wall.GetMax().x;
            if (cleared && overWall) deepest = std::max(deepest, wall.GetMax().y - drawn.GetMin().y);
            return glm::distance(Engine::Vector2(drawn.Center), rest) > 300;
        },
        6))
        << "the hand does not carry the spoon to the mould";
    EXPECT_TRUE(cleared) << "the spoon is not lifted clear of the rim";
    EXPECT_LE(deepest, 0) << "the spoon goes down " << deepest << " units across the bowl's near wall";
    Testing::Screenshot("doughnut-spoon-way-out");
}

TEST_F(SpoonTransferStepTest, TheGlideTakesItsTimeFromItsLength) {
    EXPECT_FLOAT_EQ(m_Giver->GlideDuration(800), 0.6f);
    EXPECT_FLOAT_EQ(m_Giver->GetAnimationTime(), BowlAndSpoon::ANIMATION_TIME);
}

/// The fruit tart and its bowl of cut fruit with the spoon, as the game has them, with fruit already cut.
class TartSpoonTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StartRecipe("TartSpooning", R"(
            <recipe>
              <Components>
                <Component name="FruitBowl" prefabName="MixingBowl" type="BOWL" />
                <Component name="FruitSpoon" prefabName="TartFruitSpoon" type="RECIPE_ITEM" />
                <Component name="Tart" prefabName="FruitTart" type="DESSERT" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <SpoonTransfer stepNickName="Spoon">
                  <components><component name="FruitSpoon" tag="GiverObject" /><component name="Tart" tag="ReceiverObject" /></components>
                  <Actions><Action type="Reset" itemID="FruitSpoon" actionTime="START" /></Actions>
                </SpoonTransfer>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
    }

    /// Puts the fruit in the bowl, as the cutting does, then opens the spooning.
    void CutAndSpoon(std::initializer_list<const char*> fruit) {
        const Ref<Bowl> bowl = RecipeManager::Instance()->GetRecipeItem("FruitBowl").As<Bowl>();
        ASSERT_TRUE(bowl);
        for (const char* key : fruit) {
            RecipeManager::Instance()->AddIngredientToRecipe(key, 1, BakingEnums::eIngredientUnit::UNIT);
            bowl->AddIngredient(key, 1);
        }
        if (GetNickName() == "Before") NextStep();
        m_View = WaitForScreen<SpoonTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        m_Giver = m_View->GetGiver();
        m_Tart = m_View->GetReceiver().As<ToppedDessert>();
        ASSERT_TRUE(m_Giver && m_Tart) << "the tart takes the spoon's fruit";
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8))
            << "the spoon never scooped";
    }

    /// Drags the spoonful to the first place the way meets once the spoon is ready, and waits for it to be poured.
    Ref<SpoonTransferAnchor> Pour(const Ref<SpoonTransferAnchor>& place, Vector2 offset = Vector2(0)) {
        EXPECT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6)) << "the spoon is not back";
        Press(Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()));
        MoveTo(Vector2(place->GetDraggingZone()->GetObject().GetPosition()) + offset, 0.3f);
        Release();
        const Ref<SpoonTransferAnchor> filled = m_Tart->GetCurrentAnchor();
        if (filled) {
            EXPECT_TRUE(StepUntil([&] { return !FruitShown(filled).empty(); }, 4)) << "no fruit fell";
        }
        return filled;
    }

    static std::vector<std::string> FruitShown(const Ref<SpoonTransferAnchor>& place) {
        std::vector<std::string> shown;
        const Ref<SceneObject> fruit = place->GetObject().FindDescendant("Fruit");
        if (!fruit || !fruit->IsActiveSelf()) return shown;
        for (const Ref<KeltoSprite>& piece : fruit->GetComponentsInChildren<KeltoSprite>())
            shown.push_back(piece->GetCurrentSprite());
        return shown;
    }

    /// The spoonfuls of fruit that the bowl shows are still to spoon: its heaps, and the spoonful that the spoon waits
    /// with when it is seen, not hidden behind the bowl's near wall.
    int SpoonfulsShown() const {
        int shown = 0;
        for (const Ref<MixedFruits>& heap :
             m_Giver->GetSpoonBowl()->GetObject().GetComponentsInChildren<MixedFruits>(eSearch::INCLUDE_INACTIVE))
            shown += heap->GetObject().IsActiveInHierarchy() ? 1 : 0;
        const Ref<SceneObject> spoonful = m_Giver->GetSpoon()->GetObject().FindDescendant("Spoonful");
        if (!spoonful || !spoonful->IsActiveInHierarchy()) return shown;
        const Bounds drawn = Testing::GetDrawnBounds(*spoonful);
        const Engine::Rect area = Engine::Rect::FromMinMax(Vector2(drawn.GetMin()), Vector2(drawn.GetMax()));
        const Testing::ScreenPicture with = Testing::DrawScreen();
        spoonful->SetActive(false);
        const Testing::ScreenPicture without = Testing::DrawScreen();
        spoonful->SetActive(true);
        return shown + (with.GetChangeFrom(without, area) > 0.2f ? 1 : 0);
    }
    Bounds ShellDrawn() const {
        return m_Tart->GetObject().FindDescendant("Shell")->GetComponent<Engine::Renderer>()->GetBounds();
    }
    /// The middle of the spoon's own picture, wherever it is drawn now.
    Vector2 SpoonPicture() const {
        const SceneObject& spoon = m_Giver->GetSpoon()->GetObject();
        return Vector2(Testing::GetDrawnBounds(spoon, Testing::eDrawnParts::OwnPicture).Center);
    }

    Ref<SpoonTransferStepViewBase> m_View;
    Ref<BowlAndSpoon> m_Giver;
    Ref<ToppedDessert> m_Tart;
};

TEST_F(TartSpoonTest, EachPlaceOnTheCreamTakesASpoonfulOfTheCutFruitWhichStaysOnTheTart) {
    // Sugar has no picture of cut pieces: only the fruit shows.
    CutAndSpoon({"Peach", "Sugar", "Cherry"});
    const std::vector<Ref<SpoonTransferAnchor>>& places = m_Tart->GetAnchors();
    ASSERT_EQ(places.size(), 5u);
    for (const Ref<SpoonTransferAnchor>& place : places)
        EXPECT_TRUE(FruitShown(place).empty()) << "bare cream first";
    const std::string spoonful =
        m_Giver->GetSpoon()->GetObject().FindDescendant("Spoonful")->GetComponent<KeltoSprite>()->GetCurrentSprite();
    EXPECT_EQ(spoonful, "PeachChunk") << "the spoonful is of the cut fruit";
    // Outermost first, from the spoon's side, so that the way crosses only filled places.
    std::vector<Ref<SpoonTransferAnchor>> order = places;
    std::ranges::sort(order, [](const auto& a, const auto& b) {
        return a->GetObject().GetPosition().x > b->GetObject().GetPosition().x;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const Ref<SpoonTransferAnchor> filled = Pour(order[i]);
        ASSERT_TRUE(filled) << "spoonful " << i << " found no place";
        EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), static_cast<int>(order.size() - i - 1));
        const std::vector<std::string> shown = FruitShown(filled);
        ASSERT_EQ(shown.size(), 3u) << "spoonful " << i << " shows no fruit";
        for (const std::string& piece : shown)
            EXPECT_TRUE(piece == "PeachChunk" || piece == "CherryChunk") << piece;
        EXPECT_NE(std::ranges::find(shown, "CherryChunk"), shown.end()) << "both fruits are in each heap";
    }
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    for (const Ref<SpoonTransferAnchor>& place : places)
        EXPECT_EQ(FruitShown(place).size(), 3u) << "the fruit stays";
}

/// The bowl and the spoon that waits in it show a spoonful for each place still bare, down to the last, and the spoon
/// tips each spoonful from low over the tart, its head within the tart's shell, where it tipped from over the far rim,
/// and the bowl was drawn empty, its spoon's spoonful hidden behind its near wall, with a place still to fill.
TEST_F(TartSpoonTest, TheBowlShowsASpoonfulForEachBarePlaceAndTheSpoonTipsFromLowOverTheTart) {
    CutAndSpoon({"Cherry"});
    std::vector<Ref<SpoonTransferAnchor>> order = m_Tart->GetAnchors();
    std::ranges::sort(order, [](const auto& a, const auto& b) {
        return a->GetObject().GetPosition().x > b->GetObject().GetPosition().x;
    });
    const Ref<SceneObject> head = m_Giver->GetSpoon()->GetObject().FindDescendant("Scoop");
    ASSERT_TRUE(head);
    const Bounds shell = ShellDrawn();
    for (const Ref<SpoonTransferAnchor>& place : order) {
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
        EXPECT_EQ(SpoonfulsShown(), m_Tart->GetNumberOfRecipientsUnfilled());
        Press(Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()));
        MoveTo(Vector2(place->GetDraggingZone()->GetObject().GetPosition()), 0.3f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::ADD_INGREDIENTS; }, 3));
        const Vector3 at = head->GetPosition();
        EXPECT_TRUE(at.x > shell.GetMin().x && at.x < shell.GetMax().x && at.y > shell.GetMin().y &&
                    at.y < shell.GetMax().y)
            << "the spoon tips at (" << at.x << ", " << at.y << "), outside the tart's shell, up to "
            << shell.GetMax().y;
    }
    ASSERT_TRUE(StepUntil([&] { return m_Tart->GetNumberOfRecipientsUnfilled() == 0 && !m_Giver->IsBusy(); }, 6));
    EXPECT_EQ(SpoonfulsShown(), 0) << "all is spooned";
}

TEST_F(TartSpoonTest, ASpoonLetGoOnFruitAlreadyThereFillsTheNearestBarePlaceAndOffTheTartNone) {
    CutAndSpoon({"Cherry"});
    const std::vector<Ref<SpoonTransferAnchor>>& places = m_Tart->GetAnchors();
    // The place nearest the spoon's side, so that the way there crosses no other.
    const Ref<SpoonTransferAnchor> first = Pour(
        *std::ranges::max_element(places, {}, [](const auto& place) { return place->GetObject().GetPosition().x; }));
    ASSERT_TRUE(first);
    // The same spot again, a little off its middle as a finger is: the spoon goes to the bare place nearest to where
    // it was let go.
    const Ref<SpoonTransferAnchor> second = Pour(first, Vector2(14, 9));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), 3);
    const Vector3 at = first->GetObject().GetPosition();
    for (const Ref<SpoonTransferAnchor>& place : places) {
        if (place == first || place == second) continue;
        EXPECT_GE(glm::distance(Vector2(place->GetObject().GetPosition()), Vector2(at)),
                  glm::distance(Vector2(second->GetObject().GetPosition()), Vector2(at)))
            << "a nearer place was left bare";
    }
    ASSERT_EQ(FruitShown(second).size(), 3u);
    // Let go on the counter beside the tart, it goes back to the bowl and fills nothing.
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
    const Vector3 tart = m_Tart->GetObject().GetPosition();
    Press(Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()));
    MoveTo(Vector2(tart.x, tart.y - 220), 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
    EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), 3);
}

/// A child carries the spoonful anywhere onto the tart as it is drawn, its rim as well as its cream: the bare place
/// nearest to the finger takes it.
TEST_F(TartSpoonTest, ASpoonLetGoAnywhereOverTheDrawnTartFillsABarePlace) {
    CutAndSpoon({"Cherry"});
    const Engine::Bounds shell =
        m_Tart->GetObject().FindDescendant("Shell")->GetComponent<Engine::Renderer>()->GetBounds();
    const Vector2 middle(shell.Center);
    const Vector2 half(shell.GetExtents());
    // Near the rim on each side, and on the cream between two places.
    const Vector2 lettingGo[] = {middle + Vector2(-0.85f * half.x, 0), middle + Vector2(0.85f * half.x, 0),
                                 middle + Vector2(0, 0.8f * half.y), middle + Vector2(0, -0.8f * half.y),
                                 middle + Vector2(-0.6f * half.x, -0.6f * half.y)};
    int bare = m_Tart->GetNumberOfRecipientsUnfilled();
    for (const Vector2& at : lettingGo) {
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8)) << "the spoon is not back";
        Press(Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()));
        MoveTo(at, 0.3f);
        Release();
        StepSeconds(0.1f);
        EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), --bare) << "let go at " << at.x << ", " << at.y;
    }
    ASSERT_EQ(bare, 0);
}

TEST_F(TartSpoonTest, ASpoonLetGoBesideTheTartIsHeardAndGoesBackFull) {
    CutAndSpoon({"Cherry"});
    const Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    const Vector3 tart = m_Tart->GetObject().GetPosition();
    Press(Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()));
    MoveTo(Vector2(tart.x, tart.y - 260), 0.3f);
    audio->StopSFX();
    Release();
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("PlaceSoft", false))) << "the spoon is let go in silence";
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6));
    EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), 5);
}

TEST_F(TartSpoonTest, GoingBackToTheSpooningClearsTheCreamAndShowsTheFruitCutSince) {
    CutAndSpoon({"Banana"});
    for (const Ref<SpoonTransferAnchor>& place : m_Tart->GetAnchors()) {
        const Ref<SceneObject> fruit = place->GetObject().FindDescendant("Fruit");
        place->OnDraggingZoneReached();
        place->OnTransferStarted();
        ASSERT_TRUE(fruit->IsActiveSelf());
    }
    NextStep();
    ASSERT_EQ(GetNickName(), "After");
    RecipeManager::Instance()->GoToPreviousStep();
    WaitForFlow();
    // The fruit was cut again meanwhile: the bowl now holds plums.
    const Ref<Bowl> bowl = RecipeManager::Instance()->GetRecipeItem("FruitBowl").As<Bowl>();
    bowl->AddIngredient("Banana", -1);
    CutAndSpoon({"Plum"});
    EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), 5);
    for (const Ref<SpoonTransferAnchor>& place : m_Tart->GetAnchors())
        EXPECT_TRUE(FruitShown(place).empty());
    const Ref<SpoonBowlFruits> heaps = m_Giver->GetSpoonBowl().As<SpoonBowlFruits>();
    ASSERT_TRUE(heaps);
    EXPECT_EQ(heaps->GetScoopCount(), 1) << "the bowl is full again, less the first scoop";
    const Ref<SpoonTransferAnchor> filled = Pour(m_Tart->GetAnchors()[3]);
    ASSERT_TRUE(filled);
    EXPECT_EQ(FruitShown(filled), (std::vector<std::string>{"PlumChunk", "PlumChunk", "PlumChunk"}));
}

/// The hand takes the spoon out of the fruit bowl and carries it to the tart: the spoon's picture goes with the
/// finger, where the hand went to the tart alone and the spoon stayed in the bowl. A child who presses the spoon where
/// the hand holds it takes it there, and it puts its fruit on the tart.
TEST_F(TartSpoonTest, TheHandCarriesTheSpoonToTheTartAndItIsTakenWhereItHolds) {
    CutAndSpoon({"Cherry"});
    const SceneObject& spoon = m_Giver->GetSpoon()->GetObject();
    const auto picture = [&] { return SpoonPicture(); };
    // Carried over the tart in the hand, and on its way home once the hand has gone, the spoon is drawn nearer than
    // it, as a spoon the child carries is. Before, it flew home at its depth in the bowl, behind the tart's cream.
    const Bounds shell = ShellDrawn();
    const float shellDepth = m_Tart->GetObject().FindDescendant("Shell")->GetPosition().z;
    bool behindTart = false;
    const auto look = [&] {
        if (!HandCarriedPictures::FindCarriedOffset(spoon)) return;
        for (const Ref<Engine::Renderer>& part : spoon.GetComponentsInChildren<Engine::Renderer>()) {
            const Bounds drawn = part->GetBounds();
            behindTart = behindTart || (Testing::IsDrawn(*part) && part->GetObject().GetPosition().z >= shellDepth &&
                                        drawn.GetMax().x > shell.GetMin().x && drawn.GetMin().x < shell.GetMax().x &&
                                        drawn.GetMax().y > shell.GetMin().y && drawn.GetMin().y < shell.GetMax().y);
        }
    };
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(m_View->GetObject(), spoon, [&] {
        Step();
        look();
    });
    ASSERT_TRUE(carry) << "no hand showed the spoon the way";
    const Vector2 rest = carry->PressedAt + carry->Grip;
    ASSERT_GT(carry->Furthest, 150) << "the hand did not go to the tart";
    EXPECT_LT(carry->OffFinger, 6) << "the hand goes to the tart without the spoon, its picture up to "
                                   << carry->OffFinger << " units off the finger";
    // Held by the handle, the spoon hangs below the finger: the hand brings its head down over the tart, not the
    // finger, which left the head hanging in front of the tart's near wall.
    const Vector2 high = Vector2(Testing::GetDrawnBounds(spoon, Testing::eDrawnParts::OwnPicture).Size) / 2.0f;
    const Vector2 end = carry->Way.back() + carry->Grip;
    EXPECT_GT(end.y - high.y, shell.GetMin().y) << "the spoon's head hangs below the tart where the hand stops";
    EXPECT_LT(end.y - high.y, shell.GetMax().y) << "the spoon's head stays above the tart where the hand stops";
    ASSERT_TRUE(StepUntil(
        [&] {
            look();
            return glm::distance(picture(), rest) < 1;
        },
        1))
        << "the spoon is not back in its bowl";
    EXPECT_FALSE(behindTart) << "the spoon is drawn behind the tart, in the hand or on its way home";

    TakeWhereTheHandHoldsIt(m_View->GetObject(), picture, *carry, "spoon");
    if (HasFatalFailure()) return;
    MoveTo(Vector2(m_Tart->GetObject().GetPosition()), 0.3f);
    Release();
    StepSeconds(0.1f);
    EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), 4) << "the spoon taken where the hand held it filled nothing";
}

TEST_F(TartSpoonTest, TheSpoonIsTakenWhereTheHandLeftItOverTheTartLongAfterTheHandHasGone) {
    CutAndSpoon({"Cherry"});
    const std::optional<Testing::HandCarry> carry =
        Testing::WatchHandCarry(m_View->GetObject(), m_Giver->GetSpoon()->GetObject(), [&] { Step(); });
    ASSERT_TRUE(carry) << "no hand showed the spoon the way";
    // A child who watched the hand to its end reaches over the tart where it left the spoon, well after the spoon has
    // gone home and before the hand comes again.
    for (float waited = 0; waited < HandCarriedPictures::REACH_TIME * 2; waited += Engine::Time::FRAME) {
        Step();
        ASSERT_FALSE(Testing::FindDrawnFinger(m_View->GetObject())) << "the hand came again after " << waited << " s";
    }
    const Vector2 heldAt = carry->Way.back();
    Press(heldAt);
    MoveTo(heldAt + Vector2(-10, 0), 0.1f);
    EXPECT_LT(glm::distance(SpoonPicture() - (heldAt + Vector2(-10, 0)), carry->Grip), 6)
        << "the spoon did not come under the finger where the hand had left it";
    Release();
    StepSeconds(0.1f);
    EXPECT_EQ(m_Tart->GetNumberOfRecipientsUnfilled(), 4) << "the spoon taken where the hand left it filled nothing";
}

}
