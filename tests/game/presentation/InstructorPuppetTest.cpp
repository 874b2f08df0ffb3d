/*
 * Drives two puppet components, one animated by sprites and one by clips, through stepped time and
 * checks the poses, positions and events they report. In the sprite tests Load instantiates the
 * prefab and subscribes to its events, which write clip numbers and the words shown and hidden
 * into one diary string. A test then displays, plays or hides the puppet, steps time and compares
 * the diary gathered since it was last taken. Load has to run before m_Puppet or m_Sprite is used;
 * the clip test builds its own object instead.
 */
#include "engine/animation/ClipPlayer.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/instructor/PometteFace.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class InstructorPuppetTest : public Testing::EngineTest, public Tracked {
protected:
    using eType = SpriteVOAnimation::eType;

    void Load() {
        Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
        m_Puppet = Instantiate(Resources::Load<SceneObject>("Prefabs/VOController/VOAnimation"))
                       ->GetComponent<SpriteVOAnimation>();
        m_Sprite = m_Puppet->GetSprite();
        // The inverted flag is read at the moment a clip starts, so "5 4 " means clip 5 then clip
        // 4, and "<5 0 " means clip 5 inverted, then clip 0. Each entry ends in a space, which the
        // expected strings must include.
        m_Sprite->AnimationStarted.Add(this, [this](Ref<KeltoAnimatedSprite>, int clip) {
            m_Diary += fmt::format("{}{} ", m_Puppet->IsTransitionInverted() ? "<" : "", clip);
        });
        // Counted apart from the diary, so a test can check the count right after a call without
        // disturbing the recorded clip order.
        m_Puppet->m_OnTransitionEnded.Add(this, [this] { ++m_Transitions; });
        m_Puppet->m_OnDisplayingEnded.Add(this, [this] { m_Diary += "shown "; });
        m_Puppet->m_OnHidingEnded.Add(this, [this] { m_Diary += "hidden "; });
    }

    // Returns the diary and empties it, so each comparison sees just what happened since the
    // previous one.
    std::string TakeDiary() { return std::exchange(m_Diary, {}); }

    Ref<SpriteVOAnimation> m_Puppet;
    Ref<KeltoAnimatedSprite> m_Sprite;
    std::string m_Diary;
    int m_Transitions = 0;
};

TEST_F(InstructorPuppetTest, ReactionsAreReachedAndLeftThroughTheirTransitions) {
    Load();
    m_Puppet->Display();
    StepSeconds(1);
    EXPECT_EQ(TakeDiary(), "shown ");

    struct Case {
        const char* Animation;
        const char* Clips;
        eType Reached;
    };
    // The rows form a sequence: each starts from the pose the row before it reached, so reordering
    // them changes the expected clips. From TIP, REACT_VICTORY gives "<5 7 6 ": out through 5
    // inverted, in through 7, then resting on 6. INSTRUCTION has no transition clip, and an empty
    // name starts no clip and leaves the pose at IDLE.
    const Case cases[] = {
        {"", "", eType::IDLE},          {"TIP", "5 4 ", eType::TIP},
        {"IDLE", "<5 0 ", eType::IDLE}, {"INSTRUCTION", "1 ", eType::INSTRUCTION},
        {"TIP", "5 4 ", eType::TIP},    {"REACT_VICTORY", "<5 7 6 ", eType::REACT_VICTORY},
        {"Idle", "<7 0 ", eType::IDLE},
    };
    for (const Case& c : cases) {
        const int before = m_Transitions;
        m_Puppet->PlayAnimation(c.Animation);
        // Checked before any time is stepped: the event fires exactly once inside PlayAnimation,
        // even for the empty name.
        EXPECT_EQ(m_Transitions, before + 1) << c.Animation << ": the owner may start the sound in the same call";
        StepSeconds(1);
        EXPECT_EQ(TakeDiary(), c.Clips) << c.Animation;
        EXPECT_EQ(m_Puppet->GetCurrentAnimationType(), c.Reached) << c.Animation;
    }

    m_Puppet->PlayAnimation("REACT_NORMAL");
    m_Puppet->Hide(false);
    // Only the ending is compared, because the reaction requested just before may already have
    // written clip numbers.
    EXPECT_THAT(TakeDiary(), testing::EndsWith("hidden ")) << "at once, in the same call";
    EXPECT_EQ(m_Sprite->GetObject().GetPosition(), m_Puppet->GetObject().FindChild("Hidden")->GetPosition());
    EXPECT_FALSE(m_Sprite->GetObject().IsActiveSelf());
    // Hiding also drops the reaction that was just requested and puts the pose back to idle.
    EXPECT_EQ(m_Puppet->GetCurrentAnimationType(), eType::IDLE);
}

TEST_F(InstructorPuppetTest, TheWindowSlidesInAndOutOnTime) {
    Load();
    const Vector3 shown = m_Puppet->GetObject().FindChild("Displayed")->GetPosition();
    const Vector3 hidden = m_Puppet->GetObject().FindChild("Hidden")->GetPosition();
    m_Puppet->Display();
    StepSeconds(0.6f);
    EXPECT_EQ(TakeDiary(), "") << "a moment's wait, then 0.6 s of slide";
    // With the empty diary above, this places the end of the slide between 0.6 and 0.8 seconds
    // after Display.
    EXPECT_TRUE(StepUntil([&] { return m_Diary == "shown "; }, 0.2f));
    // Exact equality: the slide has to finish on the anchor itself, not merely close to it.
    EXPECT_EQ(m_Sprite->GetObject().GetPosition(), shown);

    TakeDiary();
    m_Puppet->Hide(true);
    StepSeconds(0.3f);
    // Half-way along its path.
    const float gone = glm::distance(m_Sprite->GetObject().GetPosition(), shown);
    // Any point strictly between the two anchors passes, so the check does not depend on how the
    // slide is eased.
    EXPECT_GT(gone, 0);
    EXPECT_LT(gone, glm::distance(hidden, shown));
    EXPECT_TRUE(StepUntil([&] { return m_Diary.ends_with("hidden "); }, 0.4f));
    EXPECT_EQ(m_Sprite->GetObject().GetPosition(), hidden);
}

TEST_F(InstructorPuppetTest, TheClipPuppetPlaysItsDefaultForAnEmptyName) {
    const auto puppet = Build(R"(<Object>
        <VOAnimation displayedAnchor="In" hiddenAnchor="Out" assetAnimationTemplate="Look" />
        <Object name="In" position="0 0" /><Object name="Out" position="-500 0" />
        <Object name="Look" active="false"><ClipPlayer>
          <Clip name="Idle" length="1" /><Clip name="Instruction" length="1" />
        </ClipPlayer></Object></Object>)")
                            ->GetComponent<VOAnimation>();
    // Idle is current before anything is played, so the change to Instruction below comes from the
    // empty name. The sprite puppet differs: there an empty name starts nothing.
    EXPECT_EQ(puppet->GetCurrentAnimationName(), "Idle");
    puppet->PlayAnimation("");
    EXPECT_EQ(puppet->GetCurrentAnimationName(), "Instruction");
    EXPECT_TRUE(puppet->GetAssetAnimation()->IsPlaying("Instruction"));
    // The clip lasts one second, so 2.5 seconds goes past its end twice and it can still be
    // playing only if it repeats.
    StepSeconds(2.5f);
    EXPECT_TRUE(puppet->GetAssetAnimation()->IsPlaying("Instruction")) << "it loops";
}

TEST_F(InstructorPuppetTest, EachPoseHasItsFaceAndSheBlinks) {
    Load();
    m_Puppet->Display();
    StepSeconds(1);
    const Ref<PometteFace> face = m_Sprite->GetComponent<PometteFace>();
    const Ref<KeltoAnimatedSprite> eyes = face->GetObject().FindChild("Eyes")->GetComponent<KeltoAnimatedSprite>();
    // Reads the current sprite afresh on each call, which lets StepUntil poll it for both the
    // closing and the reopening.
    const auto eyesShut = [&] { return eyes->CurrentSpriteData->Name == "EyesShut"; };
    EXPECT_TRUE(StepUntil(eyesShut, 3.5f)) << "she blinks every few seconds";
    Testing::Screenshot("pomette-blink");
    EXPECT_TRUE(StepUntil([&] { return !eyesShut(); }, 0.5f));

    const std::pair<const char*, const char*> poses[] = {{"IDLE", "Calm"},
                                                         {"INSTRUCTION", "Calm"},
                                                         {"TIP", "Tip"},
                                                         {"REACT_NORMAL", "Happy"},
                                                         {"REACT_VICTORY", "Cheer"}};
    for (const auto& [pose, mood] : poses) {
        m_Puppet->PlayAnimation(pose);
        StepSeconds(1);
        EXPECT_EQ(face->GetMood(), mood) << pose;
        Testing::Screenshot(fmt::format("pomette-{}", pose));
    }

    m_Puppet->PlayAnimation("INSTRUCTION");
    std::set<std::string> mouths;
    // Twenty samples, three steps apart. The set drops repeated names, so its size is the number
    // of different sprites seen.
    for (int i = 0; i < 20; ++i) {
        Step(3);
        mouths.insert(m_Sprite->CurrentSpriteData->Name);
    }
    EXPECT_GE(mouths.size(), 3u) << "her mouth moves while she speaks";
}

}

/// Her speaker is drawn small; a fingertip beside it still reaches it, but never through what the step shows in front.
TEST_F(InstructorPuppetTest, TheSpeakerAnswersAFingertipAroundItButLeavesTheStepItsTouches) {
    Build(
        R"(<Object position="0 0 -1000" tag="MainCamera"><Camera /><CameraSetup addToTouchManager="true" /></Object>)");
    // The camera Load builds has no CameraSetup, so the one above is added for the taps.
    Load();
    m_Puppet->Display();
    // Lets the slide finish first, since the speaker's position is read once and reused for all
    // the taps.
    StepSeconds(1.5f);
    const Ref<SceneObject> speaker = m_Puppet->GetObject().FindChild("Pomette/Repeat");
    ASSERT_TRUE(speaker);
    const Vector2 middle(speaker->GetPosition());
    int heard = 0;
    // Both buttons feed one counter, so a tap answered by the speaker and its Reach together would
    // count twice and fail the checks below.
    for (const char* path : {"Pomette/Repeat", "Pomette/Repeat/Reach"})
        m_Puppet->GetObject().FindChild(path)->GetComponent<UI::Components::UIButton>()->ButtonFiredResponse.Add(
            this, [&heard] { ++heard; });
    // About 90 pixels across at 1280 by 720, where a world unit is 0.9375 of a pixel.
    for (const Vector2& offset : {Vector2(0), Vector2(46, 0), Vector2(-46, 0), Vector2(0, 46), Vector2(0, -46)}) {
        const int before = heard;
        // 46 units are about 43 pixels, so opposite outer taps lie about 86 pixels apart.
        Tap(middle + offset);
        Step();
        EXPECT_EQ(heard, before + 1) << "a tap " << offset.x << ", " << offset.y << " from its middle";
    }

    const Ref<SceneObject> bowl = Build(fmt::format(R"(<Object position="{} {} 0"><BoxCollider size="60 60 1" />
        <UIButton buttonFireSFX="Audio/SFX/ButtonUp" /></Object>)",
                                                    middle.x + 46, middle.y));
    int bowlTapped = 0;
    bowl->GetComponent<UI::Components::UIButton>()->ButtonFiredResponse.Add(this, [&bowlTapped] { ++bowlTapped; });
    const int before = heard;
    // The bowl's box is 60 wide and centred here, covering 16 to 76 units right of the middle. The
    // speaker answered this same point in the loop above.
    Tap(middle + Vector2(46, 0));
    Step();
    EXPECT_EQ(bowlTapped, 1) << "what the step shows beside the speaker keeps its touch";
    EXPECT_EQ(heard, before);
}
