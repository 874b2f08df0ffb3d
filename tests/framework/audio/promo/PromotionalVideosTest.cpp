/*
 * Checks which promotional video the service chooses, how it reads its JSON document and what it
 * does to sound while a video is on screen. The tests write the launch state and load a document
 * before they ask IsEligible or call Show. Closings counts the Closed event, which has to come
 * once for each showing. A last test runs whole launches and follows the saved session count.
 */
#include "framework/audio/AudioManager.h"
#include "framework/audio/promo/PromotionalVideoService.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::PromoVideos;

namespace {

class PromotionalVideos : public FlowTest {
protected:
    void SetUp() override {
        Boot();
        Service = CoreServices::Get<PromotionalVideoService>();
        ASSERT_TRUE(Service);
        Service->Closed.Add(Unowned([this] { ++Closings; }));
    }

    // Both arguments are pasted into the document as raw JSON, so each has to be a complete array
    // with its brackets. The default ranks both types, which leaves the choice to the video's own
    // fields.
    void Load(const std::string& videos, const std::string& priority = R"(["Welcome", "WhatsNew"])") {
        Service->GetConfiguration()->LoadFromJsonString(R"({"Priority": )" + priority + R"(, "Videos": )" + videos +
                                                        "}");
    }

    // The count is passed as text because that is how it is stored, which lets a case try an empty
    // or unreadable one.
    static void SetLaunch(bool isFirst, const std::string& sessionCount) {
        SaveManager::Instance()->Save("FirstLaunch", isFirst);
        Saving::UserDataManager::SaveString(PromotionalVideoService::SessionCountsKey, sessionCount);
    }

    std::shared_ptr<PromotionalVideoService> Service;
    int Closings = 0;
};

}

TEST_F(PromotionalVideos, OnlyAWhatsNewVideoForTheRightAudienceAndLaunchIsChosen) {
    struct Case {
        const char* Video;
        bool IsFirstLaunch;
        const char* SessionCount;
        bool IsChosen;
    };
    // With Sessions at 2 a count of 4 is chosen and 5 is not, so the number is no minimum: 4
    // divides by 2 and 5 does not. A count that is empty or no number refuses the video.
    // ShowOnFirstLaunch does without a count, but needs the first launch. The last row differs
    // from an accepted one in its name alone.
    const Case cases[] = {
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Any", "Sessions": 2})", false, "4", true},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Any", "Sessions": 2})", false, "5", false},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Any", "Sessions": 2})", false, "", false},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Any", "Sessions": 2})", false, "four", false},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Paid", "Sessions": 2})", true, "4", false},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Free", "Sessions": 2})", false, "4", false},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Anny", "Sessions": 2})", false, "4", false},
        {R"({"Enabled": false, "Name": "WhatsNew", "User": "Any", "Sessions": 2})", false, "4", false},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Any", "ShowOnFirstLaunch": true})", true, "", true},
        {R"({"Enabled": true, "Name": "WhatsNew", "User": "Any", "ShowOnFirstLaunch": true})", false, "3", false},
        {R"({"Enabled": true, "Name": "Welcome", "User": "Any", "ShowOnFirstLaunch": true})", true, "", false},
    };
    for (const Case& test : cases) {
        // The launch state and the document are both set anew for each row, so no row depends on
        // the one before.
        SetLaunch(test.IsFirstLaunch, test.SessionCount);
        Load(std::string("[") + test.Video + "]");
        EXPECT_EQ(Service->IsEligible(), test.IsChosen)
            << test.Video << " on a " << (test.IsFirstLaunch ? "first" : "later") << " launch, count \""
            << test.SessionCount << "\"";
    }
}

TEST_F(PromotionalVideos, TheDocumentKeepsOneVideoAndOnePlaceForEachType) {
    // The misspelt name is read as the type Welcome, so the correctly named entry after it is the
    // duplicate and is dropped. The bare 7 is not a video and is passed over.
    Load(R"([{"Name": "Wellcome", "Enabled": true}, {"Name": "Welcome"}, {"Enabled": true, "Name": "WhatsNew",
             "User": "Any", "ShowOnFirstLaunch": true, "Close": {"Enabled": true}}, 7])",
         R"(["WhatsNew", "WhatsNew", 7, "Nothing"])");
    EXPECT_GT(TakeLog("a second video of the type Welcome"), 0);
    const auto& configuration = *Service->GetConfiguration();
    // The repeated type, the number and the unknown name all fall out of the list. An unknown name
    // here does not turn into Welcome as it does among the videos.
    EXPECT_EQ(configuration.GetPriority(), std::vector{PopupType::WhatsNew});
    ASSERT_TRUE(configuration.GetPopup(PopupType::Welcome));
    EXPECT_EQ(configuration.GetPopup(PopupType::Welcome)->Name, "Wellcome") << "the first one stays";
    const Video* whatsNew = configuration.GetPopup(PopupType::WhatsNew);
    ASSERT_TRUE(whatsNew) << "the reading went on after the duplicates";
    // Close was given without this field, which then defaults to true. Where the whole Close part
    // is absent, as in the other video, the field stays false.
    EXPECT_TRUE(whatsNew->Close.ShowOnVideoTap);
    const CloseButton& unread = configuration.GetPopup(PopupType::Welcome)->Close;
    EXPECT_FALSE(unread.ShowOnVideoTap) << "a missing part keeps its zero values";
    EXPECT_EQ(unread.LocalizedKey, "");
    // The document has no tap action for this video, and its type then reads as Close.
    EXPECT_EQ(whatsNew->ScreenTapAction.GetActionType(), TapActionType::Close);
}

TEST_F(PromotionalVideos, TheVideoHoldsBackEffectsAndVoiceOversUntilItsScreenClosesOnce) {
    // The first launch together with ShowOnFirstLaunch makes the video eligible, so Show has
    // something to open.
    SetLaunch(true, "");
    Load(R"([{"Enabled": true, "Name": "WhatsNew", "User": "Any", "ShowOnFirstLaunch": true}])");
    const auto audio = Audio::AudioManager::Instance();
    const auto voiceovers = Audio::Voiceovers::VoiceoverManager::Instance();

    Service->Show();
    ASSERT_TRUE(StepUntilReal([&] { return GetViewKey() == "NATIVE_MOVIE_PLAYER"; })) << "no video opened";
    EXPECT_TRUE(audio->IsPausedSFX() && audio->IsPausedLoopingSFX() && audio->IsVOSFXPaused());
    EXPECT_TRUE(voiceovers->IsPaused());

    // Waiting for the flow to be idle as well matters, since the key alone could match while
    // screens are still changing.
    ASSERT_TRUE(StepUntilReal([&] { return GetViewKey() == "SPLASH" && !GetFlow()->IsBusy(); }, 10))
        << "the video did not end, or its screens stayed";
    // Leaves time for a late second close, which would raise Closings to 2 or take the view below
    // away.
    StepSeconds(0.5f);
    EXPECT_EQ(Closings, 1);
    EXPECT_EQ(GetViewKey(), "SPLASH") << "a second close took the menu away";
    EXPECT_FALSE(audio->IsPausedSFX() || audio->IsPausedLoopingSFX() || audio->IsVOSFXPaused());
    EXPECT_FALSE(voiceovers->IsPaused());
    EXPECT_FALSE(Service->GetContent());

    // Pauses the voice-overs from outside before the video does. Closing may lift the service's
    // own hold, but not this one.
    voiceovers->Pause();
    audio->MuteSFX(true);
    Service->Show();
    // No frame runs between Show and Dismiss, so the closing has to work however far the opening
    // has come, and still raise Closed once.
    Service->Dismiss();
    ASSERT_TRUE(StepUntilReal([&] { return GetViewKey() == "SPLASH" && !GetFlow()->IsBusy(); }, 10));
    StepSeconds(0.5f);
    EXPECT_EQ(Closings, 2);
    EXPECT_TRUE(voiceovers->IsPaused()) << "someone else's pause was undone";
}

// Does not boot in a SetUp of its own, since the test itself goes through the launches.
class LaunchCount : public FlowTest {};

TEST_F(LaunchCount, EachLaunchCountsItselfOnceBeforeTheTitle) {
    // The second launch has to find the count that the first one saved: 1, then 2.
    for (int launch = 1; launch <= 2; ++launch)
        RunLaunch([&] {
            // Looks as soon as there is a view, so the count must already be raised by then, and
            // raised just once.
            ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
            EXPECT_EQ(PromotionalVideoService::GetSessionCount(), launch);
        });
}

}
