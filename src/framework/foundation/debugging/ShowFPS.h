#pragma once

#include "framework/foundation/debugging/DebugOverlay.h"

namespace Kelto {

/// The frame rate of the last half second and since the start, in any build.
class ShowFPS : public DebugOverlay {
public:
    static constexpr float UpdateInterval = 0.5f;

    static void Describe(Fields<ShowFPS>& fields);

protected:
    void EachFrame() override;
    void Draw() override;

private:
    bool _showFPS = false;
    float _accumulatedTime = 0;
    float _timeLeft = UpdateInterval;
    double _totalAccumulated = 0;
    int _frames = 0;
    int _totalFrames = 0;
    std::string _outputText;
};

}
