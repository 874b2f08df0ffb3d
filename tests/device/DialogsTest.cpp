/*
 * Drives the native dialog and spinner through the bridge and checks both what the player gets and
 * what still reaches the game. The fixture keeps two records: Pressed holds the button indices the
 * dialog reports to its proxy, and Seen holds the touch phases and back keys that the update phase
 * can read. The proxy is set before run, and the tests compare the records after stepping frames.
 */
#include "device/panels/DialogPanel.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/BridgeProxy.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"
#include "support/SoundRecorder.h"

namespace DesktopDevice {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

class NativeDialogs : public Testing::EngineTest {
protected:
    void SetUp() override {
        Start();
        Proxy.Define("OnButtonPressed", [this](int index) { Pressed.push_back(index); });
        Dialog->Call("setProxy", Proxy.GetHandle());
        Dialog->Call("setTitle", "Not enough room");
        Dialog->Call("setMessage",
                     "There is no space left to keep your cakes. Please ask a grown-up to make some room.");
        FrameLoop::Append(ePhase::UPDATE, typeid(NativeDialogs), Unowned([this] { NoteWhatTheGameSees(); }));
    }

    // The cast to a reference throws std::bad_cast when the top panel is of another kind, and a
    // panel must be up before the call.
    static Vector2 FindButton(int index) {
        return dynamic_cast<DialogPanel&>(*Panel::GetTop()).GetButtonArea(index).GetCenter();
    }

    void NoteWhatTheGameSees() {
        for (const Finger& finger : Input::GetPointers())
            Seen.push_back(EnumName(finger.Phase));
        if (Input::WasKeyPressed(eKey::BACK) || Input::WasKeyReleased(eKey::BACK)) Seen.push_back("BACK");
    }

    BridgeHandle Dialog = Bridge::New("com.kelto.platforms.android.AndroidDialog");
    BridgeProxy Proxy{"test.DialogProxy"};
    std::vector<int> Pressed;
    std::vector<std::string> Seen;
};

TEST_F(NativeDialogs, ADialogTakesAllInputUntilAButtonIsPressed) {
    // This finger goes down before the dialog runs, so the game sees it begin. The dialog then has
    // it cancelled and its release is not passed on, which is why Seen ends as BEGAN, CANCELED.
    Press({0, 300});
    Dialog->Call("setButtons", "Try again:Not now", ":");
    Dialog->Call("run");
    Release();
    Step();
    const auto picture = Testing::Screenshot("native-dialog");
    EXPECT_GT(picture.At({-340, 0}).r, 0.9f) << "The card is drawn, though there is no camera";

    Tap({0, 300});
    // A drag that starts on one button and ends on the other presses neither.
    Drag(FindButton(0), FindButton(1));
    Step(2);
    EXPECT_THAT(Pressed, IsEmpty());

    Tap(FindButton(1));
    Step(2);
    EXPECT_THAT(Pressed, ElementsAre(1));
    EXPECT_FALSE(Panel::GetTop());
    EXPECT_THAT(Seen, ElementsAre("BEGAN", "CANCELED"));

    Press({0, 300});
    EXPECT_EQ(Seen.back(), "BEGAN");
}

TEST_F(NativeDialogs, AButtonAnswersTheFingerAtOnceWithASoundAndSinksUnderIt) {
    Dialog->Call("setButtons", "Try again:Not now", ":");
    Dialog->Call("run");
    Step();
    Testing::SoundRecorder output;
    const Vector2 button = FindButton(0);
    // A point 2 units inside the button's left edge. Before the press it shows the button, while
    // the point 6 further left, 4 outside the edge, shows the bare card. Once the button shrinks,
    // both have the card's colour.
    const float corner = dynamic_cast<DialogPanel&>(*Panel::GetTop()).GetButtonArea(0).GetMin().x + 2;
    const Testing::ScreenPicture before = Testing::DrawScreen();
    const Color card = before.At({corner - 6, button.y});
    EXPECT_NE(before.At({corner, button.y}), card);
    output.Clear();
    Press(button);
    Step();
    EXPECT_GT(output.GetPeak(0.1f), 0.1f) << "the press is heard";
    EXPECT_THAT(Testing::Screenshot("native-dialog-pressed").At({corner, button.y}), Testing::IsColor(card))
        << "the button's edge moves in";
    Release();
    Step(2);
    EXPECT_THAT(Pressed, ElementsAre(0));
}

TEST_F(NativeDialogs, TheBackKeyClosesOnlyADialogThatAllowsIt) {
    // The last pair must leave the dialog up, because the check after the loop needs one on screen
    // when the handle is let go.
    for (const auto& [cancellable, dismissable] : {std::pair{true, true}, {false, true}, {true, false}}) {
        Dialog->Call("setCancelable", cancellable);
        Dialog->Call("setDismissable", dismissable);
        Dialog->Call("run");
        Step();
        PressKey(eKey::BACK);
        EXPECT_EQ(!Panel::GetTop(), cancellable && dismissable);
    }
    EXPECT_THAT(Seen, IsEmpty());
    EXPECT_THAT(Pressed, IsEmpty());

    Dialog.reset();
    EXPECT_TRUE(Panel::GetTop()) << "A dialog stays up when the app lets go of it";
}

TEST_F(NativeDialogs, TheSpinnerTurnsUntilItIsDismissed) {
    const BridgeHandle spinner = Bridge::New("com.kelto.platforms.android.AndroidSpinnerDialog");
    const Rect middle{-60, -60, 120, 120};
    const auto before = Testing::DrawScreen();
    spinner->Call("run");
    const auto shown = Testing::Screenshot("native-spinner");
    StepSeconds(0.5f);
    EXPECT_GT(Testing::DrawScreen().GetChangeFrom(shown, middle), 0.05f);

    spinner->Call("dismiss");
    // No step comes between dismiss and this drawing, so the spinner has to be gone at once and
    // leave no trace in the middle.
    EXPECT_EQ(Testing::DrawScreen().GetChangeFrom(before, middle), 0);
}

}
}
