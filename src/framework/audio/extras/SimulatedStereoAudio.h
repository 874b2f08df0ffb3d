#pragma once

#include "engine/audio/AudioFilter.h"
#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

#include <atomic>
#include <vector>

namespace Kelto::Audio {

/// Widens the mono sound of the source beside it by playing the second channel one block late.
class SimulatedStereoAudio : public Component {
public:
    /// The part that lives on the audio thread, and may outlast the component by a block.
    class Filter : public AudioFilter {
    public:
        Filter();

        std::atomic<bool> IsEnabled = true;

        void Process(std::span<float> samples, int channels) override;

    private:
        std::vector<float> _buffer;
    };

    static void Describe(Fields<SimulatedStereoAudio>& fields);

    /// Whether the filter acts, as opposed to whether the component is enabled.
    bool ReadIsEnabled() const { return _isEnabled; }
    void AssignIsEnabled(bool isEnabled) { _filter->IsEnabled = _isEnabled = isEnabled; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    bool _isEnabled = true;
    std::shared_ptr<Filter> _filter = std::make_shared<Filter>();
};

}
