/*
 * Opens the dialog prompt through the flow, over a single home view, and checks what it shows, how
 * it is answered and where the flow goes afterwards. Prompts come from a DialogBuilder, from
 * NativeListener, from the connectivity check or from the back key. Opening and closing run
 * through the flow, so each test calls WaitForFlow before it looks at the view key or at the
 * prompt's objects. Objects are addressed by their path in the scene, which ties these tests to
 * the names used there.
 */
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/locales/Locale.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/ui/dialogs/DialogBuilder.h"
#include "framework/ui/dialogs/DialogPromptView.h"
#include "framework/ui/dialogs/NativeListener.h"
#include "framework/ui/views/InputSystemHandler.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::UI {

using namespace Testing;

/// The real prompt scene, opened through the flow over a screen of the game.
class DialogPromptTest : public FlowTest {
protected:
    void SetUp() override {
        // `exitsOnBack` is what makes the back key on HOME ask about leaving; the tests of the
        // quit prompt depend on it.
        Boot(
            R"(<flow><view key="HOME" name="TestHome" exitsOnBack="true" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
    }

    static Ref<DialogPromptView> GetDialog() { return FindComponent<DialogPromptView>(); }

    /// Active objects only.
    static Ref<SceneObject> Find(const std::string& path) { return SceneObject::Find("DialogPrompt/" + path); }

    // An object that is missing, hidden or without text gives an empty string, so comparing with a
    // real label also checks that it is shown.
    static std::string LabelOf(const std::string& path) {
        const Ref<SceneObject> object = Find(path);
        const Ref<KUIText> text = object ? object->GetComponentInChildren<KUIText>() : nullptr;
        return text ? text->GetText() : "";
    }

    // False both for a hidden object and for a path that does not exist. If an object is renamed
    // in the scene, its path has to change here too, or a check that it is hidden no longer tests
    // anything.
    static bool IsShown(const std::string& path) {
        const Ref<SceneObject> object = Find(path);
        return object && object->IsActiveInHierarchy();
    }

    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = Find(path);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without the tap.
        ASSERT_TRUE(object) << path;
        const Rect area = object->GetComponent<RectTransform>()->GetWorldRect();
        Tap(area.GetCenter());
    }

    /// Once the colours have faded to where they rest.
    void Shot(const std::string& name) {
        StepSeconds(0.3f);
        Screenshot(name);
    }

    // The id must be one that Parse accepts, because the result is dereferenced unchecked.
    static void SetLocale(const char* id) {
        CoreServices::Get<Localization::ILocalizationService>()->SetLocale(*Localization::Locale::Parse(id));
    }
};

TEST_F(DialogPromptTest, ABuiltDialogOpensTakesTouchAndKeysAndAnswers) {
    std::vector<std::string> calls;
    DialogBuilder builder;
    builder.TitleText = "Fresh bread";
    // Holds a backslash and an "n", not a line break; the dialog turns the pair into one, as the
    // check on the label shows.
    builder.MessageText = "The loaves are ready.\\nShall we open the oven?";
    builder.ConfirmButtonText = "Open";
    builder.CancelButtonText = "Wait";
    builder.Confirmed.Add(Unowned([&] { calls.push_back("confirmed"); }));
    builder.Cancelled.Add(Unowned([&] { calls.push_back("cancelled"); }));
    builder.AddButton("Later", Unowned([&] { calls.push_back("later"); }));
    // A second button with the same label. The path "LaterButton" finds the first one, so "second
    // later" must not turn up among the calls.
    builder.AddButton("Later", Unowned([&] { calls.push_back("second later"); }));
    builder.ShowDialog();
    // Added once the dialog is on its way, and still heard.
    builder.Closed.Add(Unowned([&] { calls.push_back("closed"); }));
    WaitForFlow();

    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_EQ(InputSystemHandler::GetCurrentSystemId(), "DialogPromptEventSystem");
    EXPECT_EQ(LabelOf("Canvas/Card/Title"), "Fresh bread");
    EXPECT_EQ(LabelOf("Canvas/Card/Message"), "The loaves are ready.\nShall we open the oven?");
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Confirm"), "Open");
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Cancel"), "Wait");
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/LaterButton"), "Later");
    EXPECT_TRUE(IsShown("Canvas/Overlay"));
    EXPECT_TRUE(IsShown("Canvas/Card/Close"));
    EXPECT_FALSE(IsShown("Canvas/Card/ScrollableMessage"));
    Shot("dialog-built-en");

    TapObject("Canvas/Card/Buttons/Confirm");
    TapObject("Canvas/Card/Buttons/Cancel");
    TapObject("Canvas/Card/Buttons/LaterButton");
    EXPECT_THAT(calls, testing::ElementsAre("confirmed", "cancelled", "later")) << "one answer a tap";
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "answers do not close it";

    // The keyboard walks to an answer and submits it.
    Engine::EventSystem::GetCurrent()->SetSelected(Find("Canvas/Card/Buttons/Confirm"));
    // Submits the selected button without a touch and must end in the same handler as the tap did.
    PressKey(eKey::SUBMIT);
    EXPECT_EQ(calls.back(), "confirmed");

    TapObject("Canvas/Card/Close");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
    EXPECT_EQ(calls.back(), "closed");
    // The prompt put its own event system in charge while it was open. After closing, only the
    // default may be left on the stack, or later input would go to a system whose view is gone.
    EXPECT_EQ(InputSystemHandler::GetStack(), std::vector<std::string>{"DefaultEventSystem(Clone)"})
        << "the default takes over again";
    EXPECT_TRUE(Engine::EventSystem::IsCurrentEnabled());
}

TEST_F(DialogPromptTest, AMessageAloneHidesTheButtonsAndAFlowFileSizeIsRead) {
    DialogBuilder builder;
    builder.MessageText = "Only a message";
    // As a flow file gives it: text, and another key that differs only in case, which the view ignores.
    builder.FlowParameters["MaxFontSize"] = std::string("30");
    builder.FlowParameters["message"] = std::string("ignored");
    builder.ShowDialog();
    WaitForFlow();
    EXPECT_EQ(LabelOf("Canvas/Card/Message"), "Only a message");
    EXPECT_FALSE(IsShown("Canvas/Card/Title"));
    // With no button texts set the whole row is hidden, not just its buttons, while the close
    // button stays.
    EXPECT_FALSE(IsShown("Canvas/Card/Buttons"));
    EXPECT_TRUE(IsShown("Canvas/Card/Close"));
    // The size was given as the text "30" and must arrive as a number.
    EXPECT_EQ(GetDialog()->GetMessageText()->GetMaxSize(), 30);
}

TEST_F(DialogPromptTest, AScrollableMessageShowsItsLinesAndPicturesInsteadOfThePlainOne) {
    DialogBuilder builder;
    builder.TitleText = "Recette du jour";
    // The line breaks split the message into separate objects under Content. The picture's object
    // takes its file's name without the extension, hence the path that ends in "Knob".
    builder.ScrollMessageText =
        "Mélange la farine et le beurre.\n<img src='Textures/UI/Widgets/Knob.png'/>\nAjoute le sucre, "
        "puis fais cuire vingt minutes.";
    builder.ConfirmButtonText = "D’accord";
    builder.Confirmed.Add(Unowned([] {}));
    builder.ShowDialog();
    WaitForFlow();
    EXPECT_FALSE(IsShown("Canvas/Card/Message"));
    ASSERT_TRUE(IsShown("Canvas/Card/ScrollableMessage"));
    EXPECT_TRUE(Find("Canvas/Card/ScrollableMessage/Viewport/Content/Knob"));
    Shot("dialog-scroll-fr");
}

TEST_F(DialogPromptTest, ANativeListenersOneButtonPromptClosesWhenConfirmed) {
    const Ref<NativeListener> listener = NativeListener::RegisterListener<NativeListener>();
    EXPECT_EQ(listener->GetName(), "NativeListener");
    listener->BuildDialogBox("CONFIRM_BUTTON_MSG", "NO_INTERNET2_POPUP_MSG_2");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_FALSE(IsShown("Canvas/Card/Buttons/Cancel"));
    // One tap both answers and closes this prompt, unlike one from a plain DialogBuilder, which
    // stays open after its answers.
    TapObject("Canvas/Card/Buttons/Confirm");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
}

TEST_F(DialogPromptTest, ThePromptForAMissingConnectionShowsItAndIsAnsweredWithOK) {
    // A precondition: with a connection the check below would have no reason to open a prompt.
    ASSERT_FALSE(KeltoInternetReachability::Instance()->IsInternetReachable());
    bool closed = false;
    // Returns false at once, while the prompt is still opening. The callback runs later, so
    // `closed` is read only after the flow has gone back to HOME.
    EXPECT_FALSE(NetworkReachabilityDialog::EvaluateConnectivity({}, Unowned([&] { closed = true; })));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_EQ(LabelOf("Canvas/Card/Title"), "No internet");
    // A notice, not a question: its one answer agrees, and a child who cannot read sees the device cut off.
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Confirm"), "OK");
    EXPECT_FALSE(IsShown("Canvas/Card/Buttons/Cancel"));
    EXPECT_TRUE(IsShown("Canvas/Card/Picture/Image")) << "the prompt is words alone";
    // The card grows to hold its title, its picture and its message at their full heights, on the screen.
    for (const auto& [part, height] :
         {std::pair{"Canvas/Card/Title", 72.0f}, {"Canvas/Card/Picture", 150.0f}, {"Canvas/Card/Message", 180.0f}})
        EXPECT_GE(Find(part)->GetComponent<RectTransform>()->GetRect().height, height - 1) << part << " is squeezed";
    // The three parts need 72 + 150 + 180 = 402 between them; the limit keeps the card from
    // outgrowing the screen as it makes room for them.
    EXPECT_LE(Find("Canvas/Card")->GetComponent<RectTransform>()->GetRect().height, 700);
    Shot("dialog-no-internet-en");
    TapObject("Canvas/Card/Buttons/Confirm");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
    EXPECT_TRUE(closed);
}

TEST_F(DialogPromptTest, EscapeOnAViewThatExitsOnBackAsksBeforeLeaving) {
    PressKey(eKey::BACK);
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_EQ(LabelOf("Canvas/Card/Message"), "Do you want to leave the bakery?");
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Confirm"), "OK");
    EXPECT_EQ(LabelOf("Canvas/Card/Buttons/Cancel"), "Cancel");
    // A child who cannot read sees the question, the open door and the way out: the picture shows only once loaded.
    ASSERT_TRUE(IsShown("Canvas/Card/Picture/Image"));
    Shot("dialog-quit-en");

    TapObject("Canvas/Card/Buttons/Cancel");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");

    // The locale changes while no prompt is open, so the next one has to look its texts up afresh.
    SetLocale("fr");
    Step();
    PressKey(eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(LabelOf("Canvas/Card/Message"), "Veux-tu quitter la boulangerie ?");
    Shot("dialog-quit-fr");
}

TEST_F(DialogPromptTest, TheBackKeyClosesTheQuitPromptAndYesSendsTheGameToTheBackgroundAlive) {
    PressKey(eKey::BACK);
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    // The same key that opened the prompt now closes it, and the third press must open it again. A
    // prompt that kept the key or left the flow unsettled would fail there.
    PressKey(eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME") << "the back key answers no";
    PressKey(eKey::BACK);
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT") << "and asks again";

    TapObject("Canvas/Card/Buttons/Confirm");
    // Confirming pauses the application and does not ask it to quit, so the test can carry on in
    // the same process.
    StepSeconds(1);
    EXPECT_TRUE(Application::IsPaused()) << "the window goes to the background";
    EXPECT_FALSE(Application::IsQuitRequested()) << "and the game lives on";
    // Plays the return from the background. The prompt must be gone by then, and the press below
    // checks that it can still be opened again.
    Application::SetPaused(false);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME") << "restored where it was";
    PressKey(eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT");
}

TEST_F(DialogPromptTest, GoingOfflineWhileOpenPrefixesTheMessageAndGreysTheConfirmButton) {
    DialogBuilder builder;
    // The texts below are keys to look up, not words to show.
    builder.IsLocalized = true;
    builder.MessageText = "QUIT_CONFIRMATION_MESSAGE";
    builder.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
    builder.IsInternetEnabled = true;
    builder.ShowDialog();
    WaitForFlow();
    const Ref<KeltoInternetReachability> reachability = KeltoInternetReachability::Instance();
    // Raises the change by hand, so the test does not depend on a real connection.
    reachability->ReachabilityChanged(false);
    Step();
    // The notice goes in front of the message with an empty line between. The check after
    // reconnecting expects the message alone, so the original text has to be kept apart from the
    // notice.
    EXPECT_EQ(LabelOf("Canvas/Card/Message"), "You are offline.\n\nDo you want to leave the bakery?");
    EXPECT_FALSE(Find("Canvas/Card/Buttons/Confirm")->GetComponent<KUIButton>()->GetInteractable());
    // While offline the close button is a quarter larger; it goes back to its own size with the
    // connection.
    EXPECT_EQ(Find("Canvas/Card/Close")->GetLocalScale(), Vector3(1.25f, 1.25f, 1));
    Shot("dialog-offline-en");

    reachability->ReachabilityChanged(true);
    Step();
    EXPECT_EQ(LabelOf("Canvas/Card/Message"), "Do you want to leave the bakery?");
    EXPECT_TRUE(Find("Canvas/Card/Buttons/Confirm")->GetComponent<KUIButton>()->GetInteractable());
    EXPECT_EQ(Find("Canvas/Card/Close")->GetLocalScale(), Vector3(1));
}

}
