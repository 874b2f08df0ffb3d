/*
 * Checks how presses, moves and lifts travel from simulated fingers or the mouse to the objects
 * beneath them. Pads built from XML log the events they get into a string held by the fixture,
 * while a probe component owns a button or a draggable and logs the button callbacks. A test feeds
 * input, lets frames run and compares the log as one string, so the order of delivery is checked
 * along with its content. Taking the log also empties it, so a later comparison starts afresh.
 */
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/TouchHandlerBehaviour.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/ButtonComponent.h"
#include "framework/presentation/touch/components/DraggableComponent.h"
#include "support/EngineTest.h"

namespace Kelto {
namespace {

// Owns the touch component that was constructed with a reference to it, so the two live and die
// together unless a test resets Touch first. WhenCancelled starts as an empty lambda because
// calling an unset std::function would throw.
class TouchProbe : public Component, public IButton, public ITouchable {
public:
    std::unique_ptr<BaseTouchComponent> Touch;
    std::string Heard;
    std::function<void()> WhenCancelled = [] {};

    bool OnButtonDown() override { return Hear("down"); }
    void OnButtonUp() override { Hear("up"); }
    void OnButtonFire() override { Hear("fire"); }
    void OnButtonCancel() override {
        // The word is logged before the hook runs, since the hook may destroy the very component
        // that is making this call.
        Hear("cancel");
        WhenCancelled();
    }
    bool OnTouchBegan(const TouchEvent&) override { return true; }
    void OnTouchEnded(const TouchEvent&) override {}
    void OnTouchMoved(const TouchEvent&) override {}

private:
    // The constant true is what OnButtonDown hands back to its caller; the other callbacks drop
    // it.
    bool Hear(const char* what) {
        Heard += fmt::format("{} ", what);
        return true;
    }
};

class Touches : public Testing::EngineTest {
protected:
    void SetUp() override {
        Start();
        CameraManager::Init();
        Step();
    }

    /// A 200-unit square at the centre, which notes what reaches it.
    Ref<TouchHandlerBehaviour> AddPad(const std::string& name, float z, const char* rules = "") {
        // The box is centred on the object, so a pad at the origin covers -100 to 100 on both
        // axes. The rules are pasted in as attributes of the handler element, and an empty string
        // leaves the handler's defaults.
        const auto pad = Build(fmt::format(R"(<Object name="{}" position="0 0 {}"><BoxCollider size="200 200 0"/>
            <TouchHandlerBehaviour><handler {}/></TouchHandlerBehaviour></Object>)",
                                           name, z, rules))
                             ->GetComponent<TouchHandlerBehaviour>();
        // The name is captured by value because these listeners outlive the AddPad call. A first
        // finger landing on "near" is logged as "near:began0 ".
        const auto note = [this, name](const char* what) {
            return Unowned([this, name, what](ITouchHandler&, const TouchEvent& evt) {
                m_Heard += fmt::format("{}:{}{} ", name, what, evt.FingerId);
            });
        };
        pad->TouchStarted.Add(note("began"));
        pad->TouchMoved.Add(note("moved"));
        pad->TouchEnded.Add(note("ended"));
        pad->TouchCancelled.Add(note("cancel"));
        return pad;
    }

    template <class Behaviour>
    Behaviour& AddProbe() {
        Probe = Build(R"(<Object><BoxCollider size="200 200 1"/></Object>)")->AddComponent<TouchProbe>();
        // The component is stored in the probe before it is registered, and the cast below holds
        // because the object was made as a Behaviour right here.
        Probe->Touch = std::make_unique<Behaviour>(*Probe);
        Probe->Touch->RegisterTouchComponent();
        return static_cast<Behaviour&>(*Probe->Touch);
    }

    std::string TakeHeard() { return std::exchange(m_Heard, {}); }

    Ref<TouchProbe> Probe;

private:
    std::string m_Heard;
};

TEST_F(Touches, AreOfferedByPriorityThenDepthUntilSwallowed) {
    AddPad("hidden", 9);
    AddPad("far", 5, R"(swallowsTouches="true")");
    AddPad("near", -5);
    AddPad("urgent", 50, R"(priority="High")");
    // This pad is nearest and would swallow the touch, but its filter refuses it, so it neither
    // hears the touch nor keeps it from the others.
    AddPad("fussy", -9, R"(swallowsTouches="true")")->Filter = [](const TouchEvent&) { return false; };
    // "urgent" comes first by priority despite its depth of 50, then -5 before 5. "far" swallows
    // the touch, so "hidden" at 9 gets nothing. The lifts arrive in the reverse order of the
    // begans.
    const std::string expected = "urgent:began0 near:began0 far:began0 far:ended0 near:ended0 urgent:ended0 ";

    Tap({10, 10});
    EXPECT_EQ(TakeHeard(), expected);

    InputFeed::MouseMove(ToPixels({10, 10}));
    InputFeed::MouseButton(true);
    // Press and release are both fed before a frame runs, yet the pads must still hear a full
    // began and ended.
    InputFeed::MouseButton(false);
    Step(4);
    EXPECT_EQ(TakeHeard(), expected) << "by mouse";
}

TEST_F(Touches, AMouseTouchBeginsWhereItsButtonWentDown) {
    const auto pad = AddPad("pad", 0);
    std::vector<Vector2> deltas;
    const auto note = [&](ITouchHandler&, const TouchEvent& evt) { deltas.push_back(evt.DeltaPosition); };
    pad->TouchStarted.Add(Unowned(note));
    pad->TouchMoved.Add(Unowned(note));

    // The pointer hovers far off, then jumps and presses before the next frame.
    InputFeed::MouseMove(ToPixels({-400, 0}));
    Step();
    InputFeed::MouseMove(ToPixels({10, 10}));
    InputFeed::MouseButton(true);
    Step();
    InputFeed::MouseMove(ToPixels({30, 10}));
    Step();
    InputFeed::MouseButton(false);
    Step(2);
    // An ASSERT, because the lines below index the vector and must not run if a delta is missing.
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[0], Vector2(0)) << "the hover is no part of the touch";
    EXPECT_EQ(deltas[1], ToPixels({30, 10}) - ToPixels({10, 10})) << "a move is measured from the press";
}

TEST_F(Touches, ASecondFingerReachesOnlyThoseWhoTakeSeveral) {
    AddPad("one", 0);
    AddPad("many", 1, R"(handleMultipleTouch="true")");
    // All three pads take finger 0. When finger 1 lands, "one" is passed over, "many" holds both,
    // and "latest" gives up finger 0 before it begins finger 1. That is why moving finger 0 later
    // reaches "many" and "one" but not "latest".
    AddPad("latest", 2, R"(handleMultipleTouch="true" shouldCancelPreviousTouches="true")");
    Press({0, 0}, 0);
    TakeHeard();

    Press({20, 0}, 1);
    EXPECT_EQ(TakeHeard(), "many:began1 latest:cancel0 latest:began1 ");
    MoveTo({5, 5}, 0, 0);
    EXPECT_EQ(TakeHeard(), "many:moved0 one:moved0 ");
}

TEST_F(Touches, CancellingFromInsideAHandlerArrivesAtOnceAndOnlyOnce) {
    AddPad("back", 1);
    const auto front = AddPad("front", 0);
    const auto cancelAll = [](ITouchHandler&, const TouchEvent&) { TouchManager::Instance()->CancelAllTouches(); };
    front->TouchMoved.Add(cancelAll);
    // The cancel listener cancels again from inside the cancellation. The log must still show one
    // cancel per pad, and no ended from the lift that closes the drag.
    front->TouchCancelled.Add(cancelAll);

    Drag({0, 0}, {50, 0});
    EXPECT_EQ(TakeHeard(), "front:began0 back:began0 back:moved0 front:moved0 back:cancel0 front:cancel0 ");
}

TEST_F(Touches, CancellingFromInsideABeganCancelsTheFingerBeingOfferedToo) {
    // An item that finishes its drag the moment it is taken cancels every touch: the finger still down must not go on
    // moving it, nor reach what lies behind.
    AddPad("back", 1);
    const auto front = AddPad("front", 0);
    // Added after the pad's own logging listener, so "began" is written before the cancellation it
    // causes.
    front->TouchStarted.Add(
        Unowned([](ITouchHandler&, const TouchEvent&) { TouchManager::Instance()->CancelAllTouches(); }));

    Drag({0, 0}, {50, 0});
    EXPECT_EQ(TakeHeard(), "front:began0 front:cancel0 ");
}

TEST_F(Touches, AFingerHandedOverIsTheTakersAloneAndTheGiverHearsItLifted) {
    // Swallowing keeps the finger from "taker" behind it, so whatever the taker hears comes from
    // the handover.
    const auto giver = AddPad("giver", 0, R"(swallowsTouches="true")");
    const auto taker = AddPad("taker", 5);
    bool onTheWay = false;
    const auto handOver = [&](bool moving) {
        // The parameter moving is copied because it is gone once handOver returns; the locals
        // taken by reference last for the whole test. Both listeners stay attached, and onTheWay
        // picks which of them acts in a given drag.
        return Unowned([&, moving](ITouchHandler&, const TouchEvent& evt) {
            if (moving != onTheWay) return;
            const Ref<TouchHandler> to = TouchManager::Instance()->FindTouchHandler(&taker->GetObject());
            EXPECT_TRUE(TouchManager::Instance()->HandOverTouch(evt, to));
        });
    };
    giver->TouchStarted.Add(handOver(false));
    giver->TouchMoved.Add(handOver(true));
    const auto drag = [&] {
        Press({0, 0});
        MoveTo({50, 0}, 0);
        Release();
    };
    // From inside its began, the giver never holds the finger.
    drag();
    EXPECT_EQ(TakeHeard(), "giver:began0 taker:began0 giver:ended0 taker:moved0 taker:ended0 ");

    onTheWay = true;
    drag();
    // Handed over during a move, the giver hears its end before the taker's began; handed over
    // during the began, the taker's began comes first.
    EXPECT_EQ(TakeHeard(), "giver:began0 giver:moved0 giver:ended0 taker:began0 taker:ended0 ");
}

TEST_F(Touches, NoClaimOutlivesItsFinger) {
    const auto pad = AddPad("pad", 0);
    Press({0, 0});
    // Disabled while held, the pad logs neither an ended nor a cancel for this finger, and the tap
    // that follows must begin and end as usual.
    pad->SetEnabled(false);
    Step();
    pad->SetEnabled(true);
    Release();
    Tap({0, 0});
    EXPECT_EQ(TakeHeard(), "pad:began0 pad:began0 pad:ended0 ");

    // Its own touch switches handling off, so the lift is never read.
    pad->TouchStarted.Add(
        [](ITouchHandler&, const TouchEvent&) { TouchManager::Instance()->SetIsHandlingTouches(false); });
    Tap({0, 0});
    TouchManager::Instance()->SetIsHandlingTouches(true);
    // This lands outside the pad's 100-unit reach, so a claim left over from the earlier touch
    // would show up as an extra word.
    Tap({400, 0});
    EXPECT_EQ(TakeHeard(), "pad:began0 pad:cancel0 ");
}

TEST_F(Touches, ARefusedSecondHandlerDoesNotUnregisterTheFirst) {
    AddPad("pad", 0)->GetObject().AddComponent<TouchHandlerBehaviour>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(TakeHeard(), "pad:began0 pad:ended0 ");
}

TEST_F(Touches, AButtonFiresOnlyWhereItsFingerLifts) {
    ButtonComponent& button = AddProbe<ButtonComponent>();
    // The pad reaches to x = 100, so a lift at 300 is outside it and the button cancels instead of
    // firing.
    Drag({0, 0}, {300, 0}, 0);
    EXPECT_EQ(std::exchange(Probe->Heard, {}), "down up cancel ");

    button.CancelThreshold = 40;
    // With a threshold of 40, a drag of 39 still fires while the drag of exactly 40 further down
    // cancels.
    Drag({0, 0}, {39, 0}, 0);
    EXPECT_EQ(std::exchange(Probe->Heard, {}), "down down fire ");

    // Destroys the button from inside its own callback; the tap afterwards must add nothing to the
    // log.
    Probe->WhenCancelled = [&] { Probe->Touch.reset(); };
    Drag({0, 0}, {40, 0}, 0);
    Tap({0, 0});
    EXPECT_EQ(Probe->Heard, "down cancel ");
}

TEST_F(Touches, ADraggableKeepsItsOffsetAndItsAxis) {
    AddProbe<DraggableComponent>().SetAxis(DragAxis::XAxis);
    Window::Resize({2560, 1440});
    // The finger travels 200 across and 160 down. The X axis keeps the 200 alone, and the grab 60
    // units off centre must not shift the result to 260.
    Drag({60, 60}, {260, -100});
    EXPECT_LT(glm::distance(Probe->GetObject().GetPosition(), Vector3(200, 0, 0)), 0.01f);
}

TEST_F(Touches, CamerasKeepTheirHeightAndGetBarsOutsideTheSupportedShapes) {
    // Pairs a window size with the picture expected in it. A 1024 square keeps 1024 by 768 with
    // bars of (1024 - 768) / 2 = 128, and a width of 2000 is cut to 1664 with bars of 168. The top
    // edge stays at 384 units in all three.
    const std::pair<Vector2Int, Rect> cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}}, {{1024, 1024}, {0, 128, 1024, 768}}, {{2000, 768}, {168, 0, 1664, 768}}};
    for (const auto& [screen, picture] : cases) {
        Window::Resize(screen);
        for (const auto& camera :
             {CameraManager::Instance()->GetMainCamera(), CameraManager::Instance()->GetGUICamera()}) {
            EXPECT_EQ(camera->GetPixelRect(), picture) << screen.x;
            EXPECT_NEAR(camera->ScreenToWorldPoint(picture.GetMax()).y, 384, 0.01f) << screen.x;
        }
    }

    // The window is still 2000 by 768 from the last case, so the picture ends at x = -832. The pad
    // spans -930 to -730 and does lie under the tap at -850, which leaves the bar as the reason
    // for silence.
    AddPad("pad", 0)->GetObject().SetPosition({-830, 0, 0});
    Tap({-850, 0});
    EXPECT_EQ(TakeHeard(), "") << "a touch on the bar";
}

}
}
