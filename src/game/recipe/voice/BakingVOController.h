#pragma once

#include "framework/foundation/Kelto.h"

#include <deque>
#include <span>

namespace Kelto::Baking {

class VOAnimation;

/// The one voice of the recipe screens: it queues spoken cues, and has the instructor puppet act them.
class BakingVOController : public Component {
public:
    static constexpr float DELAY_BETWEEN_VOS = 0.1f;
    static constexpr const char* VO_ANIMATION_PATH = "Prefabs/VOController/VOAnimation";

    /// A cue. In a file: `<Item voPath="Well_Done" animationName="REACT_NORMAL" isForced="true" />`.
    struct sVOInfo {
        static void Describe(Fields<sVOInfo>& fields);

        sVOInfo() = default;
        /// A forced cue without an animation.
        explicit sVOInfo(std::string path) : m_VOPath(std::move(path)), m_IsForced(true) {}
        sVOInfo(std::string path, std::string animation, bool isQueued, bool isForced, float doNotPlayTime = 0,
                float delayToNext = DELAY_BETWEEN_VOS)
            : m_VOPath(std::move(path)), m_AnimationName(std::move(animation)), m_IsQueued(isQueued),
              m_IsForced(isForced), m_DoNotPlayTime(doNotPlayTime), m_DelayToNextVO(delayToNext) {}

        std::string m_VOPath;
        std::string m_AnimationName;
        /// While another cue plays, a queued one waits, a forced one interrupts, and any other is dropped.
        bool m_IsQueued = false;
        bool m_IsForced = false;
        /// For how long it is refused once it has started.
        float m_DoNotPlayTime = 0;
        float m_PromptTime = 0;
        float m_FirstPromptTime = -1;
        /// How many prompts of its group have played.
        int m_CurrentTimeIndex = 0;
        float m_DelayToNextVO = DELAY_BETWEEN_VOS;
    };

    using OnQueuedVOEnded = Callback<>;

    /// Raised once, when the queue has run dry or is stopped. Every `PlayVO` clears it.
    Event<> m_OnQueuedVOsEnded;
    /// With the path, whenever a cue's sound starts.
    Event<const std::string&> OnStartPlayVO;

    static Ref<BakingVOController> Instance();
    static bool IsInstanceNull() { return !m_Instance; }

    void PlayVO(const sVOInfo& vo, OnQueuedVOEnded onQueuedVOsEndedCallback = {}, bool overrideForce = false,
                bool overrideQueued = false);
    /// Nothing for an empty list.
    void PlayRandomVO(std::span<const sVOInfo> voList);
    void StopVO();
    void ClearCallbacks() { m_OnQueuedVOsEnded.Clear(); }

    /// Whether it is free.
    bool CanPlayVO() const { return m_CanPlayVO; }
    bool IsVOPlaying() const { return m_IsVOPlaying; }
    float GetAdditionalDelayBetweenVOs() const { return m_AdditionalDelay; }
    void SetAdditionalDelayBetweenVOs(float seconds) { m_AdditionalDelay = seconds; }
    static bool GetForceVOPlayOnPause() { return m_ForceVOPlayOnPause; }
    static void SetForceVOPlayOnPause(bool isForced) { m_ForceVOPlayOnPause = isForced; }

    // The puppet

    Ref<VOAnimation> GetVOAnimation() const { return m_VOAnimation; }
    void CreateWindow(bool forceOpen = false);
    /// With `stayHidden`, only a forced opening brings it back.
    void RemoveWindow(bool useHideTransition, bool stayHidden, bool stopVO);
    void UnloadVOWindow();

protected:
    void EachFrame() override;
    void WhenAppPaused(bool isPaused) override { m_GameIsInBackground = isPaused; }

private:
    void PlayQueuedVO(const sVOInfo& queuedVO);
    void OnPlayVO();
    void OnDisplayingEnded();
    void OnHidingEnded();
    bool HasFallenSilent() const;
    void BecomeFree();
    bool IsPuppetShown() const { return m_IsActive && m_VOAnimation; }

    static inline Ref<BakingVOController> m_Instance;
    static inline bool m_ForceVOPlayOnPause = false;

    float m_AdditionalDelay = 0;
    float m_Delay = DELAY_BETWEEN_VOS;
    std::map<std::string, float> m_CurrentDoNotPlays;
    Ref<VOAnimation> m_VOAnimation;
    std::deque<sVOInfo> m_QueuedVOs;
    bool m_IsActive = false;
    bool m_CanPlayVO = true;
    bool m_IsVOPlaying = false;
    bool m_StayHidden = false;
    sVOInfo m_VOInfoToPlay;
    bool m_GameIsInBackground = false;
};

}
