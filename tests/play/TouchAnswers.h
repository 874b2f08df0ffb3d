#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class AudioChannel;
class AudioClip;
}

namespace Kelto {
struct TouchEvent;
class TouchManager;
}

namespace Testing {

/// Hears whether every press that something on the screen takes starts a sound soon after, as a child expects each
/// touch to answer at once. A press that nothing takes, as on the bare counter, needs none; music is no answer.
class TouchAnswers : public Engine::Tracked {
public:
    /// How much game time an answer may take.
    static constexpr float ANSWER_TIME = 0.15f;

    TouchAnswers();
    ~TouchAnswers() override;

    /// Call after every frame, with the moment that the presses of this frame belong to. Answers each silent press
    /// once it is sure, told once for each moment and object that took it.
    std::vector<std::string> AfterFrame(const std::string& moment);
    /// While the player presses only on items that it sees, a press that nothing takes is silent as well.
    void SetPressesOnItems(bool onItems) { m_OnItems = onItems; }

private:
    struct Press {
        int Finger = 0;
        Engine::Vector2 Position{0};
        float Time = 0;
        std::string Moment;
        /// The object that took the press, once the frame that offered it has ended.
        std::string Taker;
        bool IsOffered = false;
    };

    void OnTouchBegan(const Kelto::TouchEvent& touch);
    void OnStarted(const Engine::AudioChannel& channel, const Engine::AudioClip& clip);

    Engine::Ref<Kelto::TouchManager> m_Touches;
    std::vector<Press> m_Presses;
    std::vector<std::string> m_Told;
    float m_LastSound = -1;
    bool m_OnItems = false;
};

}
