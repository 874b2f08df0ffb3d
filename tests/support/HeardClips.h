#pragma once

#include "engine/audio/AudioChannel.h"
#include "engine/core/Tracked.h"
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// Keeps every clip that a channel starts while it lives, so that a test can tell what a moment was heard with, also
/// when the clip has ended by the time it looks. One at a time.
class HeardClips : public Engine::Tracked {
public:
    HeardClips() { Engine::AudioChannel::SetStartListener({this, &HeardClips::OnStarted}); }
    ~HeardClips() override { Engine::AudioChannel::SetStartListener(nullptr); }

    /// Whether the effect of that key, as "PlaceBowl", started since it was made or last cleared.
    bool Has(std::string_view effect) const {
        const auto clip = Kelto::Audio::AudioManager::LoadSFXClip(effect, false);
        return clip && std::ranges::find(m_Started, clip.get()) != m_Started.end();
    }
    /// Whether any clip started since it was made or last cleared.
    bool Any() const { return !m_Started.empty(); }
    /// How many times effects of these keys started since it was made or last cleared.
    int Count(const std::vector<std::string>& effects) const {
        int count = 0;
        for (const std::string& effect : effects) {
            const auto clip = Kelto::Audio::AudioManager::LoadSFXClip(effect, false);
            count += static_cast<int>(std::ranges::count(m_Started, clip.get()));
        }
        return count;
    }
    void Clear() { m_Started.clear(); }

private:
    void OnStarted(const Engine::AudioChannel& /*channel*/, const Engine::AudioClip& clip) {
        m_Started.push_back(&clip);
    }

    std::vector<const Engine::AudioClip*> m_Started;
};

}
