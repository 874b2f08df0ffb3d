/*
 * Draws packed sprites through the cameras and reads colours back from screenshots, at several
 * window sizes and over the time of an animation. Both tests set up the cameras, build their scene
 * and then compare a point with the same point read earlier, so the art's exact colours need not
 * be known. After a window change a step runs before anything is read.
 */
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto {
namespace {

using Testing::IsColor;

class PresentationShots : public Testing::EngineTest {};

/// The game's own atlas, seen through the game's own cameras, as the window changes.
TEST_F(PresentationShots, PackedSpritesDrawAtBothScalesAndTheCamerasRefitToTheWindow) {
    CameraManager::Init();
    const Ref<KeltoSprite> star =
        Build(
            R"(<Object position="-250 0 0" scale="3 3 1"><KeltoSprite sprite="SpriteAtlas/Kitchen/KitchenData/Star" /></Object>)")
            ->GetComponent<KeltoSprite>();
    Build(
        R"(<Object position="250 0 0" scale="3 3 1"><KeltoSprite sprite="SpriteAtlas/Kitchen/KitchenData/Puff" /></Object>)");

    // Asked afresh on each call, since the sprite's texture changes with the window: 1024x768 uses
    // an @1x page and 2048x1536, twice as large, an @2x page.
    const auto page = [&] { return star->GetMeshRenderer()->GetSharedMaterial()->GetMainTexture()->GetResourceKey(); };
    Window::Resize({1024, 768});
    Step();
    // A point is read while its window is the current one.
    const Color starAt1x = Testing::Screenshot("sprites-1x").At({-250, 0});
    EXPECT_THAT(page(), testing::HasSubstr("@1x"));
    EXPECT_THAT(starAt1x, testing::Not(IsColor(Color::FromBytes(255, 243, 224)))) << "the star, not the background";

    Window::Resize({2048, 1536});
    Step();
    EXPECT_THAT(Testing::Screenshot("sprites-2x").At({-250, 0}), IsColor(starAt1x, 0.1f)) << "the same star";
    EXPECT_THAT(page(), testing::HasSubstr("@2x"));

    // Wider than the widest supported shape, the height still fits and bars fill the sides.
    Window::Resize({2400, 768});
    Step();
    EXPECT_THAT(Testing::Screenshot("cameras-wide").At({-250, 0}), IsColor(starAt1x, 0.1f));
    // The height is kept whole and the width stops at 1664: (2400 - 1664) / 2 leaves a bar of 368
    // on either side.
    EXPECT_EQ(CameraManager::Instance()->GetMainCamera()->GetPixelRect(), Rect(368, 0, 1664, 768));
}

TEST_F(PresentationShots, AFrameAnimationOfThePackedSpritesPlaysToItsEndAndSaysSo) {
    CameraManager::Init();
    const auto sprite = Build(R"(<Object scale="3 3 1"><KeltoAnimatedSprite /><KeltoSpriteAnimationData><animationClips>
        <Clip clipName="Twinkle" fps="4" wrapMode="Once"
              clipFrames="SpriteAtlas/Kitchen/KitchenData/Star, Sparkle, Puff" />
        </animationClips></KeltoSpriteAnimationData></Object>)")
                            ->GetComponent<KeltoAnimatedSprite>();
    std::string heard;
    sprite->AnimationStarted.Add(Unowned([&](auto, int) { heard += "started "; }));
    sprite->AnimationComplete.Add(Unowned([&](auto, int) { heard += "complete"; }));
    sprite->Play("Twinkle");
    const Color first = Testing::Screenshot("frames-star").At({0, 0});
    // At 4 frames a second each frame lasts 0.25 s, so after 0.5 s the third one, Puff, is due.
    // The clip ends at 0.75 s, which the second wait passes.
    StepSeconds(0.5f);
    const Color third = Testing::Screenshot("frames-puff").At({0, 0});
    EXPECT_THAT(third, testing::Not(IsColor(first, 0.1f))) << "another frame shows";
    StepSeconds(0.5f);
    EXPECT_EQ(heard, "started complete");
}

}
}
