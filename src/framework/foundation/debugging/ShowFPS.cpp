/*
 * Gathers frame rates on each frame and renews the text when the interval runs out. Counting goes
 * on while the display is switched off, so the overall average covers that time too.
 */
#include "framework/foundation/debugging/ShowFPS.h"

namespace Kelto {

REGISTER_TYPE(ShowFPS, DebugOverlay);

void ShowFPS::Describe(Fields<ShowFPS>& fields) { fields.Optional("showFPS", &ShowFPS::_showFPS); }

void ShowFPS::EachFrame() {
    // A frame in which time stands still has no rate, and would spoil the average for good.
    if (Time::Delta() == 0) return;
    const float rate = Time::GetScale() / Time::Delta();
    _accumulatedTime += rate;
    _totalAccumulated += rate;
    ++_frames;
    ++_totalFrames;
    if ((_timeLeft -= Time::Delta()) > 0) return;

    // Both figures are means of the rates of single frames: deltas of 0.01 and 0.04 at scale 1
    // give 100 and 25, so 62.5.
    _outputText =
        fmt::format("{:.2f} fps {:.2f} avg fps", _accumulatedTime / _frames, _totalAccumulated / _totalFrames);
    _frames = 0;
    _accumulatedTime = 0;
    _timeLeft = UpdateInterval;
}

void ShowFPS::Draw() {
    if (_showFPS && !_outputText.empty())
        DebugGui::Label({0, 0, 200, 22}, _outputText, {.Anchor = TextAnchor::MiddleCenter},
                        Color::Black().WithAlpha(0.5f));
}

}
