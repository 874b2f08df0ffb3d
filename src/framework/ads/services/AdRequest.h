#pragma once

#include "framework/foundation/Kelto.h"

#include <deque>

namespace Kelto::Advertising {

/// What a request asks for.
class Advertisement {
public:
    Advertisement(std::string location, float reward, std::string locationPrefix)
        : m_Location(std::move(location)), m_LocationPrefix(std::move(locationPrefix)), m_RewardValue(reward) {}

    const std::string& GetLocation() const { return m_Location; }
    const std::string& GetLocationPrefix() const { return m_LocationPrefix; }
    float GetRewardValue() const { return m_RewardValue; }
    bool GetIgnoreTimersValue() const { return m_IgnoreTimers; }
    void SetIgnoreTimersValue(bool ignore) { m_IgnoreTimers = ignore; }

private:
    std::string m_Location;
    std::string m_LocationPrefix;
    float m_RewardValue = 0;
    bool m_IgnoreTimers = false;
};

/// One preload or show, with the screen on which it was asked for.
struct AdRequest {
    enum class eType { NONE = 0, PRELOAD_AD = 1, PRELOAD_REWARD_AD = 2, SHOW_AD = 3, SHOW_REWARD_AD = 4 };

    std::optional<Advertisement> m_Ad;
    eType m_Type = eType::NONE;
    /// None when there was no current screen.
    std::optional<std::string> ViewLocation;
};

/// First in, first out; nothing is dropped or reordered.
class AdRequestQueue {
public:
    static void Add(AdRequest request) { s_RequestQueue.push_back(std::move(request)); }
    static std::optional<AdRequest> Get() {
        if (s_RequestQueue.empty()) return std::nullopt;
        AdRequest request = std::move(s_RequestQueue.front());
        s_RequestQueue.pop_front();
        return request;
    }
    static std::size_t Count() { return s_RequestQueue.size(); }
    static void Clear() { s_RequestQueue.clear(); }

private:
    static inline std::deque<AdRequest> s_RequestQueue;
};

}
