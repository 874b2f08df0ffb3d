/*
 * Plays small pieces of visual feedback, a pulsing item, a check mark, a flash, sparkles and a
 * breathing button, and checks what they show and when they call back. Each test builds a small
 * scene from inline markup and moves the game's clock forward by frames or seconds, so the times
 * it expects follow from the steps it makes. Callbacks write a word and their time into a diary
 * string, and one comparison then settles which of them ran, in what order and when.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "game/presentation/GamePresentationInitializer.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/recipe/BakingCommonFunctions.h"
#include "game/recipe/voice/BakingVOController.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class FeedbackTest : public Testing::EngineTest, public Tracked {
protected:
    Callback<> Note(std::string word) {
        return {this, [this, word] { m_Diary += fmt::format("{}@{:.1f} ", word, Time::Now() - m_Start); }};
    }

    float m_Start = 0;
    std::string m_Diary;
};

TEST_F(FeedbackTest, APulseRunsInRoundsAndStopsAsAsked) {
    const Ref<SceneObject> item =
        Build(R"(<Object scale="2 2 3"><BakingPulseHint hintSprite="Glow" requiresDirectTapToStopPulsing="true" />
        <Object name="Glow"><KeltoSprite sprite="Hints/TapRing" /></Object></Object>)");
    const Ref<BakingPulseHint> pulse = item->GetComponent<BakingPulseHint>();
    const Ref<Renderer> glow = item->FindChild("Glow")->GetComponent<Renderer>();
    Step();
    EXPECT_FALSE(glow->IsEnabled());

    pulse->StartPulsing(false, true);
    EXPECT_FALSE(pulse->IsPulsing()) << "a delayed start only arms the countdown";
    StepSeconds(5.1f);
    EXPECT_TRUE(pulse->IsPulsing());
    EXPECT_TRUE(glow->IsEnabled());
    Vector3 top{0};
    // 36 frames are 0.6 s, enough to pass the top of a pulse, where 2 has grown by a tenth to 2.2.
    // The whole vector is kept at that moment, since z goes from 3 to 1 there too.
    for (int i = 0; i < 36; ++i) {
        Step();
        if (item->GetLocalScale().x > top.x) top = item->GetLocalScale();
    }
    EXPECT_NEAR(top.x, 2.2f, 0.01f);
    EXPECT_EQ(top.z, 1) << "the top of a pulse is flat";
    StepSeconds(2);
    EXPECT_EQ(item->GetLocalScale(), Vector3(2, 2, 3)) << "two pulses and the way back";
    EXPECT_FALSE(glow->IsEnabled());
    EXPECT_TRUE(pulse->IsPulsing()) << "waiting for the next round";

    // Only a tap on the very object stops it, unless forced.
    pulse->StartPulsing(true, false);
    StepSeconds(0.3f);
    pulse->StopPulsing(false, false, {});
    EXPECT_TRUE(pulse->IsPulsing());
    pulse->StopPulsing(false, true, Build("<Object />"));
    EXPECT_TRUE(pulse->IsPulsing()) << "another object's tap";
    pulse->StopPulsing(false, true, item);
    EXPECT_FALSE(pulse->IsPulsing());
    StepSeconds(0.6f);
    EXPECT_EQ(item->GetLocalScale(), Vector3(2, 2, 3)) << "an unforced stop eases back";
    EXPECT_FALSE(glow->IsEnabled());

    pulse->StartPulsing(true, false);
    StepSeconds(0.3f);
    pulse->StopPulsing(true, false, {});
    EXPECT_EQ(item->GetLocalScale(), Vector3(2, 2, 3)) << "a forced stop snaps back";
    EXPECT_TRUE(glow->IsEnabled()) << "and leaves the glow as it was";
    // Six seconds outlast the countdown of about five that a delayed start uses, so a round still
    // pending would show up here.
    StepSeconds(6);
    EXPECT_FALSE(pulse->IsPulsing());
}

TEST_F(FeedbackTest, TheRecipesCheckMarkChimesStaysFadesAndReports) {
    GamePresentationInitializer::ConnectRecipeHooks();
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    m_Start = Time::Now();
    BakingCommonFunctions::Instance()->ShowCheckmark(Vector3(0, 60, 0), Note("gone"));
    const Ref<Checkmark> tick = FindComponent<Checkmark>();
    ASSERT_TRUE(tick);
    Step();
    Testing::Screenshot("feedback-checkmark");
    StepSeconds(1);
    EXPECT_TRUE(tick->IsShowing());
    // 2.4 s have passed after this step and 2.6 s after the next, which puts the one call at 2.5 s
    // between them.
    StepSeconds(1.4f);
    EXPECT_EQ(m_Diary, "");
    StepSeconds(0.2f);
    EXPECT_EQ(m_Diary, "gone@2.5 ");
    Step();
    EXPECT_FALSE(FindComponent<Checkmark>()) << "its creator destroys it";
}

TEST_F(FeedbackTest, AFlashCallsBackAtTheEndOfEachHalf) {
    const Ref<BakingFlash> flash = Build(R"(<Object scale="2000 2000 1"><MeshRenderer mesh="Quad" enabled="false">
        <material><Material _Color="#FFFFFF" /></material></MeshRenderer><BakingFlash flashAsset=".:MeshRenderer" /></Object>)")
                                       ->GetComponent<BakingFlash>();
    const Ref<Renderer> quad = flash->GetComponent<Renderer>();
    m_Start = Time::Now();
    flash->Play(Note("in"), Note("out"));
    EXPECT_TRUE(quad->IsEnabled());
    // A quarter of a second is half of the 0.5 s rise, hence 0.5. One frame changes alpha by about
    // 0.033, which the tolerance of 0.04 covers.
    StepSeconds(0.25f);
    EXPECT_NEAR(quad->GetMaterial()->GetColor().a, 0.5f, 0.04f);
    StepSeconds(1.3f);
    EXPECT_EQ(m_Diary, "in@0.5 out@1.5 ");
    EXPECT_EQ(quad->GetMaterial()->GetColor().a, 0);

    flash->Play(Note("in"), Note("out"));
    // The stop falls before the 0.5 s at which the first callback is due, so neither may add to
    // the diary in the 2 s that follow.
    StepSeconds(0.2f);
    flash->Stop();
    StepSeconds(2);
    EXPECT_EQ(m_Diary, "in@0.5 out@1.5 ") << "a stop drops both callbacks";
    EXPECT_FALSE(quad->IsEnabled());
}

TEST_F(FeedbackTest, SparklesBurstFromTheirTemplate) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#7DBDF2" /></Object>)");
    const Ref<SparkleManager> sparkles =
        Build(
            R"(<Object position="0 0 -10"><SparkleManager nbParticles="40" particleSize="36" particleColor="#FFD45E" /></Object>)")
            ->GetComponent<SparkleManager>();
    Step();
    ASSERT_TRUE(sparkles->GetParticleSystem());
    sparkles->Play();
    // No frame is stepped after Play, so the whole burst must exist as soon as the call returns.
    EXPECT_EQ(sparkles->GetParticleSystem()->GetParticleCount(), 40);
    StepSeconds(0.3f);
    Testing::Screenshot("feedback-sparkles");
}

TEST_F(FeedbackTest, TheNextButtonBreathesAndRemindsAfterTenQuietSeconds) {
    AudioManager::Instance();
    const Ref<SceneObject> button = Build(R"(<Object><PulseNextButtonAnimation /></Object>)");
    const Ref<BakingVOController> voices = BakingVOController::Instance();
    Step();
    EXPECT_TRUE(button->GetComponent<PulseNextButtonAnimation>()->IsPulsing());
    StepSeconds(0.3f);
    EXPECT_NE(button->GetLocalScale(), Vector3(1)) << "it breathes";

    // Only ten seconds in a row in which voices may play bring the reminder; a voice puts the count back.
    const Ref<PulseNextButtonAnimation> pulse = button->GetComponent<PulseNextButtonAnimation>();
    StepSeconds(6);
    EXPECT_NEAR(pulse->GetTimeRemainingToPlayVO(), 10 - 6.3f, 0.05f);
    voices->PlayVO(BakingVOController::sVOInfo("Recipes_Common_TryAgain_Overblend"));
    Step();
    EXPECT_NEAR(pulse->GetTimeRemainingToPlayVO(), 10, Time::FRAME + 0.001f) << "while a voice plays";
    float last = pulse->GetTimeRemainingToPlayVO();
    float reminderAt = 0;
    // A rise of the remaining time marks the reminder, because the count goes down until it starts
    // again at ten. Zero in reminderAt means not yet seen, and the 12 s limit ends the loop if no
    // reminder comes.
    for (float t = 0; t < 12 && reminderAt == 0; t += Time::FRAME) {
        Step();
        if (pulse->GetTimeRemainingToPlayVO() > last) reminderAt = t;
        last = pulse->GetTimeRemainingToPlayVO();
    }
    EXPECT_NEAR(reminderAt, 10, 0.1f) << "ten quiet seconds later";
}

}
