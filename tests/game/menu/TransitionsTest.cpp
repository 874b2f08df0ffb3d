/*
 * Drives two screen-covering transitions through the booted game and judges them by their state,
 * their callback counts and the pixels or draw calls of real frames. A test starts a hide or a
 * show on a shared manager instance, steps time past part or all of the animation, then reads the
 * screen. Nothing moves between steps, so a check made straight after a call sees only what that
 * call did by itself. Pictures taken before a transition serve as the reference for what must come
 * back after it.
 */
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Doughvale::Transitions;

namespace {

// A pixel of this colour counts as covered by the mask, even in the test that hides with
// eTransitionColor::Black. The test scenes use other colours, so the two cannot be mixed up.
constexpr Engine::Color COCOA = Engine::Color::FromBytes(0x4A, 0x2B, 0x18);

class TransitionsTest : public FlowTest {
protected:
    void SetUp() override { Boot(); }

    static Engine::Ref<SceneTransitionManager> Manager() { return SceneTransitionManager::Instance(); }
};

TEST_F(TransitionsTest, TheMaskCoversThenRevealsAndCallsBackOnlyItsLastCaller) {
    ASSERT_TRUE(Manager()->GetTransition()) << "start-up prepared the mask";
    EXPECT_FALSE(Manager()->IsScreenHidden());
    int first = 0, second = 0, shown = 0;
    Manager()->HideScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++first; }));
    // Made before any step, this call takes over the hide already under way: the first callback is
    // dropped, not queued, and so its count stays 0.
    Manager()->HideScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++second; }));
    StepSeconds(0.5f);
    EXPECT_FALSE(Manager()->IsScreenHidden());
    EXPECT_THAT(Screenshot("Transition_Closing").At({0, 0}), testing::Not(IsColor(COCOA)))
        << "still open in the middle";
    // With the 0.5 s before, 1.1 s have passed. The close must take longer than the first part and
    // be over by the end of the second.
    StepSeconds(0.6f);
    EXPECT_TRUE(Manager()->IsScreenHidden());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    const ScreenPicture covered = Screenshot("Transition_Covered");
    EXPECT_THAT(covered.At({0, 0}), IsColor(COCOA));
    // The screen spans -512 to 512 by -384 to 384, so this point lies 12 and 14 units from the
    // edges, where a mask that is too small would leave a gap.
    EXPECT_THAT(covered.At({-500, 370}), IsColor(COCOA));

    Manager()->ShowScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++shown; }));
    StepSeconds(1.1f);
    EXPECT_FALSE(Manager()->IsScreenHidden());
    EXPECT_EQ(shown, 1);
    EXPECT_THAT(Screenshot("Transition_Revealed").At({-500, 370}), testing::Not(IsColor(COCOA)));

    // Revealing what is not covered, and covering what is, end at once.
    Manager()->ShowScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++shown; }));
    // Read without a step in between, so the callback has to run inside the call itself and take
    // the count from 1 to 2.
    EXPECT_EQ(shown, 2);
}

// What the closing mask hides is not drawn at all, while its hole shows the scene as it stands: three stripes of colour
// on a backdrop across the whole screen behind it, two of their edges inside the hole.
TEST_F(TransitionsTest, TheMaskDrawsNothingOfWhatItHidesAndItsHoleShowsTheSceneAsItIs) {
    const auto quad = [&](int x, int z, int width, const char* colour) {
        Build(fmt::format(R"(<Object layer="GUI" position="{} 0 {}" scale="{} 800 1"><MeshRenderer mesh="Quad">
            <material><Material shader="Engine/Sprite" _Color="{}" /></material></MeshRenderer></Object>)",
                          x, z, width, colour));
    };
    quad(0, 10, 1400, "#F0E060");
    // The stripes join at -100 and 100 and together span -300 to 300. Those two joints fall inside
    // the square compared below, where a shifted or tinted picture would show.
    for (const auto& [x, colour] : {std::pair(-200, "#D04040"), std::pair(0, "#40A040"), std::pair(200, "#4060D0")})
        quad(x, 0, 200, colour);
    const ScreenPicture open = DrawScreen();
    const auto drawsOfAFrame = [] {
        // Drawn whole, rather than only where it changed.
        Engine::Compositor::KeepPicture();
        // The counter keeps running from frame to frame, so one frame's draws are the difference
        // across a single DrawScreen.
        const int before = Engine::Painter::GetDrawCount();
        DrawScreen();
        return Engine::Painter::GetDrawCount() - before;
    };
    const int unmasked = drawsOfAFrame();
    // The backdrop and the three stripes make four draws. With fewer, the later counts would say
    // nothing about what the mask hides.
    EXPECT_GE(unmasked, 4);

    Manager()->HideScreenPomette(Engine::Vector3(0), nullptr);
    // At 0.9 s the hole must still hold the whole square from -120 to 120 while opposite corners
    // are already covered. Another 0.3 s closes it.
    StepSeconds(0.9f);
    const ScreenPicture closing = Screenshot("Transition_Hole");
    // The hole, round the middle, still shows the stripes as they were; beyond it the mask's colour alone.
    EXPECT_EQ(closing.GetChangeFrom(open, {-120, -120, 240, 240}), 0) << "the hole cut into";
    for (const Engine::Vector2& corner : {Engine::Vector2(-500, 370), Engine::Vector2(500, -370)})
        EXPECT_THAT(closing.At(corner), IsColor(COCOA));
    EXPECT_GT(drawsOfAFrame(), 1) << "the stripes show through the hole";

    StepSeconds(0.3f);
    ASSERT_TRUE(Manager()->IsScreenHidden());
    // Pixels cannot prove this, since stripes drawn under an opaque mask would look the same. Only
    // the count shows that they were skipped.
    EXPECT_EQ(drawsOfAFrame(), 1) << "behind the closed mask only the mask is drawn";
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(COCOA));

    Manager()->ShowScreenPomette(Engine::Vector3(0), nullptr);
    StepSeconds(1.1f);
    // Equal, not merely greater: the stripes are drawn again and the open mask no longer costs a
    // draw of its own.
    EXPECT_EQ(drawsOfAFrame(), unmasked);
    EXPECT_EQ(DrawScreen().GetChangeFrom(open, {-512, -384, 1024, 768}), 0) << "the scene comes back whole";
}

// A screen set up behind the closed mask hands its pictures to the device only as the opening hole reaches them, so
// that they are spread over the frames of the opening rather than all in the frame that built the screen.
TEST_F(TransitionsTest, PicturesBehindTheClosedMaskReachTheDeviceAsTheHoleReachesThem) {
    // Covers the screen without any stepping, so both pictures below are built while the mask is
    // already closed.
    Manager()->HideScreenImmediate(eTransitionColor::Black);
    const Engine::Color red(0.8f, 0.2f, 0.2f), blue(0.2f, 0.2f, 0.8f);
    // Each picture of a size of its own, by which its device copy is told apart from every other texture's.
    const auto picture = [&](int x, int y, Engine::Vector2Int size, Engine::Color colour) {
        const Engine::Ref<Engine::SceneObject> object =
            Build(fmt::format(R"(<Object layer="GUI" position="{} {} 0" scale="100 100 1"><MeshRenderer mesh="Quad">
                <material><Material shader="Engine/Sprite" /></material></MeshRenderer></Object>)",
                              x, y));
        auto texture = std::make_shared<Engine::Texture2D>(size.x, size.y);
        texture->SetPixels(std::vector<Engine::Color>(size.x * size.y, colour));
        object->GetComponent<Engine::Renderer>()->GetMaterial()->SetMainTexture(texture);
        // The returned check looks for a texture whose device copy has exactly this many bytes: 3
        // x 5 x 4 = 60 for the middle picture, 5 x 7 x 4 = 140 for the corner one. A new picture
        // needs a size that no other texture shares.
        return [bytes = size_t(size.x * size.y * 4)] {
            return std::ranges::any_of(Engine::Texture::CountMemory(), [&](const Engine::TextureMemory& memory) {
                return memory.DeviceBytes == bytes;
            });
        };
    };
    const auto isMiddleOnDevice = picture(0, 0, {3, 5}, red);
    const auto isCornerOnDevice = picture(-430, 300, {5, 7}, blue);

    // A frame has to be drawn before the two checks below, or the missing device copies would
    // prove nothing.
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(COCOA));
    EXPECT_FALSE(isMiddleOnDevice());
    EXPECT_FALSE(isCornerOnDevice()) << "the closed mask hides both";

    Manager()->ShowScreenPomette(Engine::Vector3(0), nullptr);
    // Long enough for the hole to reach the middle, but not the corner picture some 524 units away
    // from it.
    StepSeconds(0.05f);
    const ScreenPicture opening = DrawScreen();
    EXPECT_THAT(opening.At({0, 0}), IsColor(red));
    EXPECT_THAT(opening.At({-430, 300}), IsColor(COCOA));
    EXPECT_TRUE(isMiddleOnDevice());
    EXPECT_FALSE(isCornerOnDevice()) << "only the picture in the hole";

    StepSeconds(1.1f);
    EXPECT_THAT(DrawScreen().At({-430, 300}), IsColor(blue));
    EXPECT_TRUE(isCornerOnDevice());
}

}

}

namespace Testing {

namespace {

TEST_F(TransitionsTest, TheSpotlightDarkensAllButItsCircleAndTheIrisOpensItAgain) {
    const auto circle = CircleTransitionManager::Instance();
    CircleTransitionManager::Parameters spotlight;
    // The circle spans x from 100 to 300, so its centre is sampled as clear and x = -400 as
    // darkened.
    spotlight.Origin = {200, 0};
    spotlight.Radius = 100;
    spotlight.Alpha = 0.6f;
    int hidden = 0, shown = 0;
    circle->HideScreen(spotlight, Engine::Unowned([&] { ++hidden; }));
    StepSeconds(1);
    EXPECT_EQ(circle->GetState(), CircleTransitionManager::eTransitionState::FADED_IN);
    EXPECT_EQ(hidden, 1);
    const ScreenPicture dark = Screenshot("Spotlight");
    // Taken after the dark picture, because making it removes the spotlight. That leaves the
    // circle open, which is why the screen is hidden again before the animated opening is tested.
    const ScreenPicture reference = [&] {
        circle->ShowScreenImmediate();
        return Screenshot("Spotlight_Off");
    }();
    EXPECT_THAT(dark.At({200, 0}), IsColor(reference.At({200, 0}))) << "the circle is left clear";
    // The margin needs a scene whose red is above 0.3 at this point. A darker one would fail
    // however well the spotlight works.
    EXPECT_LT(dark.At({-400, 0}).r, reference.At({-400, 0}).r - 0.3f) << "and the rest is darkened";

    circle->HideScreen(spotlight, nullptr);
    StepSeconds(1);
    circle->ShowScreen(Engine::Unowned([&] { ++shown; }));
    StepSeconds(1);
    EXPECT_EQ(circle->GetState(), CircleTransitionManager::eTransitionState::FADED_OUT);
    EXPECT_EQ(shown, 1);
    circle->ShowScreen(Engine::Unowned([&] { ++shown; }));
    EXPECT_EQ(shown, 2) << "opening what is open ends at once";
}

}

}
