/*
 * Plays a small two-layer controller and checks poses, events and state names after steps of
 * chosen length. Lean moves x from 0 to 100 in one second with y at 40, so x tells the clip's time
 * in hundredths. Rest and the Top layer use distant values that show in a blend, and Top has
 * weight 0 until a test raises it.
 */
#include "engine/animation/Animator.h"

#include "ClipListener.h"
#include "engine/scene/Instantiate.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Start();
        m_Animator =
            Instantiate(Build(R"(<Object active="false"><ClipListener /><Animator><controller><AnimatorController>
              <Parameter name="Mood" type="INT" />
              <Clip name="Lean" length="1" ease="linear">
                <Track x="0, 100" y="40" face="Keen" />
                <Event at="0" call="Hear" with="a" /><Event at="1" call="Hear" with="b" />
              </Clip>
              <Clip name="Rest" length="1"><Track x="-100" /></Clip>
              <Transition from="Lean" to="Rest" when="Mood above 1" after="1" />
              <Layer name="Top" weight="0" start="Stretch"><Clip name="Stretch" length="1"><Track x="1000" /></Clip></Layer>
            </AnimatorController></controller></Animator></Object>)"))
                ->GetComponent<Animator>();
        m_Animator->GetObject().SetActive(true);
    }

    Vector2 GetPosition() const { return m_Animator->GetObject().GetPosition(); }
    Testing::ClipListener& GetListener() const { return *m_Animator->GetComponent<Testing::ClipListener>(); }

    Ref<Animator> m_Animator;
};

TEST_F(AnimatorTest, ATriggerLatchesAndItsStateHoldsItsLastPoseUntilATransitionIsDue) {
    m_Animator->SetEnabled(false);
    m_Animator->SetTrigger("Lean");
    Step();
    m_Animator->SetEnabled(true);
    Step(6, 0.25f);
    EXPECT_TRUE(m_Animator->GetCurrentStateInfo(0).IsName("Base.Lean"));
    EXPECT_EQ(GetPosition(), Vector2(100, 40));
    EXPECT_EQ(GetListener().Face, "Keen");

    m_Animator->SetTrigger("Lean");
    // Mood goes above 1 here, but the transition also waits for a full second of Lean: four
    // quarter steps replay both events, and the next step moves to Rest.
    m_Animator->SetInteger("Mood", 2);
    Step(4, 0.25f);
    EXPECT_EQ(GetListener().Heard, "abab");
    Step();
    EXPECT_EQ(GetPosition(), Vector2(-100, 0)) << "what the new state does not name is back at rest";
    EXPECT_EQ(GetListener().Face, "Calm");
}

TEST_F(AnimatorTest, ANegativeSpeedTurnsBackThroughTheEvents) {
    m_Animator->Play("Lean", 0, 0.75f);
    Step(3, 0.25f);
    m_Animator->SetFloat("__Speed__", -2);
    Step(1, 0.25f);
    // The clip was held at its end, 1, though 1.5 would have been reached by now. So 0.25 s at
    // speed -2 leads to 0.5, and x is 50.
    EXPECT_EQ(GetPosition().x, 50);
    Step(3, 0.25f);
    EXPECT_EQ(GetListener().Heard, "ba");

    m_Animator->SetTrigger("Lean");
    Step(1, 0.125f);
    // Entered at a negative speed, the state begins at its end: 1 - 2 * 0.125 = 0.75.
    EXPECT_EQ(GetPosition().x, 75);
    EXPECT_EQ(GetListener().Heard, "ba");
}

TEST_F(AnimatorTest, FadesAndLayersBlendPoses) {
    m_Animator->Play("Lean", 0, 0.5f);
    Step(1, 0.25f);
    m_Animator->CrossFade("Rest", 1);
    Step(1, 0.25f);
    // A quarter of the fade is done: x = 0.75 * 100 + 0.25 * -100 = 50 and y = 0.75 * 40 = 30, as
    // Rest counts as 0 where it names nothing.
    EXPECT_EQ(GetPosition(), Vector2(50, 30));
    EXPECT_TRUE(m_Animator->GetCurrentStateInfo(0).IsName("Lean"));
    EXPECT_TRUE(m_Animator->GetNextStateInfo(0).IsName("Rest"));
    EXPECT_EQ(GetListener().Heard, "") << "the end of a state that fades out is not heard";

    m_Animator->SetLayerWeight(1, 0.5f);
    Step(6, 0.25f);
    // The fade is over, and the upper layer at half weight gives 0.5 * -100 + 0.5 * 1000 = 450.
    EXPECT_EQ(GetPosition(), Vector2(450, 0));
    EXPECT_EQ(m_Animator->GetNextStateInfo(0).ShortNameHash, 0);
}

}
