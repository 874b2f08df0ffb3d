/*
 * Gathers what is reported between frames and turns it into input that holds for a whole frame,
 * unless Withhold hides it. InputFeed writes finger reports into the tracker's queue, and keys and
 * mouse into the Fed copies; BeginFrame then moves them into the state that Input reads. A mouse
 * press goes through the tracker as a finger with a source number of its own, and the mouse's
 * button state is read back from that finger. All of it lives in the one InputState.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"
#include "engine/input/Sensors.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Engine {

namespace {

// The two lowest numbers are taken by the mouse and its mirrored twin, so no touch may use them as
// its source.
constexpr std::int64_t MOUSE_SOURCE = INT64_MIN;
constexpr std::int64_t MIRROR_SOURCE = INT64_MIN + 1;
constexpr float DOUBLE_TAP_SECONDS = 0.3f;
constexpr float DOUBLE_TAP_PIXELS = 60;

struct FingerReport {
    std::int64_t Source;
    eFingerPhase Phase;
    Vector2 Position;
    /// The picture on the screen when it came in.
    int SeenFrame = 0;
    double ReportedAt = 0;
    double LookedBefore = 0;
};

/// Turns reports into at most one change of phase for each finger and frame.
class FingerTracker {
public:
    // Fingers and Sources run in parallel: the same index means the same finger, so both must grow
    // and shrink together.
    std::vector<Finger> Fingers;
    std::vector<std::int64_t> Sources;
    bool IsMultiTouchEnabled = true;
    int ShownFrame = 0;
    /// The times of the window's last two looks, while it tells of them.
    std::optional<double> LastLook, PreviousLook;

    void Report(FingerReport report) { m_Reports.push_back(report); }
    // LookedBefore is the look before the latest one. With looks at 1.0 and 1.2, a report at 1.21
    // gets 1.0; after a single look it gets that look, and without any it gets the present time.
    void Feed(std::int64_t source, eFingerPhase phase, Vector2 position) {
        const double now = Time::Real();
        Report({source, phase, position, ShownFrame, now, LastLook ? PreviousLook.value_or(*LastLook) : now});
    }

    // Queued reports go first, so that a waiting BEGAN cannot start a finger after the cancelling.
    // The fingers themselves change at the next BeginFrame.
    void CancelAll() {
        m_Reports.clear();
        for (size_t i = 0; i < Fingers.size(); ++i)
            Feed(Sources[i], eFingerPhase::CANCELED, Fingers[i].Position);
    }

    Finger* Find(std::int64_t source) {
        const auto found = std::ranges::find(Sources, source);
        return found == Sources.end() ? nullptr : &Fingers[found - Sources.begin()];
    }

    // Ages the fingers before it applies reports: a lifted one has been shown for its frame and
    // goes, the others become STATIONARY. Going backwards keeps an erase from shifting fingers not
    // yet visited.
    void BeginFrame() {
        for (size_t i = Fingers.size(); i-- > 0;) {
            if (Fingers[i].IsLifted()) {
                Fingers.erase(Fingers.begin() + static_cast<ptrdiff_t>(i));
                Sources.erase(Sources.begin() + static_cast<ptrdiff_t>(i));
            } else {
                Fingers[i].Phase = eFingerPhase::STATIONARY;
                Fingers[i].Delta = {};
            }
        }
        // Once one report of a source has to wait, its later ones wait too, which keeps their
        // order. A press, move and lift that arrive together show as BEGAN, MOVED and ENDED in
        // three successive frames.
        std::set<std::int64_t> waiting;
        // The queue is emptied before the loop, because Report fills it again with what has to
        // wait.
        for (const FingerReport& report : std::exchange(m_Reports, {})) {
            if (!waiting.contains(report.Source) && Apply(report)) continue;
            waiting.insert(report.Source);
            Report(report);
        }
        for (Finger& finger : Fingers)
            finger.DeltaTime = std::max(Time::UnscaledDelta(), 0.001f);
    }

private:
    /// Returns false when the report has to wait for the next frame.
    bool Apply(const FingerReport& report) {
        Finger* finger = Find(report.Source);
        if (!finger) {
            // Moves and lifts of an unknown source are dropped, such as those of a finger that
            // Begin turned away.
            if (report.Phase == eFingerPhase::BEGAN) Begin(report);
            return true;
        }
        // A phase of BEGAN, ENDED or CANCELED stays for the whole frame, so that the game gets to
        // see it.
        if (finger->Phase == eFingerPhase::BEGAN || finger->IsLifted()) return false;
        if (report.Phase == eFingerPhase::BEGAN) {
            // Its lift was never reported.
            finger->Phase = eFingerPhase::CANCELED;
            // The new press waits for the next frame, which first removes the cancelled finger and
            // then begins another.
            return false;
        }
        // The last move gets a frame of its own, so that a quick drag ends where the finger did.
        if (report.Phase == eFingerPhase::ENDED && finger->Phase == eFingerPhase::MOVED) return false;
        // A move to the same place is used up without effect, and the finger stays STATIONARY.
        if (report.Phase == eFingerPhase::MOVED && report.Position == finger->Position) return true;

        finger->Phase = report.Phase;
        // Several moves in a frame add up: from x 10 to 14 and then to 20 gives a Delta of 10.
        finger->Delta += report.Position - finger->Position;
        finger->Position = report.Position;
        finger->SeenFrame = report.SeenFrame;
        finger->ReportedAt = report.ReportedAt;
        finger->LookedBefore = report.LookedBefore;
        // Only a real lift counts towards a double tap; a cancelled finger leaves the last lift as
        // it was.
        if (report.Phase == eFingerPhase::ENDED) m_LastLift = {*finger, Time::Unscaled()};
        return true;
    }

    void Begin(const FingerReport& report) {
        const bool hasCompany = std::ranges::any_of(Fingers, [](const Finger& other) { return !other.IsLifted(); });
        // The mouse does not join fingers that are already down, even with multi-touch on.
        if (hasCompany && (!IsMultiTouchEnabled || report.Source == MOUSE_SOURCE)) return;
        // The twin needs its mouse finger in the list, which is why ReportMouse feeds the mouse
        // first.
        if (report.Source == MIRROR_SOURCE && !Find(MOUSE_SOURCE)) return;

        Finger finger{.Position = report.Position,
                      .SeenFrame = report.SeenFrame,
                      .ReportedAt = report.ReportedAt,
                      .LookedBefore = report.LookedBefore};
        // Counts up from 0 to the first free number: with 0 and 2 in use it takes 1. A finger
        // lifted in this frame still holds its number.
        while (std::ranges::find(Fingers, finger.Id, &Finger::Id) != Fingers.end())
            ++finger.Id;
        // Measured from the last lift to this press. A press soon enough and near enough carries
        // the count on, so a third quick tap gets 3.
        const auto& [lifted, liftTime] = m_LastLift;
        if (Time::Unscaled() - liftTime < DOUBLE_TAP_SECONDS &&
            glm::distance(lifted.Position, finger.Position) < DOUBLE_TAP_PIXELS)
            finger.TapCount = lifted.TapCount + 1;
        Fingers.push_back(finger);
        Sources.push_back(report.Source);
    }

    std::vector<FingerReport> m_Reports;
    // The starting time keeps a press at time 0 from counting as a second tap: 0 + 0.3 is not
    // below 0.3.
    std::pair<Finger, float> m_LastLift{{}, -DOUBLE_TAP_SECONDS};
};

struct KeyState {
    std::set<eKey> Held, Pressed, Released;
    std::string Typed;
};

struct InputState {
    FingerTracker Tracker;
    // The Fed copies collect reports for the next frame, while Keys and Mouse are what the game
    // reads in this one.
    KeyState Keys, FedKeys;
    MouseState Mouse, FedMouse;
    bool IsMirrorDown = false;
    /// Set while this frame's input is withheld: the fingers that show all the same.
    std::optional<std::vector<Finger>> Shown;

    static InputState& Get() {
        static InputState state;
        return state;
    }

    // The twin is down while both the button and CONTROL are: the later of the two begins it, and
    // the first release ends it. It is mirrored across the width, so on a window 1280 wide a mouse
    // at x 200 puts it at 1080.
    void ReportMirror() {
        const bool isDown = FedMouse.IsHeld && FedKeys.Held.contains(eKey::CONTROL);
        const bool wasDown = std::exchange(IsMirrorDown, isDown);
        if (!isDown && !wasDown) return;
        const eFingerPhase phase = !isDown ? eFingerPhase::ENDED : wasDown ? eFingerPhase::MOVED : eFingerPhase::BEGAN;
        Tracker.Feed(MIRROR_SOURCE, phase, {Window::GetSize().x - FedMouse.Position.x, FedMouse.Position.y});
    }

    void ReportMouse(eFingerPhase phase) {
        Tracker.Feed(MOUSE_SOURCE, phase, FedMouse.Position);
        ReportMirror();
    }
};

}

const std::vector<Finger>& Input::GetPointers() {
    const InputState& state = InputState::Get();
    return state.Shown ? *state.Shown : state.Tracker.Fingers;
}

const std::vector<Finger>& Input::GetTouches() {
    static const std::vector<Finger> NONE;
    const FingerTracker& tracker = InputState::Get().Tracker;
    return tracker.Sources.size() == 1 && tracker.Sources[0] == MOUSE_SOURCE ? NONE : GetPointers();
}

const MouseState& Input::GetMouse() { return InputState::Get().Mouse; }
bool Input::IsMultiTouchEnabled() { return InputState::Get().Tracker.IsMultiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool isEnabled) { InputState::Get().Tracker.IsMultiTouchEnabled = isEnabled; }
bool Input::IsKeyHeld(eKey key) { return InputState::Get().Keys.Held.contains(key); }
bool Input::WasKeyPressed(eKey key) { return InputState::Get().Keys.Pressed.contains(key); }
bool Input::WasKeyReleased(eKey key) { return InputState::Get().Keys.Released.contains(key); }
const std::string& Input::GetTypedText() { return InputState::Get().Keys.Typed; }
// Both answers are about 1 g long: the tilted one measures 0.99.
Vector3 Input::GetAcceleration() { return IsKeyHeld(eKey::LEFT) ? Vector3(-0.7f, -0.7f, 0) : Vector3(0, -1, 0); }

void InputFeed::FingerDown(std::int64_t source, Vector2 position) {
    InputState::Get().Tracker.Feed(source, eFingerPhase::BEGAN, position);
}

void InputFeed::FingerMove(std::int64_t source, Vector2 position) {
    InputState::Get().Tracker.Feed(source, eFingerPhase::MOVED, position);
}

void InputFeed::FingerUp(std::int64_t source, Vector2 position) {
    InputState::Get().Tracker.Feed(source, eFingerPhase::ENDED, position);
}

void InputFeed::CancelAll() {
    InputState& state = InputState::Get();
    state.Tracker.CancelAll();
    // Cleared without a report, since the tracker has already queued the cancelling of both
    // fingers.
    state.FedMouse.IsHeld = state.IsMirrorDown = false;
    // Held keys count as released in the next frame. The merge leaves behind keys that Released
    // already has, hence the clear.
    state.FedKeys.Released.merge(state.FedKeys.Held);
    state.FedKeys.Held.clear();
}

// Lasts until the next BeginFrame, so whatever lies above the game must call it in every frame it
// wants hidden. The tracker keeps following the fingers meanwhile.
void InputFeed::Withhold() {
    InputState& state = InputState::Get();
    state.Shown = state.Tracker.Fingers;
    std::erase_if(*state.Shown, [](const Finger& finger) { return finger.Phase != eFingerPhase::CANCELED; });
    state.Keys = {};
    state.Mouse = {.Position = state.Mouse.Position};
    // Keys that are down stay unknown to the game, so that it does not see their release either.
    state.FedKeys = {};
}

void InputFeed::MouseMove(Vector2 position) {
    InputState& state = InputState::Get();
    state.FedMouse.Position = position;
    // Without the button a move only changes the position and makes no finger.
    if (state.FedMouse.IsHeld) state.ReportMouse(eFingerPhase::MOVED);
}

void InputFeed::MouseButton(bool isDown) {
    InputState& state = InputState::Get();
    state.FedMouse.IsHeld = isDown;
    state.ReportMouse(isDown ? eFingerPhase::BEGAN : eFingerPhase::ENDED);
}

void InputFeed::PictureShown(int frame) { InputState::Get().Tracker.ShownFrame = frame; }

void InputFeed::Look() {
    FingerTracker& tracker = InputState::Get().Tracker;
    // The first look leaves PreviousLook empty, and Feed then falls back on LastLook.
    tracker.PreviousLook = std::exchange(tracker.LastLook, Time::Real());
}

void InputFeed::MouseWheel(Vector2 turn) { InputState::Get().FedMouse.Wheel += turn; }
void InputFeed::Text(std::string_view text) { InputState::Get().FedKeys.Typed += text; }

void InputFeed::Key(eKey key, bool isDown) {
    InputState& state = InputState::Get();
    KeyState& keys = state.FedKeys;
    // The insert fails for a key that is already held, so repeats from the system add no press.
    // Likewise, only a key known to be held can be released.
    if (isDown && keys.Held.insert(key).second) keys.Pressed.insert(key);
    if (!isDown && keys.Held.erase(key) > 0) keys.Released.insert(key);
    if (key == eKey::CONTROL) state.ReportMirror();
}

void InputFeed::BeginFrame() {
    InputState& state = InputState::Get();
    // Held keys are copied into the new Fed state, as nothing reports them again; presses,
    // releases and text start empty.
    state.Keys = std::exchange(state.FedKeys, {.Held = state.FedKeys.Held});
    state.Shown.reset();
    state.Tracker.BeginFrame();

    // Taken from the finger after the tracker's step, so mouse and finger agree: a click within
    // one frame shows WasPressed first and WasReleased a frame later. The wheel is emptied as it
    // is read, so a turn counts once.
    const Finger* finger = state.Tracker.Find(MOUSE_SOURCE);
    state.Mouse = {.Position = finger ? finger->Position : state.FedMouse.Position,
                   .Wheel = std::exchange(state.FedMouse.Wheel, {}),
                   .IsHeld = finger && !finger->IsLifted(),
                   .WasPressed = finger && finger->Phase == eFingerPhase::BEGAN,
                   .WasReleased = finger && finger->Phase == eFingerPhase::ENDED};
    // Comes after the keys, because the accelerometer's readings depend on whether LEFT is held.
    Sensors::BeginFrame();
}

}
