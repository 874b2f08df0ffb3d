/*
 * Checks the animations that bring an ingredient into a bowl: a single falling object, a row of
 * oil drops, and a tool that turns in and back out. Make builds an animation, lets one frame pass
 * and ties it to the fixture's bowl, after which StartAnimation may be called. The expected values
 * are times and frame counts worked out from the speeds and clip lengths in the XML.
 */
#include "game/items/animations/IngredientAnimation.h"

#include "ItemsFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/Bowl.h"

namespace Kelto::Baking::ItemsTests {

using AddState = IngredientAnimation::eAddIngredientState;

class IngredientAnimationTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        m_Bowl = Build(R"(<Object><Bowl /><BowlContentController bowlContents="Content" />
                            <Object name="Content"><BowlContent /></Object></Object>)")
                     ->GetComponent<Bowl>();
    }

    template <class T>
    Ref<T> Make(const std::string& xml) {
        // The template keyword is needed because the call depends on T; without it the compiler
        // would read the < as a comparison.
        const Ref<T> animation = Build(xml)->template GetComponent<T>();
        Step();
        animation->InitAnimatedIngredient(m_Bowl);
        return animation;
    }

    Ref<Bowl> m_Bowl;
};

TEST_F(IngredientAnimationTest, AFallingObjectLandsInItsTimeAndFadesOnlyFromItsShare) {
    const std::string drop = R"(
        <Object position="0 {} 0"><IngredientDropAnimation dropSpeed="500" fadeDropPourcentage="{}" />
          <ClipPlayer /><Object name="Look"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        </Object>)";
    struct Case {
        float Height;
        float Fade;
        int FramesToLand;
    };
    // 250 units at 500 a second take 0.5 s; a fall of no length lands at once.
    for (const Case& row : {Case{250, 1, 30}, Case{250, 0.5f, 30}, Case{0, 1, 1}}) {
        // The pattern is a string known only at run time, so fmt::runtime is needed to pass it to
        // a format call that is otherwise checked at compile time.
        const Ref<IngredientDropAnimation> falling =
            Make<IngredientDropAnimation>(fmt::format(fmt::runtime(drop), row.Height, row.Fade));
        const Ref<Sprites::KeltoSprite> look =
            falling->GetObject().FindChild("Look")->GetComponent<Sprites::KeltoSprite>();
        falling->StartAnimation();
        // Stops one frame before landing: 29 of 30 frames for the falls of 250. For the fall of no
        // length this is 0 frames, and the checks inside the condition are skipped.
        Step(row.FramesToLand - 1);
        if (row.FramesToLand > 1) {
            EXPECT_EQ(falling->GetAddIngredientState(), AddState::ADDING) << row.Fade;
            // With a share of 1 the object is still opaque just before it lands; with 0.5 it must
            // have begun to fade by then.
            EXPECT_EQ(look->GetColor().a == 1, row.Fade == 1) << row.Fade;
        }
        Step(1);
        // Landing on exactly this frame is what counts, as the state was still ADDING one frame
        // earlier.
        EXPECT_EQ(falling->GetAddIngredientState(), AddState::IDLE) << row.Height;
        EXPECT_NEAR(falling->GetObject().GetPosition().y, 0, 0.01f);
        EXPECT_TRUE(falling->IsAddingCompleted());
        falling->GetObject().DestroyNow();
    }
}

TEST_F(IngredientAnimationTest, OilDropsLeaveOneAPeriodApartAndALongFrameSendsSeveral) {
    const std::string bottle = R"(
        <Object position="0 300 0"><LiquidDropsAnimation dropNb="3" dropFrequence="0.25" /><ClipPlayer /></Object>)";
    const Ref<LiquidDropsAnimation> oil = Make<LiquidDropsAnimation>(bottle);
    // The drops exist from the start, one for each of dropNb, and are switched on as they leave.
    ASSERT_EQ(oil->GetDrops().size(), 3u);
    oil->StartAnimation();
    Step();
    const auto sent = [&] {
        return std::ranges::count_if(oil->GetDrops(),
                                     [](const Ref<SceneObject>& drop) { return drop->IsActiveSelf(); });
    };
    // The first drop waits a full period of 0.25 s. None has left after 0.2 s, one after 0.3 s,
    // and the second follows at 0.5 s, before the count at 0.55 s.
    StepSeconds(0.2f);
    EXPECT_EQ(sent(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(sent(), 1);
    StepSeconds(0.25f);
    EXPECT_EQ(sent(), 2);

    const Ref<LiquidDropsAnimation> hurried = Make<LiquidDropsAnimation>(bottle);
    hurried->StartAnimation();
    Step();
    // One frame of 0.6 s spans two periods of 0.25 s, so both drops due in it must leave; sending
    // one a frame would fall behind on slow frames.
    Step(1, 0.6f);
    Step();
    EXPECT_GE(
        std::ranges::count_if(hurried->GetDrops(), [](const Ref<SceneObject>& drop) { return drop->IsActiveSelf(); }),
        2);
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(IngredientAnimationTest, ATurnBrokenOffGoesBackFromWhereItStands) {
    // The braces take the element's name, so both kinds run on the same clips. The way back lasts
    // 2 s against 1 s for the way in, which makes time reached and share reached give different
    // answers.
    const std::string jug = R"(
        <Object><{} /><ClipPlayer>
          <Clip name="IngredientTool_Rotate" length="1"><Track rotation="0, -60" /></Clip>
          <Clip name="IngredientTool_RotateBack" length="2"><Track rotation="-60, 0" /></Clip>
        </ClipPlayer></Object>)";
    struct Case {
        const char* Kind;
        float BackTime;
    };
    // After a quarter of the way in: the plain kind goes back from the time reached, the liquid from the share.
    for (const Case& row : {Case{"ParticleAnimation", 2 - 0.25f}, Case{"LiquidAnimation", 0.75f * 2}}) {
        const Ref<IngredientAnimation> animation = Make<IngredientAnimation>(fmt::format(fmt::runtime(jug), row.Kind));
        animation->StartAnimation();
        StepSeconds(0.25f);
        animation->StopAnimation();
        const Ref<ClipPlayer> player = animation->GetComponent<ClipPlayer>();
        ASSERT_TRUE(player->IsPlaying("IngredientTool_RotateBack")) << row.Kind;
        // Broken off at 0.25 s, the plain kind starts the way back at 2 - 0.25 = 1.75 s. The
        // liquid has three quarters left to go and starts at 0.75 x 2 = 1.5 s. The tolerance
        // allows for about one frame.
        EXPECT_NEAR(player->GetState("IngredientTool_RotateBack")->GetTime(), row.BackTime, 0.02f) << row.Kind;
        animation->GetObject().DestroyNow();
    }
}

}
