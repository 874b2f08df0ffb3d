/*
 * Drives the real age gate screen from request to result through simulated taps and key presses. A
 * fixture boots a small flow, stays on HOME, opens a gate of a forced kind and collects the
 * results its closing reports. Helpers find keys by their scene path, so the tests depend on the
 * layout of the gate's scene. Most tests follow one pattern: request, answer, wait out the
 * message, then check the result and often that HOME is back. Picture kinds, a wide window and
 * layer changes build on the same fixture.
 */
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateChallenges.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::AgeGates;

namespace {

/// The real gate screen, asked for by touch-free code and answered by taps.
class AgeGateScreenTest : public FlowTest {
protected:
    void SetUp() override {
        // HOME gives the gate something to open over, and coming back to it is how the tests see
        // that the gate has closed.
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
    }

    // Forcing the kind keeps the loaded configuration from replacing it. Results is not cleared
    // here, so a test that asks more than once has to clear it first. A failed ASSERT ends only
    // this helper, not the test that called it.
    void Request(AgeGateChallengeType type, int maxAttempts = 2) {
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->ChallengeType = type;
        Builder->ForceBuilderChallengeType = true;
        Builder->MaxAttempts = maxAttempts;
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
    }

    // Looked up afresh on each call, because the gate comes and goes with its view; the result is
    // empty once it has closed.
    static Ref<AgeGate> GetGate() { return FindComponent<AgeGate>(); }

    /// At the centre, or for the dimmed screen, which the card covers in the middle, near a corner.
    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("AgeGate/Canvas/" + path);
        ASSERT_TRUE(object) << path;
        const Rect area = object->GetComponent<RectTransform>()->GetWorldRect();
        // The overlay is tapped a tenth of the way from its minimum corner to its centre: with the
        // corner at (-100, -50) and the centre at 0, that is (-90, -45).
        Tap(path == "Overlay" ? area.GetCenter() * 0.1f + area.GetMin() * 0.9f : area.GetCenter());
    }

    void TapDigits(const std::string& digits) {
        for (const char digit : digits) {
            const int value = digit - '0';
            // Keys 1 to 5 are in the first row, 6 to 9 and 0 in the second, so "1980" taps
            // Row1/Key1, Row2/Key9, Row2/Key8 and Row2/Key0. The text must consist of digits only.
            TapObject(fmt::format("Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
        }
    }

    static std::string Label(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("AgeGate/Canvas/Card/" + path + "/Text");
        // A missing label gives an empty text, so a comparison fails with a readable message
        // instead of reading through an empty reference.
        return object ? object->GetComponent<UI::KUIText>()->GetValue() : "";
    }

    /// Past the result message.
    void WaitForMessage() {
        // The pause has to outlast the message, during which the keypad takes no input; only then
        // does the gate close or allow another try. Waiting for the flow alone would not cover a
        // wrong answer that leaves the gate open.
        StepSeconds(1.2f);
        WaitForFlow();
    }

    std::unique_ptr<AgeGateBuilder> Builder;
    // One entry for each closing. A wrong answer that still leaves a try adds nothing, so two
    // misses give a single Failed.
    std::vector<AgeGateChallengeResult> Results;
};

}

TEST_F(AgeGateScreenTest, ARightAnswerByTouchPassesTheGateAndInputComesBack) {
    for (const auto type : {AgeGateChallengeType::Multiplication, AgeGateChallengeType::Sequence,
                            AgeGateChallengeType::AccessCode, AgeGateChallengeType::BirthYear}) {
        Results.clear();
        Request(type);
        StepSeconds(0.3f);
        Screenshot("age-gate-" + Engine::Strings::ToLower(EnumName(type)));
        if (type == AgeGateChallengeType::AccessCode) {
            EXPECT_EQ(Label("Title"), "Please Enter Access Code") << "in the words the code came with";
        }
        // A birth year has no single right answer, so a year that is clearly old enough is typed
        // instead of asking the challenge.
        const std::string answer =
            type == AgeGateChallengeType::BirthYear ? std::string("1980") : GetGate()->GetChallenge()->GetAnswer();
        // An empty answer would tap no key at all, and the checks below would then fail for a
        // misleading reason.
        ASSERT_FALSE(answer.empty()) << EnumName(type);
        TapDigits(answer);
        // No confirm key is pressed: the last digit alone makes the gate judge the answer, and the
        // reply replaces the typed text.
        EXPECT_EQ(Label("Input"), "Thank you!") << EnumName(type);
        WaitForMessage();
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(type);
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Success}) << EnumName(type);
        EXPECT_TRUE(EventSystem::IsCurrentEnabled());
    }
}

TEST_F(AgeGateScreenTest, AnAttemptIsTimedFromTheMomentTheQuestionIsAsked) {
    // These seconds pass before the gate exists. Counted from the launch, the duration would be at
    // least 5; counted from the question, 2.2 seconds are reported as "2".
    StepSeconds(3);
    Request(AgeGateChallengeType::Sequence);
    StepSeconds(2.2f);
    TapDigits(GetGate()->GetChallenge()->GetAnswer());
    EXPECT_EQ(AgeGateTelemetry::GetProperties().at(AgeGateTelemetry::Duration), "2") << "not the time since the launch";
    WaitForMessage();
}

TEST_F(AgeGateScreenTest, TwoWrongAnswersByTouchFailTheGate) {
    for (const auto type : {AgeGateChallengeType::Multiplication, AgeGateChallengeType::Sequence,
                            AgeGateChallengeType::AccessCode, AgeGateChallengeType::BirthYear}) {
        Results.clear();
        Request(type);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Read again for each attempt, so that the wrong answer is made from the question on
            // the screen at that time.
            const std::string answer = GetGate()->GetChallenge()->GetAnswer();
            std::string wrong = type == AgeGateChallengeType::BirthYear ? "2024" : answer;
            // Only the first digit changes, 9 to 8 and others up by one, so "4821" becomes "5821".
            // The length stays the same, and the gate judges after the same number of taps.
            if (type != AgeGateChallengeType::BirthYear)
                wrong[0] = wrong[0] == '9' ? '8' : static_cast<char>(wrong[0] + 1);
            TapDigits(wrong);
            EXPECT_EQ(Label("Input"), attempt == 0 ? "Try again" : "Not this time") << EnumName(type);
            WaitForMessage();
        }
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(type);
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Failed}) << EnumName(type);
    }
}

TEST_F(AgeGateScreenTest, RandomTappingDoesNotPassTheDefaultGate) {
    // The shipped gate: the default request, which the configuration turns into the number sequence.
    RandomSource taps(7);
    int passes = 0;
    for (int gate = 0; gate < 20; ++gate) {
        Results.clear();
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        for (int tap = 0; tap < 40 && GetViewKey() == "AGE_GATE"; ++tap) {
            const int value = taps.Range(0, 10);
            TapObject(fmt::format("Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
            // The keypad is locked while a message shows, and taps made then would be lost. The
            // gate is tested first because it may already have closed.
            if (GetGate() && !GetGate()->GetKeypad()->IsInteractable()) WaitForMessage();
        }
        WaitForMessage();
        passes += !Results.empty() && Results[0] == AgeGateChallengeResult::Success;
        // Both calls belong to the condition, joined by the comma. A gate still open after 40 taps
        // is closed here so that the next round starts from HOME.
        if (GetViewKey() == "AGE_GATE") TapObject("Card/Close"), WaitForFlow();
    }
    // Twenty gates with two tries each make 40 guesses, or about 0.004 expected passes, so a
    // second pass would mean that guessing is easier than it should be.
    EXPECT_LE(passes, 1) << "two tries at a 1 in 10000 guess";
}

TEST_F(AgeGateScreenTest, TheCloseButtonTheDimmedScreenAndTheBackKeyCancel) {
    // Lives across all three rounds, which is why three openings are counted at the end.
    TelemetryRecorder telemetry;
    for (const std::string path : {"Card/Close", "Overlay", "back key"}) {
        Results.clear();
        Request(AgeGateChallengeType::Multiplication);
        EXPECT_FALSE(Label("Title").empty());
        EXPECT_EQ(Label("Note"), "This may lead out of Doughvale.");
        // "back key" is not a scene path but a marker for the one way out that is no object to
        // tap.
        if (path == "back key")
            PressKey(eKey::BACK);
        else
            TapObject(path);
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "HOME") << path;
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Cancelled}) << path;
    }
    EXPECT_EQ(telemetry.Parameters["AgeGate"].at("result"), "Cancelled");
    EXPECT_EQ(telemetry.Count("AgeGate.Multiplication.Open"), 3);
}

}

namespace Testing {

namespace {

/// The picture kinds: each key carries the name of what it shows.
class AgeGatePictureTest : public AgeGateScreenTest {
protected:
    // The exit kinds lay out their four keys as shirts, the other picture kinds as shapes. An
    // entry is empty if its path does not exist, which Pick checks before using it.
    static std::vector<Ref<SceneObject>> Keys(AgeGateChallengeType type) {
        const bool isShirt = type == AgeGateChallengeType::ExitGate || type == AgeGateChallengeType::ExitShapeImage;
        std::vector<Ref<SceneObject>> keys;
        keys.reserve(4);
        for (int index = 0; index < 4; ++index)
            keys.push_back(
                SceneObject::Find(fmt::format("AgeGate/Canvas/Card/Keys/{0}/{1}{2}", isShirt ? "Shirts" : "Shapes",
                                              isShirt ? "Shirt" : "Shape", index)));
        return keys;
    }

    static std::string KeyName(const Ref<SceneObject>& key) {
        return key->GetComponent<UI::KUIButton>()->GetText()->GetValue();
    }

    /// Taps the key showing the answer, or one that does not.
    void Pick(AgeGateChallengeType type, bool isRight) {
        const std::string answer = GetGate()->GetChallenge()->GetAnswer();
        for (const Ref<SceneObject>& key : Keys(type)) {
            ASSERT_TRUE(key && key->IsActiveInHierarchy());
            const bool isAnswer = KeyName(key) == answer;
            // With isRight false this takes the first key that does not show the answer, so a miss
            // is certain and not left to chance.
            if (isAnswer != isRight) continue;
            Tap(key->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
            return;
        }
        FAIL() << "no key to pick";
    }

    void RequestPictures(AgeGateChallengeType type, int maxAttempts = 2) {
        Results.clear();
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->ChallengeType = type;
        Builder->ForceBuilderChallengeType = true;
        Builder->MaxAttempts = maxAttempts;
        // Both parameters go along with each kind, so one helper serves all of them. An any keeps
        // the exact type it is given, hence the spelled-out shared pointer and string.
        Builder->ChallengeParameters["IMAGE_SHAPE_GATE"] =
            std::shared_ptr<Texture>(Resources::Load<Texture>("Sprites/ExitGate/House"));
        Builder->ChallengeParameters["APP_NAME"] = std::string("Berry Farm");
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
    }
};

const AgeGateChallengeType PictureKinds[] = {AgeGateChallengeType::Shape, AgeGateChallengeType::ShapeImage,
                                             AgeGateChallengeType::ExitGate, AgeGateChallengeType::ExitShapeImage};

}

TEST_F(AgeGatePictureTest, TheRightPictureByTouchPassesEveryPictureKind) {
    for (const auto type : PictureKinds) {
        RequestPictures(type);
        StepSeconds(0.3f);
        Screenshot("age-gate-" + Engine::Strings::ToLower(EnumName(type)));
        std::set<std::string> names;
        // The set drops repeated names, so a size of 4 means four different pictures and only one
        // key that can be right.
        for (const Ref<SceneObject>& key : Keys(type))
            names.insert(KeyName(key));
        EXPECT_EQ(names.size(), 4u) << EnumName(type) << ": every key shows another picture";
        Pick(type, true);
        WaitForMessage();
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(type);
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Success}) << EnumName(type);
    }
}

TEST_F(AgeGatePictureTest, TwoWrongPicturesByTouchFailEveryPictureKind) {
    for (const auto type : PictureKinds) {
        // The exit gates allow two wrong picks whatever the request says.
        RequestPictures(type, 2);
        for (int attempt = 0; attempt < 2; ++attempt) {
            Pick(type, false);
            WaitForMessage();
        }
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(type);
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Failed}) << EnumName(type);
    }
}

TEST_F(AgeGatePictureTest, AYearPickedFromTheListIsJudgedOnTheConfirmKey) {
    const int thisYear = Clock::LocalNow().GetYear();
    // With a minimum age of 18, a year 20 back passes and one 3 back fails. A single attempt is
    // allowed, so the wrong year closes the gate at once.
    for (const int offset : {20, 3}) {
        Results.clear();
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->ChallengeType = AgeGateChallengeType::YearDropdownGate;
        Builder->ForceBuilderChallengeType = true;
        Builder->MaxAttempts = 1;
        Builder->ChallengeParameters["AgeRange"] = 40;
        Builder->ChallengeParameters["MinimumAge"] = 18;
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        StepSeconds(0.3f);
        if (offset == 20) Screenshot("age-gate-yeardropdowngate");
        TapObject("Card/Year/Dropdown");
        StepSeconds(0.2f);
        if (offset == 20) Screenshot("age-gate-yeardropdowngate-list");
        // The list begins with the current year and counts down, so the item's index equals the
        // offset: in 2030, offset 3 is "Item 3: 2027". It hangs directly under the canvas, not
        // inside the card.
        const Ref<SceneObject> item =
            SceneObject::Find(fmt::format("AgeGate/Canvas/Dropdown List/Item {}: {}", offset, thisYear - offset));
        ASSERT_TRUE(item) << offset;
        Tap(item->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.2f);
        TapObject("Card/Year/Confirm");
        WaitForMessage();
        EXPECT_EQ(Results, std::vector{offset >= 18 ? AgeGateChallengeResult::Success : AgeGateChallengeResult::Failed})
            << offset;
    }
}

TEST_F(AgeGatePictureTest, ADropDownRequestWithoutItsParametersAsksNothingAndCanOnlyBeClosed) {
    Request(AgeGateChallengeType::YearDropdownGate);
    EXPECT_GT(TakeLog("No 'AgeRange' parameter was present for the DropdownChallenge Gate."), 0);
    // The view opens even though no challenge could be made, so code that asks the gate for its
    // challenge must allow for an empty one.
    EXPECT_FALSE(GetGate()->GetChallenge());
    TapObject("Card/Close");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
    EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Cancelled});
}

TEST_F(AgeGateScreenTest, AnAgeTypedAndConfirmedDecidesAtOnceAndKeepsTheBirthYear) {
    const int thisYear = Clock::LocalNow().GetYear();
    // The order matters: 120 is refused after 42 was accepted, so the last check also shows that a
    // refused age does not replace the stored birth year.
    for (const std::string age : {"42", "120"}) {
        Results.clear();
        Request(AgeGateChallengeType::Age);
        StepSeconds(0.3f);
        if (age == "42") Screenshot("age-gate-age");
        TapDigits(age);
        // Ages vary in length, so the digits only collect in the input until Ok is tapped. One
        // wrong age then fails the gate, although the request allows two attempts.
        EXPECT_EQ(Label("Input"), age);
        TapObject("Card/Keys/Numbers/Row2/Ok");
        WaitForMessage();
        EXPECT_EQ(Results, std::vector{age == "42" ? AgeGateChallengeResult::Success : AgeGateChallengeResult::Failed})
            << age;
    }
    EXPECT_EQ(UserInfo::Current().GetBirthYear(), thisYear - 42);
}

}

namespace Testing {

TEST(ExitGatePictures, TheConfiguredNamesArePicturesOnceEachOrElseTheDefaultList) {
    using Challenges::ExitGateChallenge;
    using Picture = ExitGateChallenge::ChallengeGraphic;
    // Names match in any case, unknown ones are dropped and repeats count once, so four names
    // leave Apple and Star. Only when nothing is left does the list of nine take over.
    const std::vector<std::pair<std::vector<std::string>, std::vector<Picture>>> cases{
        {{"apple", "APPLE", "Unicorn", "star"}, {Picture::Apple, Picture::Star}},
        {{"Unicorn", "Rocket"},
         {Picture::Apple, Picture::Cloud, Picture::Flower, Picture::Heart, Picture::House, Picture::Leaf,
          Picture::Airplane, Picture::Star, Picture::Sun}},
    };
    for (const auto& [names, pool] : cases)
        EXPECT_EQ(ExitGateChallenge(names).GetPicturePool(), pool) << names.front();
}

TEST_F(AgeGatePictureTest, TheScreenSwitchesFollowTheRequestAndOnlyBlackShapesDarkenWhenHeld) {
    Builder = std::make_unique<AgeGateBuilder>();
    Builder->ChallengeType = AgeGateChallengeType::Shape;
    Builder->ForceBuilderChallengeType = true;
    Builder->ShowLeavingAgeGate = false;
    Builder->FullScreenCloseButtonEnabled = false;
    Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
    Builder->ShowAgeGate();
    WaitForFlow();
    EXPECT_FALSE(SceneObject::Find("AgeGate")->FindChild("Canvas/Card/Note")->IsActiveSelf()) << "the whole note block";
    TapObject("Overlay");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "AGE_GATE") << "the dimmed screen does not close";

    const Ref<Selectable> close = SceneObject::Find("AgeGate/Canvas/Card/Close")->GetComponent<Selectable>();
    for (const Ref<SceneObject>& key : Keys(AgeGateChallengeType::Shape)) {
        EXPECT_EQ(key->GetComponent<Selectable>()->GetNavigation().SelectOnUp, close)
            << "keys lead up to the close button";
        const Ref<UI::KUIImage> picture = key->FindChild("Picture")->GetComponent<UI::KUIImage>();
        const Color before = picture->GetColor();
        Press(key->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        Step();
        EXPECT_EQ(picture->GetColor(), before == Color::Black() ? Color::FromBytes(53, 53, 53) : before)
            << KeyName(key);
        // The pointer leaves the key before it is released, so the press does not count as an
        // answer and the gate stays open for the keys that follow.
        MoveTo(Vector2(-470, -350));
        Release();
        Step();
        EXPECT_EQ(picture->GetColor(), before) << KeyName(key);
    }
}

}

namespace Testing {

namespace {

class AgeGateTallPhoneTest : public AgeGatePictureTest {
protected:
    void SetUp() override {
        // The size has to be set before the base set-up, which boots the program. 1664 by 768 is
        // the 19.5 to 9 shape.
        Options.WindowSize = {1664, 768};
        AgeGatePictureTest::SetUp();
    }
};

}

TEST_F(AgeGateTallPhoneTest, TheDimmedScreenReachesBothEdgesBehindTheCard) {
    for (const auto type : {AgeGateChallengeType::Multiplication, AgeGateChallengeType::ExitShapeImage}) {
        RequestPictures(type);
        StepSeconds(0.3f);
        const ScreenPicture picture = Screenshot("age-gate-19.5x9-" + Engine::Strings::ToLower(EnumName(type)));
        // Sampled at the top middle, clear of the card. With half sizes of 832 and 384, the points
        // compared with it lie 4 units inside the window's edges.
        const Color dimmed = picture.At({0, 380});
        for (const Vector2& point : {Vector2(-828, -380), Vector2(828, 380), Vector2(-828, 380)})
            EXPECT_THAT(picture.At(point), IsColor(dimmed)) << EnumName(type) << " at " << point.x;
        TapObject(type == AgeGateChallengeType::ExitShapeImage ? "Card/Back" : "Card/Close");
        WaitForFlow();
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Cancelled}) << EnumName(type);
    }
}

}

namespace Testing {

TEST_F(AgeGatePictureTest, ARequestedLayerTakesTheWholeScreenAndAnUnknownOneIsReported) {
    for (const std::string layer : {"KeltoNetworkHub", "Backstage"}) {
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->ChallengeType = AgeGateChallengeType::ExitShapeImage;
        Builder->ForceBuilderChallengeType = true;
        Builder->ChallengeParameters["ChangeToLayer"] = layer;
        Builder->ShowAgeGate();
        WaitForFlow();
        const int found = Layers::Find(layer);
        // An unknown layer falls back to GUI. The log check below names only "Backstage", so the
        // other layer must really exist for the test to pass.
        const int expected = found == Layers::NONE ? Layers::Find("GUI") : found;
        // The root and a picture deep inside are both checked, to show that the layer reaches the
        // whole tree and not just its top object.
        for (const char* path : {"AgeGate", "AgeGate/Canvas/Card/Keys/Shirts/Shirt2/Picture"})
            EXPECT_EQ(SceneObject::Find(path)->GetLayer(), expected) << layer << " " << path;
        if (found == Layers::NONE) {
            EXPECT_GT(TakeLog("\"Backstage\" can't be found"), 0);
        }
        TapObject("Card/Back");
        WaitForFlow();
    }
}

}
