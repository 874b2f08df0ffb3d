/*
 * Checks fades from both ends: one test plays a timeline built from XML and reads the alphas as
 * time passes, the other hands frame numbers straight to a fade clock.
 */
#include "game/presentation/timelines/TimelineClips.h"

#include "engine/animation/TimelinePlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "support/EngineTest.h"

using namespace Kelto;

namespace {

class TimelineClipsTest : public Testing::EngineTest {};

TEST_F(TimelineClipsTest, AFadeLandsOnItsEndWhenItEndsButNotWhenPausedLongAfter) {
    const Ref<SceneObject> scene = Build(R"(<Object><TimelinePlayer />
        <Object name="Sprite"><KeltoSprite sprite="Hints/Checkmark" /></Object>
        <Object name="Quad"><MeshRenderer mesh="Quad"><material><Material _Color="#FFFFFF" /></material></MeshRenderer></Object>
        <KeltoSpriteFadeAsset start="0" duration="2" keltoSprite="Sprite" startAlpha="0" endAlpha="1" />
        <MultipleRenderersFadeAsset start="1" duration="1" setStartAlphaOnGraphStart="true">
          <rendererInfos><Item renderer="Quad:MeshRenderer" startAlpha="1" endAlpha="0.2" /></rendererInfos>
        </MultipleRenderersFadeAsset></Object>)");
    const Ref<TimelinePlayer> timeline = scene->GetComponent<TimelinePlayer>();
    const Ref<KeltoSprite> sprite = scene->FindChild("Sprite")->GetComponent<KeltoSprite>();
    const std::shared_ptr<Material> quad = scene->FindChild("Quad")->GetComponent<Renderer>()->GetMaterial();
    // An alpha that is neither end of the fade, so that the next check passes only if starting the
    // timeline wrote the 1.
    quad->SetColor({1, 1, 1, 0.7f});

    timeline->Play();
    EXPECT_NEAR(quad->GetColor().a, 1, 0.001f) << "the start alpha at the graph's start, before its clip begins";
    StepSeconds(1);
    EXPECT_NEAR(sprite->GetAlpha(), 0.5f, 0.02f);
    // Now at 1.5 s, halfway through the quad's clip from 1 to 2 s: 1 - 0.8 * 0.5 = 0.6.
    StepSeconds(0.5f);
    EXPECT_NEAR(quad->GetColor().a, 0.6f, 0.03f);
    // 2.1 s in all, past the end of both clips at 2 s.
    StepSeconds(0.6f);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(sprite->GetAlpha(), 1) << "it ended while playing, so it lands on its end";
    EXPECT_FLOAT_EQ(quad->GetColor().a, 0.2f);
}

TEST_F(TimelineClipsTest, OnlyAPauseWithinTwoFramesOfTheLastCountsAsTheClipsEnd) {
    Doughvale::Timelines::FadeClock clock;
    clock.m_FadeDuration = 2;
    // This call also sets the frame, 10, that the pauses below are measured from.
    EXPECT_FLOAT_EQ(clock.Progress({10, 1, 2}), 0.5f);
    const std::pair<std::uint64_t, bool> pauses[] = {{10, false}, {11, true}, {12, true}, {13, false}, {40, false}};
    // One clock serves every case, so asking must not move its frame: if 12 replaced 10, then 13
    // would be one frame later and count.
    for (const auto& [frame, lands] : pauses)
        EXPECT_EQ(clock.EndedWhilePlaying({frame, 1, 2}), lands) << frame;
}

}
