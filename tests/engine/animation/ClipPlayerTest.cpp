/*
 * Builds a small tree of objects around a clip player from markup, steps time and checks what the
 * clips did to poses, fields and events. Load replaces the tree and the held references, so a test
 * can call it again for a fresh start. The listener on the root records events in order, while
 * most tracks move the Arm child, which rests at 5 6 7. A clip's first step already advances it,
 * so n steps of 0.25 reach n / 4.
 */
#include "engine/animation/ClipPlayer.h"

#include "ClipListener.h"
#include "engine/scene/Instantiate.h"
#include "support/RenderTest.h"

namespace Testing {

// Makes the name usable in markup. AnimatorTest.cpp builds a ClipListener too and has no
// registration of its own.
REGISTER_TYPE(ClipListener, Component);

namespace {

class ClipPlayerTest : public EngineTest {
protected:
    void Load(std::string_view clips, std::string_view attributes = "") {
        m_Root = Build(fmt::format(R"(<Object name="Tool"><ClipListener /><ClipPlayer {}>{}</ClipPlayer>
            <Object name="Arm" position="5 6 7"><ClipListener /><MeshRenderer><material><Material /></material></MeshRenderer>
              <Object name="Hand" />
            </Object></Object>)",
                                   attributes, clips));
        m_Player = m_Root->GetComponent<ClipPlayer>();
        m_Ear = m_Root->GetComponent<ClipListener>();
        m_Arm = m_Root->FindChild("Arm");
    }

    static constexpr const char* TWO_CLIPS = R"(
        <Clip name="Tilt" length="1" ease="linear">
          <Track of="Arm" x="0, 100" />
          <Event at="0" call="Hear" with="a" /><Event at="0.5" call="Hear" with="b" /><Event at="1" call="Hear" with="c" />
        </Clip>
        <Clip name="Lift" length="1" ease="linear"><Track of="Arm" y="0, 100" /></Clip>)";

    Ref<SceneObject> m_Root, m_Arm;
    Ref<ClipPlayer> m_Player;
    Ref<ClipListener> m_Ear;
};

TEST_F(ClipPlayerTest, KeysDrivePosesFieldsAndMaterials) {
    Load(R"(<Clip name="All" length="1" ease="linear">
          <Track of="Arm" offset="0 0, 10 20, 0 0" scale="1, 0.5: 3 2, 1" rotation="0, 80 inQuad" />
          <Track of="Arm" tint="#000000, #FF000000" face="Calm, 0.4: Wide Eyed, Shut" opacity="1, 0" material._Color.g="0, 0.5" />
          <Track of="Hand" active="true, 0.5: false" />
          <Track ClipListener.tint.a="0, 0.5" />
        </Clip>)",
         R"(playAutomatically="true")");
    Step(2, 0.25f);
    // The clip stands at 0.5. Keys without a time are spread evenly, so offset is at its middle
    // key and adds 10 20 to the resting 5 6. For the rotation, inQuad squares the progress: 80 *
    // 0.25 = 20.
    EXPECT_EQ(m_Arm->GetLocalPosition(), Vector3(15, 26, 7));
    EXPECT_EQ(m_Arm->GetLocalScale(), Vector3(3, 2, 1));
    EXPECT_NEAR(m_Arm->GetLocalAngle(), 20, 0.01f);
    EXPECT_FALSE(m_Arm->FindChild("Hand")->IsActiveSelf());
    const auto fields = m_Arm->GetComponent<ClipListener>();
    EXPECT_THAT(fields->Tint, IsColor({0.5f, 0, 0, 0.5f}));
    // Text does not blend: the key at 0.4 holds until the next one.
    EXPECT_EQ(fields->Face, "Wide Eyed");
    // Opacity lands in the material's alpha, while green has its own track and is halfway to 0.5.
    EXPECT_THAT(m_Arm->GetComponent<Renderer>()->GetMaterial()->GetColor(), IsColor({1, 0.25f, 1, 0.5f}));
    EXPECT_THAT(m_Ear->Tint, IsColor({1, 1, 1, 0.25f}));
    EXPECT_EQ(m_Ear->Animations, 2);
}

TEST_F(ClipPlayerTest, MistakesAreLoadErrorsWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Track of="Leg" x="0" />)", "no child \"Leg\""}, {R"(<Track of="Arm" glow="0" />)", "no such field"},
        {R"(<Track x="0 1" />)", "too many numbers"},        {R"(<Track x="left" />)", "must be numbers"},
        {R"(<Track x="0, 1 outBak" />)", "outBak"},          {R"(<Track position="0 0, 1 1 1" />)", "differ"},
        {R"(<Track x="0.5: 0, 0.2: 1" />)", "back in time"}, {R"(<Event at="0" call="Shout" />)", "Shout"},
    };
    for (const auto& [element, message] : cases) {
        const std::string clip = fmt::format("<Clip name=\"Bad\" length=\"1\">\n{}</Clip>", element);
        EXPECT_THAT([&] { Load(clip); },
                    testing::ThrowsMessage<LoadError>(AllOf(testing::HasSubstr(message), testing::HasSubstr(":2:"))))
            << element;
    }
}

TEST_F(ClipPlayerTest, EventsComeOncePerCrossingInEitherDirection) {
    struct Case {
        eWrapMode Wrap;
        float Start, Speed;
        const char* Heard;
        bool IsPlaying;
    };
    // Nine steps cover 2.25 seconds of a one-second clip with events at 0, 0.5 and 1. A loop hears
    // both c and a at its seam, as the two ends are separate events, while PingPong turns at 1 and
    // hears c once. Backwards from 0.75 the loop stops exactly on a b, which counts.
    const Case cases[] = {
        {eWrapMode::Once, 0, 1, "abc", false},         {eWrapMode::Once, 1, -1, "cba", false},
        {eWrapMode::Once, 0.6f, 1, "c", false},        {eWrapMode::Once, 0, 0, "a", true},
        {eWrapMode::ClampForever, 0, 1, "abc", true},  {eWrapMode::Loop, 0, 1, "abcabca", true},
        {eWrapMode::Loop, 0.75f, -1, "bacbacb", true}, {eWrapMode::PingPong, 0, 1, "abcba", true},
    };
    for (const Case& c : cases) {
        Load(TWO_CLIPS);
        const Ref<ClipState> state = m_Player->GetState("Tilt");
        state->SetWrapMode(c.Wrap);
        state->SetTime(c.Start);
        state->SetSpeed(c.Speed);
        // Without a name, Play takes Tilt, the first clip, and keeps the time and speed set before
        // it.
        m_Player->Play();
        Step(9, 0.25f);
        EXPECT_EQ(m_Ear->Heard, c.Heard) << EnumName(c.Wrap) << " at " << c.Speed;
        EXPECT_EQ(m_Player->IsPlaying(), c.IsPlaying);
    }
}

TEST_F(ClipPlayerTest, AnEventMayReplayItsClipOrDestroyThePlayer) {
    Load(TWO_CLIPS);
    m_Ear->Reaction = Unowned([&](const std::string& word) {
        if (word == "c") m_Player->Play("Tilt");
    });
    m_Player->Play("Tilt");
    Step(6, 0.25f);
    // The c at 1.0 starts the clip over from within its own event, and the remaining 0.5 s bring a
    // and b again.
    EXPECT_EQ(m_Ear->Heard, "abcab");

    m_Ear->Reaction = Unowned([&](const std::string&) { m_Root->DestroyNow(); });
    m_Player->Stop();
    m_Player->Play("Tilt");
    // At this speed one step of 1/60 s runs past the whole clip, so b and c are already due when
    // the first event destroys the player. The step has to end there without touching it again.
    m_Player->GetState("Tilt")->SetSpeed(100);
    Step(2);
    EXPECT_FALSE(m_Player);
}

TEST_F(ClipPlayerTest, SettingTheTimeScrubsWithoutEvents) {
    Load(TWO_CLIPS);
    const Ref<ClipState> state = m_Player->GetState("Tilt");
    state->SetSpeed(0);
    state->SetTime(0.25f);
    m_Player->Play("Tilt");
    for (const float time : {0.25f, 0.75f, 1.0f, 0.125f}) {
        // The first time was set before Play, which shows that Play keeps it. The others move a
        // playing clip across its events and back.
        if (time != 0.25f) state->SetTime(time);
        Step();
        EXPECT_EQ(m_Arm->GetLocalPosition().x, time * 100);
    }
    EXPECT_TRUE(m_Player->IsPlaying("Tilt"));
    EXPECT_EQ(m_Ear->Heard, "");
}

TEST_F(ClipPlayerTest, AFinishedClipRewindsKeepsItsPoseAndHandsOver) {
    Load(TWO_CLIPS);
    m_Player->PlayQueued("Tilt");
    m_Player->PlayQueued("Lift");
    EXPECT_FALSE(m_Player->Play("Unknown"));
    Step(60);
    EXPECT_TRUE(m_Player->IsPlaying("Lift"));
    EXPECT_EQ(m_Player->GetState("Tilt")->GetTime(), 0);
    Step(60);
    EXPECT_FALSE(m_Player->IsPlaying());
    // x is left over from Tilt, y from Lift, and z is the resting value that neither track names.
    EXPECT_EQ(m_Arm->GetLocalPosition(), Vector3(100, 100, 7));
}

TEST_F(ClipPlayerTest, DisablingFreezesDeactivatingStopsAndACopyMovesItsOwnChildren) {
    Load(TWO_CLIPS, R"(defaultClip="Lift" playAutomatically="true")");
    Step(1, 0.25f);
    m_Player->SetEnabled(false);
    const Ref<ClipPlayer> copy = Instantiate(m_Player);
    copy->SetEnabled(true);
    Step(3, 0.25f);
    // The copy begins at 0 and not at the 0.25 its source had reached, so three steps give 75. The
    // source stood still meanwhile and goes on to 50.
    EXPECT_EQ(copy->GetObject().FindChild("Arm")->GetLocalPosition().y, 75);
    m_Player->SetEnabled(true);
    Step(1, 0.25f);
    EXPECT_EQ(m_Arm->GetLocalPosition().y, 50);

    m_Root->SetActive(false);
    EXPECT_FALSE(m_Player->IsPlaying());
    m_Root->SetActive(true);
    Step(1, 0.25f);
    // Switched on again, the clip starts by itself from 0, hence 25 and not 75.
    EXPECT_EQ(m_Arm->GetLocalPosition().y, 25);
}

}

}
