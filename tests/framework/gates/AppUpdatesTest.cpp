/*
 * Checks when an app update is offered and how its dialog answers taps, for a recommended and for
 * a required update. Each test loads a JSON document into the shared AppUpdater first and only
 * then goes to the updates screen, which shows DIALOG_PROMPT if an update is available and falls
 * back to HOME if not. The dialog is read and tapped through its scene objects, so the tests
 * depend on the object paths below "DialogPrompt".
 */
#include "engine/platform/AppInfo.h"
#include "engine/platform/SettingsFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/gates/updates/AppUpdater.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Updates;

namespace {

class AppUpdatesTest : public FlowTest {
protected:
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
        // The version cases are measured against this level: a minimum of 26 is refused, while
        // 25.0 and 4.4 are met.
        SettingsFile::Set("device.sdkLevel", "25");
    }

    static void Configure(const std::string& json) {
        AppUpdater::Instance()->GetConfiguration()->LoadFromJsonString(json);
    }

    static std::string LabelOf(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("DialogPrompt/" + path);
        const Ref<UI::KUIText> text = object ? object->GetComponentInChildren<UI::KUIText>() : nullptr;
        // Gives an empty string for an absent object, one without text and a hidden one alike, so
        // expecting "" means "not shown".
        return text && object->IsActiveInHierarchy() ? text->GetText() : "";
    }

    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("DialogPrompt/" + path);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(object) << path;
        Tap(object->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        WaitForFlow();
    }
};

}

TEST_F(AppUpdatesTest, TheOfferDependsOnTheSwitchTheSystemAndTheStartDate) {
    struct Case {
        const char* Document;
        bool IsAvailable;
    };
    // The current date of the tests lies between the two start dates, so 03/12 has not begun and
    // 03/10 has. A version or date that can't be read sets no limit, and the offer stands.
    const Case cases[] = {
        {R"({"IsEnabled": false})", false},
        {R"({"IsEnabled": true, "MinOperatingSystemVersion": "26"})", false},
        {R"({"IsEnabled": true, "MinOperatingSystemVersion": "25.0"})", true},
        {R"({"IsEnabled": true, "MinOperatingSystemVersion": "4.4"})", true},
        {R"({"IsEnabled": true, "MinOperatingSystemVersion": "soon"})", true},
        {R"({"IsEnabled": true, "StartDate": "03/12/2024 00:00:00"})", false},
        {R"({"IsEnabled": true, "StartDate": "03/10/2024 00:00:00"})", true},
        {R"({"IsEnabled": true, "StartDate": "someday"})", true},
    };
    for (const Case& test : cases) {
        Configure(test.Document);
        EXPECT_EQ(AppUpdater::Instance()->IsUpdateAvailable(), test.IsAvailable) << test.Document;
    }
    EXPECT_GT(TakeLog("\"soon\" is no version"), 0);

    // The last case left an update on offer, so it is switched off before the screen is opened.
    Configure(R"({"IsEnabled": false, "Filler": 1})");
    Go("GO_TO_UPDATES");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME") << "no update, so the screen closes at once";
}

TEST_F(AppUpdatesTest, ARecommendedUpdateCanBeDeferredAndInputComesBack) {
    // Without "IsForced" the update is only recommended, and 21 is below the device's 25.
    Configure(R"({"IsEnabled": true, "MinOperatingSystemVersion": "21"})");
    Go("GO_TO_UPDATES");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_EQ(LabelOf("Canvas/Card/Title"), "A fresh batch of " + AppInfo::GetProductName());
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Cancel"), "Later");
    StepSeconds(0.3f);
    Screenshot("updates-recommended");

    TapObject("Canvas/Card/Buttons/Confirm");
    // Comparing the whole list also proves that one tap opens the store once.
    EXPECT_EQ(OpenedUrls,
              std::vector<std::string>{"http://play.google.com/store/apps/details?id=" + AppInfo::GetIdentifier()});
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "accepting leaves the offer up";
    TapObject("Canvas/Card/Buttons/Cancel");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
    EXPECT_TRUE(EventSystem::IsCurrentEnabled()) << "touch is back";
}

TEST_F(AppUpdatesTest, ARequiredUpdateOffersNoWayOut) {
    Configure(R"({"IsEnabled": true, "IsForced": true})");
    Go("GO_TO_UPDATES");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Cancel"), "");
    EXPECT_FALSE(SceneObject::Find("DialogPrompt/Canvas/Card/Close"));
    StepSeconds(0.3f);
    Screenshot("updates-required");
    // Neither a tap beside the buttons nor the Back key may close a required update.
    Tap({0, 300});
    PressKey(eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT");
    TapObject("Canvas/Card/Buttons/Confirm");
    // One address in all: the earlier tap and key opened nothing, and accepting still leaves the
    // prompt up.
    EXPECT_EQ(OpenedUrls.size(), 1u);
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT");
}

}
