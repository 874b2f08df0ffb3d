/*
 * Tests pushing and popping replacements for an animator's clips or its whole controller. The
 * original clips last 1 second, the overriding ones 5 and the clip of the other controller 7, so
 * the joined lengths show what is bound: "15" means A is original and B replaced. References load
 * over frames, which is why some checks come after a step and others deliberately before it.
 */
#include "framework/presentation/animation/overrides/AnimatorClipOverrides.h"
#include "framework/presentation/animation/overrides/AnimatorControllerOverrides.h"
#include "support/EngineTest.h"

using namespace Kelto;

namespace {

class AnimatorOverridesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // The content is written before the engine starts, so that Build and the later pushes can
        // find it by name.
        WriteContent(
            "resources/Plain.xml",
            R"(<AnimatorController><Clip name="A" length="1" /><Clip name="B" length="1" /></AnimatorController>)");
        WriteContent("resources/Other.xml", R"(<AnimatorController><Clip name="C" length="7" /></AnimatorController>)");
        WriteOverrides("LongA", "A", false);
        WriteOverrides("LongB", "B", false);
        WriteOverrides("AlsoLongB", "B", true);
        Start();
        m_Object = Build(R"(<Object><Animator controller="Plain" />
            <AnimatorClipOverrides animator="." /><AnimatorControllerOverrides animator="." /></Object>)");
        m_Clips = m_Object->GetComponent<AnimatorClipOverrides>();
    }

    void WriteOverrides(std::string_view key, std::string_view clip, bool isAdditive) {
        WriteContent(fmt::format("resources/{}.xml", key),
                     fmt::format(R"(<AnimatorClipOverridesAsset isAdditive="{}"><controller>
            <OverrideController base="Plain"><Clip name="{}" length="5" /></OverrideController>
            </controller></AnimatorClipOverridesAsset>)",
                                 isAdditive, clip));
    }

    auto Push(const char* key) {
        // The reference is returned so that a test can look at its asset after the push.
        auto reference = std::make_shared<AnimatorClipOverridesAssetReference>(key);
        m_Clips->PushOverrides(reference);
        return reference;
    }

    /// The lengths of the clips tell which ones are bound.
    std::string GetLengths() const {
        std::string lengths;
        for (const auto& clip : m_Object->GetComponent<Animator>()->GetClips())
            lengths += fmt::format("{}", clip->GetLength());
        return lengths;
    }

    Ref<SceneObject> m_Object;
    Ref<AnimatorClipOverrides> m_Clips;
};

TEST_F(AnimatorOverridesTest, PushesStackAndPopsUndoThem) {
    const auto first = Push("LongA");
    // The push has not loaded yet, so the original clips are still bound.
    EXPECT_EQ(GetLengths(), "11");
    Push("AlsoLongB");
    Step();
    // The second push is additive and keeps A from the first one while replacing B.
    EXPECT_EQ(GetLengths(), "55");
    EXPECT_FALSE(first->GetAsset()) << "released by the later binding";

    const auto last = std::make_shared<AnimatorClipOverridesAssetReference>("LongB");
    // Loaded ahead of the push, so the binding is expected at once, with no step in between. It is
    // not additive, so A falls back to its original length.
    last->Load();
    Step();
    m_Clips->PushOverrides(last);
    EXPECT_EQ(GetLengths(), "15");
    EXPECT_EQ(m_Clips->PopOverrides(), last);
    EXPECT_EQ(GetLengths(), "55");
    m_Clips->Clear();
    EXPECT_EQ(GetLengths(), "11");
    // Popping an empty stack gives back a null reference.
    EXPECT_FALSE(m_Clips->PopOverrides());
}

TEST_F(AnimatorOverridesTest, PoppingAFailedOrUnfinishedPushLeavesTheEarlierOne) {
    Push("LongA");
    // No content has this name, so the load fails, and popping it must not disturb "LongA".
    Push("Missing");
    Step();
    m_Clips->PopOverrides();
    Push("LongB");
    m_Clips->PopOverrides();
    // "LongB" was popped before it could finish loading. These frames give a late load the chance
    // to bind wrongly, which would change the "51".
    Step(2);
    EXPECT_EQ(GetLengths(), "51");
}

TEST_F(AnimatorOverridesTest, AWholeControllerIsSwappedAndPutBack) {
    const auto overrides = m_Object->GetComponent<AnimatorControllerOverrides>();
    overrides->PushOverrides(std::make_shared<RuntimeAnimatorControllerReference>("Other"));
    Step();
    // One digit, because the other controller has a single clip; the pop puts both original clips
    // back without a step.
    EXPECT_EQ(GetLengths(), "7");
    overrides->PopOverrides();
    EXPECT_EQ(GetLengths(), "11");
}

}
