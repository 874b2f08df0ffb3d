/*
 * Renders sprites and particles from XML scenes and checks them after a set amount of time. The
 * first test reads the sprite's data and vertex colours directly, while the second compares a
 * picture taken before the particles exist with one taken while they fly.
 */
#include "engine/particles/ParticleSystem.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "support/RenderTest.h"

using namespace Kelto;

namespace Testing {

using AnimatedSpritesTest = RenderTest;

TEST_F(AnimatedSpritesTest, AClipSwapsAndFadesASpriteAndAWrongNameIsALoadError) {
    const auto build = [this](std::string_view sprite) {
        return Build(fmt::format(R"(<Object><ClipPlayer playAutomatically="true">
              <Clip name="Blink" length="1"><Track of="Eyes" currentSprite="EyesOpen, 0.5: {}" alpha="1, 0" /></Clip>
            </ClipPlayer><Object name="Eyes"><KeltoSprite sprite="Pomette/EyesOpen" /></Object></Object>)",
                                 sprite));
    };
    // Sprite names inside a clip are resolved while the scene loads, so a misspelt one throws here
    // instead of failing during playback.
    EXPECT_THROW(build("EyesShot"), LoadError);
    const auto sprite = build("EyesShut")->GetComponentInChildren<KeltoSprite>();
    // Two quarter seconds reach 0.5, the exact key at which the sprite swaps and the point where
    // alpha is halfway from 1 to 0.
    Step(2, 0.25f);
    EXPECT_EQ(sprite->CurrentSpriteData->Name, "EyesShut");
    EXPECT_NEAR(sprite->GetSpriteMesh()->GetColors()[0].a, 0.5f, 0.001f);
}

TEST_F(AnimatedSpritesTest, BurstsStreamsAndTrailsAreDrawnFromAnAtlas) {
    AddCamera();
    AddQuad({0, 0, 10}, {1024, 768}, MakeMaterial({0.35f, 0.55f, 0.7f}));
    // Taken with just the backdrop in view, so differences in the later picture come from the
    // particles.
    const ScreenPicture before = DrawScreen();
    Build(R"(<Object>
        <Object name="Burst" position="-280 150">
          <ParticleSystem atlas="@SpriteAtlas/Kitchen/KitchenData" sprites="Sparkle, Star" colors="#FFFFFF, #FFD95A"
                          burst="30" lifetime="0.6 1" speed="200 500" drag="3" gravity="200" size="24 48" spin="-200 200"
                          sizeOverLife="0.3, 0.2: 1 outBack, 0" playAutomatically="true" delay="1.1" />
        </Object>
        <Object name="Stream" position="260 340" scale="200 1">
          <ParticleSystem atlas="@SpriteAtlas/Sprinkles/SprinklesData" sprites="Rainbow1, Rainbow2, Hearts1, Stars3"
                          playAutomatically="true" loop="true" rate="60" area="1 0" direction="270" spread="10" speed="100"
                          gravity="900" lifetime="2" size="22" angle="0 360" spin="-300 300" floor="Floor" bounce="0.3" />
          <Object name="Floor" position="0 -400" />
        </Object>
        <Object name="Trail" position="-450 -250">
          <ClipPlayer playAutomatically="true"><Clip name="Fly" length="1.5">
            <Track x="-450, 450 linear" y="-300, -200, -300, -200" />
          </Clip></ClipPlayer>
          <ParticleSystem atlas="@SpriteAtlas/Kitchen/KitchenData" sprites="Puff" playAutomatically="true" loop="true"
                          rateOverDistance="0.04" lifetime="1.5" size="50" sizeOverLife="1, 0.3" alphaOverLife="1, 0" />
        </Object></Object>)");
    // The burst waits 1.1 seconds, so it is about 0.3 seconds old here, well short of its shortest
    // lifetime of 0.6.
    StepSeconds(1.4f);
    const ScreenPicture after = Screenshot("particles");
    for (const Rect area : {Rect{-420, 10, 280, 280}, Rect{160, -60, 200, 400}, Rect{-100, -320, 400, 140}})
        EXPECT_GT(after.GetChangeFrom(before, area), 0.03f) << area.x;
    // The floor sits at 340 - 400 = -60, and this area spans -170 to -80 directly below it. It
    // also stays above the trail's area, which ends at -180.
    EXPECT_EQ(after.GetChangeFrom(before, {100, -170, 320, 90}), 0) << "nothing falls through the floor";
}

}
