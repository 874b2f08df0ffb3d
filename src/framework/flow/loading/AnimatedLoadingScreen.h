#pragma once

#include "framework/flow/loading/LoadingScreen.h"
#include "framework/foundation/time/AutoTimer.h"

namespace Engine {
class ClipPlayer;
}

namespace Kelto::Flow {

/// Plays a start clip, loops a cycle clip while the work is done, then plays an end clip. A missing clip is skipped.
class AnimatedLoadingScreen : public LoadingScreen {
public:
    static void Describe(Fields<AnimatedLoadingScreen>& fields);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    void StartShowSequence() override;
    void OnShowSequenceStarted() override;
    void OnShown() override;
    void StartHideSequence() override;
    void OnHidingSequenceStarted() override;

    /// False when there is no such clip.
    virtual bool PlayAnimation(const std::string& animationName);
    virtual void OnAnimationTimerDone(ITimer& timer);
    virtual void OnCycle();

private:
    Routine WaitForLoop();

    std::string m_ShowAnimation = "Start";
    std::string m_HideAnimation = "End";
    std::string m_LoopingAnimation = "Cycle";
    int m_MinimumLoops = 1;

    Ref<ClipPlayer> m_Animation;
    std::optional<AutoTimer> m_AnimationTimer;
    std::string m_CurrentAnimation;
    int m_NumberOfLoops = 0;
};

}
