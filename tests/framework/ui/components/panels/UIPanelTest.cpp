/*
 * A panel slides between a displayed and a hidden place, and its position is checked at chosen
 * moments of the slide. The fixture builds a tray whose hidden place is 300 lower and whose slide
 * lasts half a second, and records what the completion callback reports. Several tests act on the
 * panel before the first step and others after it, because that step is where the panel settles
 * its starting state.
 */
#include "framework/ui/components/panels/UIPanel.h"

#include "framework/audio/AudioManager.h"
#include "support/EngineTest.h"
#include "support/SoundRecorder.h"

namespace Testing {
namespace {

using namespace Kelto;

class UIPanelTest : public EngineTest {
protected:
    /// A tray that hides 300 units below where it is shown.
    Ref<UIPanel> AddTray(Vector3 position, std::string_view attributes = "") {
        const auto object = Build(fmt::format(R"(<Object name="Tray" position="{} {} {}">
            <UIPanel hiddenPositionDiff="0 -300 0" animationDuration="0.5" {} />
            <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Shadow" /></Object>)",
                                              position.x, position.y, position.z, attributes));
        const auto panel = object->GetComponent<UIPanel>();
        // The callback writes into the fixture's own list, so the order and the number of reports
        // can be checked as well as their values.
        panel->PanelAnimationComplete = Unowned([this](bool isHidden) { Completions.push_back(isHidden); });
        return panel;
    }

    static float YOf(Ref<UIPanel> panel) { return panel->GetObject().GetLocalPosition().y; }

    // One entry per report, in order: true for hidden, false for shown.
    std::vector<bool> Completions;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(UIPanelTest, LaidOutHiddenItFindsItsPlaceAndSlidesThere) {
    // Laid out at -400 as its hidden place, the tray finds its displayed place by taking the
    // offset away again: -400 - (-300) = -100.
    const auto panel = AddTray({0, -400, 0}, R"(isHiddenAtStart="true")");
    Step();
    EXPECT_TRUE(panel->IsHidden());
    EXPECT_EQ(panel->DisplayedPosition, Vector3(0, -100, 0));

    panel->Show();
    EXPECT_FALSE(panel->IsHidden()) << "the state flips before the slide ends";
    StepSeconds(0.25f);
    EXPECT_GT(YOf(panel), -400);
    EXPECT_LT(YOf(panel), -100);
    EXPECT_THAT(Completions, IsEmpty());
    // With the 0.25 s before, this makes 0.6 s, safely past the half second the slide takes.
    StepSeconds(0.35f);
    EXPECT_EQ(YOf(panel), -100);
    EXPECT_THAT(Completions, ElementsAre(false));
}

TEST_F(UIPanelTest, ANewSlideCutsTheOldOneShortWhereItStands) {
    const auto panel = AddTray({0, 0, 0});
    Step();
    panel->Hide();
    StepSeconds(0.25f);
    // The exact height depends on the easing, so it is kept and compared with the height right
    // after Show, which must not jump.
    const float cut = YOf(panel);
    EXPECT_LT(cut, -10);

    panel->Show();
    EXPECT_THAT(Completions, ElementsAre(false)) << "the stopped hide reports the new state at once";
    EXPECT_EQ(YOf(panel), cut);
    StepSeconds(0.6f);
    EXPECT_EQ(YOf(panel), 0);
    // The first report came from the hide that was cut, the second from the show that ran to its
    // end.
    EXPECT_THAT(Completions, ElementsAre(false, false));

    panel->Hide(0.0f, false);
    EXPECT_EQ(YOf(panel), -300) << "no duration is a jump";
    panel->Show();
    StepSeconds(0.1f);
    panel->HideImmediate();
    EXPECT_EQ(YOf(panel), -300);
    EXPECT_TRUE(panel->IsHidden());
    StepSeconds(0.6f);
    EXPECT_EQ(YOf(panel), -300) << "the stopped slide moves no further";
    // The jump and HideImmediate add no true to the list; just one more false has arrived since
    // the last check.
    EXPECT_THAT(Completions, ElementsAre(false, false, false));
}

TEST_F(UIPanelTest, ToggledBeforeItStartsItFirstHidesThenSlidesIn) {
    const auto panel = AddTray({100, 50, 0}, R"(shouldHideOnStart="true" isLocal="false")");
    // No step has run yet, so the toggle itself must carry out the pending hide: 50 - 300 = -250
    // at once, and the slide then starts from there. The hide is not reported, which leaves a
    // single false at the end.
    panel->Toggle(true);
    EXPECT_EQ(panel->GetObject().GetPosition(), Vector3(100, -250, 0));
    StepSeconds(0.6f);
    EXPECT_EQ(panel->GetObject().GetPosition(), Vector3(100, 50, 0));
    EXPECT_THAT(Completions, ElementsAre(false));
    EXPECT_TRUE(AudioManager::IsInstanceNull()) << "no sound asks for an audio manager";
}

TEST_F(UIPanelTest, PutAwayBeforeItStartsItIsShownWhereItWasLaidOut) {
    // As the drawer's tab is, when its drawer closes in the very frame it is made.
    const auto panel = AddTray({0, 200, 0});
    // The panel goes from 200 to -100 before its first step. If that step took -100 for the
    // displayed place, the later Show would end there and not at 200.
    panel->HideImmediate();
    EXPECT_EQ(YOf(panel), -100);
    Step();
    panel->Show();
    StepSeconds(0.6f);
    EXPECT_EQ(YOf(panel), 200) << "the hidden place is no displayed one";
}

TEST_F(UIPanelTest, ShowsAndHidesWithTheirOwnSounds) {
    // The manager has to exist before the sound plays, since a panel without sounds does not
    // create one.
    AudioManager::Instance();
    SoundRecorder output;
    const auto panel = AddTray({0, 0, 0});
    panel->SfxShow = MakeTone(600, 1);
    Step();

    panel->Show();
    Step(2);
    EXPECT_GT(output.GetLevel(600), 0.1f) << "with no hide sound set";
    // Without a panel there is no position to return, so the static lookup throws.
    EXPECT_THROW(UIPanel::GetPosition(nullptr, false, UIPanel::eSpace::LOCAL), ArgumentNullError);
}

}
}
