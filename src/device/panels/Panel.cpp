/*
 * Keeps the stack of shown panels, feeds input to the newest and draws them above the game, oldest
 * first. Start hooks the stack into the frame loop's input phase and the compositor's overlay;
 * Show and Close only change the list. The list shares ownership, so a shown panel needs no other
 * owner.
 */
#include "device/panels/Panel.h"

#include "device/panels/PanelPainter.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/input/Input.h"
#include "engine/render/Compositor.h"

namespace DesktopDevice {

using namespace Engine;

/// The panels that are up, oldest first.
class PanelStack {
public:
    static inline std::vector<std::shared_ptr<Panel>> Panels;

    static void Start() {
        FrameLoop::Append(ePhase::INPUT, typeid(PanelStack), &TakeInput);
        Compositor::OverlayDrawing.Add(&DrawAll);
    }

    static void Stop() {
        // Drops the panels without going through Close, so no owner is told.
        Panels.clear();
        Tap.reset();
    }

    /// Made on the first press: a short, soft knock that dies away.
    static inline std::unique_ptr<AudioChannel> Tap;

private:
    static void TakeInput() {
        // This copy keeps the panel alive when a handler closes it. The rest of the frame's input
        // still goes to it, even if another panel has come up meanwhile.
        const auto top = Panel::GetTop();
        if (!top) return;
        for (const Finger& finger : Input::GetPointers())
            top->OnFinger(finger, PanelPainter::FromPixels(finger.Position));
        if (Input::WasKeyPressed(eKey::BACK)) top->OnBackKey();
        top->OnFrame();
        // Comes last because panels read Input themselves, as PagePanel does for the wheel.
        InputFeed::Withhold();
    }

    static void DrawAll(Painter& painter) {
        if (Panels.empty()) return;
        PanelPainter panelPainter(painter);
        for (const auto& panel : Panels)
            panel->Draw(panelPainter);
    }
};

REGISTER_HOOK(ENGINE_START, PanelStack::Start, -1);
REGISTER_HOOK(ENGINE_STOP, PanelStack::Stop, -1);

std::shared_ptr<Panel> Panel::GetTop() { return PanelStack::Panels.empty() ? nullptr : PanelStack::Panels.back(); }

// A touch belongs to whoever saw it begin, so each change of the top panel cancels the touches under way.

void Panel::Show() {
    const auto self = shared_from_this();
    // Showing a panel that is already up moves it to the top instead of listing it twice.
    std::erase(PanelStack::Panels, self);
    PanelStack::Panels.push_back(self);
    InputFeed::CancelAll();
}

void Panel::PlayPressSound() {
    static const std::shared_ptr<AudioClip> knock = [] {
        constexpr int FREQUENCY = 44100;
        // Whole-number division gives 1984 samples, about 45 ms.
        constexpr int LENGTH = FREQUENCY * 45 / 1000;
        std::vector<AudioFrame> frames(LENGTH);
        for (int i = 0; i < LENGTH; ++i) {
            const float t = static_cast<float>(i) / FREQUENCY;
            // A 760 Hz tone whose loudness falls as e^(-90t). At 45 ms under 2% of it is left, so
            // the sound ends without an audible cut.
            const float sample = 0.35f * std::exp(-t * 90) * std::sin(2 * Math::PI * 760 * t);
            frames[i] = {sample, sample};
        }
        return std::make_shared<AudioClip>(std::move(frames), FREQUENCY);
    }();
    if (!PanelStack::Tap) PanelStack::Tap = std::make_unique<AudioChannel>();
    PanelStack::Tap->PlayOneShot(knock);
}

void Panel::Close() {
    // Closing a panel that is not up changes nothing and leaves the touches under way alone.
    if (std::erase(PanelStack::Panels, shared_from_this()) > 0) InputFeed::CancelAll();
}

}
