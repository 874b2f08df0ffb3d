/*
 * Checks the rating request as the player sees and hears it: the view that quiets the voice while
 * it is open, the stars that take their colour from a style, and the dialog that explains a
 * restricted browser. The document given to Boot() declares just the home view, so the rating and
 * dialog views must already be known to the flow. State is compared before and after a view
 * closes, which shows what the view gives back.
 */
#include "framework/gates/ratings/RateThisAppView.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/gates/webviews/NativeWebViewRestrictionsListener.h"
#include "framework/ui/dialogs/DialogPromptView.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto;

namespace {

class RateThisAppViewTest : public FlowTest {
protected:
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
    }
};

}

TEST_F(RateThisAppViewTest, TheVoiceRestsWhileTheRequestIsOpenAndTheLaterButtonGivesTheScreenBack) {
    const auto audio = Audio::AudioManager::Instance();
    const auto voice = Audio::Voiceovers::VoiceoverManager::Instance();
    // The pausing below depends on the voice being enabled; the second half of the test shows that
    // nothing is paused or resumed without it.
    ASSERT_TRUE(audio->IsVOEnabled());
    Go("GO_TO_RATE_THIS_APP");
    ASSERT_EQ(GetViewKey(), "RATE_THIS_APP");
    EXPECT_TRUE(audio->IsVOSFXPaused());
    EXPECT_TRUE(voice->IsPaused());
    Screenshot("rating-view");
    // A fixed screen point that has to lie on the later button. Moving the button in the layout
    // means changing it here and in the second half.
    Tap({330, 200});
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
    EXPECT_FALSE(audio->IsVOSFXPaused());
    EXPECT_FALSE(voice->IsPaused());

    // With the voice switched off there is nothing to pause, and so nothing to resume either.
    audio->SetVOEnabled(false);
    // Paused by hand first, so that a view which resumed the voice without having paused it would
    // be caught: the flag would come back false.
    voice->Pause();
    Go("GO_TO_RATE_THIS_APP");
    Tap({330, 200});
    WaitForFlow();
    EXPECT_TRUE(voice->IsPaused()) << "left as it was";
}

TEST_F(RateThisAppViewTest, TheStarsHideThemselvesAndTakeTheStylesMainColour) {
    // The stars find their images by the names in the comma list, and "Two" starts half
    // transparent on purpose.
    const Ref<SceneObject> stars = Build(R"(<Object name="Stars"><UiCanvas />
        <RateThisAppPromptStars images="One, Two" />
        <Object name="One"><RectTransform /><KUIImage color="#FFFFFF" /></Object>
        <Object name="Two"><RectTransform /><KUIImage color="#FFFFFF80" /></Object></Object>)");
    EXPECT_FALSE(stars->IsActiveSelf());
    auto style = std::make_shared<UI::KUIStyleResource>();
    style->PrimaryColor = Color::FromBytes(93, 187, 70);
    // The style reaches both images although the object is inactive. "Two" ends with the style's
    // own alpha and loses its 80, so the colour is replaced as a whole and not tinted.
    stars->GetComponent<Ratings::RateThisAppPromptStars>()->SetStyle(style);
    for (const char* name : {"One", "Two"})
        EXPECT_THAT(stars->FindChild(name)->GetComponent<UI::KUIImage>()->GetColor(), IsColor(style->PrimaryColor))
            << name << ": alpha included";
}

TEST_F(RateThisAppViewTest, ARestrictedBrowserIsExplainedToTheGrownUp) {
    const Ref<WebViews::NativeWebViewRestrictionsListener> listener =
        UI::NativeListener::RegisterListener<WebViews::NativeWebViewRestrictionsListener>();
    // The message goes in through the listener by name, as a call from the platform would, and the
    // true result shows that the listener took it.
    ASSERT_TRUE(listener->CallMethod(WebViews::NativeWebViewRestrictionsListener::MessageName, "restricted"));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    const auto dialog = GetFlow()->GetCurrentView().As<UI::DialogPromptView>();
    EXPECT_THAT(dialog->GetMessageText()->GetValue(), testing::HasSubstr("The web browser is"));
}

}
