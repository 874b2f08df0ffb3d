/*
 * Matches presses to the sounds that start after them, on the game clock. Touch events queue
 * presses and the audio listener keeps just the time of the latest audible start; AfterFrame then
 * compares the two, settling who took a press at the first call after it began. A press leaves the
 * queue when nothing took it, a sound answered it or its time ran out.
 */
#include "play/TouchAnswers.h"

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/touch/TouchManager.h"

#include <algorithm>

namespace Testing {

using namespace Kelto;
using Kelto::Audio::AudioManager;

namespace {

/// The object that claimed the finger among those under it when it began, if one did.
std::string FindTaker(const TouchManager& touches, int finger) {
    // Looks in the previous touch hits, so it has to run while they still hold the finger's first
    // frame.
    const auto hits = touches.GetPreviousTouchHits().find(finger);
    if (hits == touches.GetPreviousTouchHits().end()) return {};
    for (const TouchHit& hit : hits->second) {
        const Ref<TouchHandler> handler =
            hit.ColliderTransform ? touches.FindTouchHandler(hit.ColliderTransform) : nullptr;
        if (handler && handler->GetClaimedTouches().contains(finger))
            return handler->GetOwner() ? handler->GetOwner()->GetPath() : hit.ColliderTransform->GetPath();
    }
    return {};
}

bool IsMusic(const Engine::AudioChannel& channel) {
    if (AudioManager::IsInstanceNull()) return false;
    const Ref<AudioManager> audio = AudioManager::Instance();
    for (const Ref<Engine::AudioSource>& source : {audio->GetMusicAudioSource1(), audio->GetMusicAudioSource2(),
                                                   audio->GetUIMusicAudioSource(), audio->GetVideoAudioSource()})
        if (source && static_cast<const Engine::AudioChannel*>(source.Get()) == &channel) return true;
    return false;
}

}

TouchAnswers::TouchAnswers() { Engine::AudioChannel::SetStartListener({this, &TouchAnswers::OnStarted}); }

TouchAnswers::~TouchAnswers() { Engine::AudioChannel::SetStartListener(nullptr); }

std::vector<std::string> TouchAnswers::AfterFrame(const std::string& moment) {
    // Subscribes at the first call that finds a touch manager; presses before that are not
    // recorded.
    if (!m_Touches && !TouchManager::IsInstanceNull()) {
        m_Touches = TouchManager::Instance();
        m_Touches->OnTouchBegan.Add(this, &TouchAnswers::OnTouchBegan);
    }
    std::vector<std::string> silent;
    const float now = Engine::Time::Now();
    std::erase_if(m_Presses, [&](Press& press) {
        if (!press.IsOffered) {
            press.IsOffered = true;
            press.Moment = moment;
            press.Taker = m_Touches ? FindTaker(*m_Touches, press.Finger) : "";
            if (press.Taker.empty() && m_OnItems) press.Taker = "an item that took no touch";
        }
        // One sound answers each press begun no later than it, even at the same instant. A press
        // at 2.00 without one waits at 2.10 and is reported from about 2.15.
        if (press.Taker.empty() || m_LastSound >= press.Time) return true;
        if (now < press.Time + ANSWER_TIME) return false;
        const std::string fault = fmt::format("{}: a press on {} made no sound", press.Moment, press.Taker);
        // The position stays out of the compared text, or the same object pressed elsewhere would
        // be told again.
        if (std::ranges::find(m_Told, fault) == m_Told.end()) {
            m_Told.push_back(fault);
            silent.push_back(fmt::format("{} (at {:.0f}, {:.0f} px)", fault, press.Position.x, press.Position.y));
        }
        return true;
    });
    return silent;
}

void TouchAnswers::OnTouchBegan(const TouchEvent& touch) {
    m_Presses.push_back({.Finger = touch.FingerId, .Position = touch.Position, .Time = Engine::Time::Now()});
}

void TouchAnswers::OnStarted(const Engine::AudioChannel& channel, const Engine::AudioClip& /*clip*/) {
    // Judged as the channel starts: raising its volume later does not make it an answer.
    if (!channel.IsMuted() && channel.GetVolume() > 0 && !IsMusic(channel)) m_LastSound = Engine::Time::Now();
}

}
