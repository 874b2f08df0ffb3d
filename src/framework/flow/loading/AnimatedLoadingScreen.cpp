/*
 * Plays clips around a loading screen and learns that a clip has ended from a timer set to its
 * length. The end of the show clip leads to OnShown, which starts the looping clip; each further
 * timer round counts one loop. Hiding waits for the minimum number of loops, then plays the hide
 * clip, whose end leads to OnHidden.
 */
#include "framework/flow/loading/AnimatedLoadingScreen.h"

#include "engine/animation/ClipPlayer.h"

namespace Kelto::Flow {

REGISTER_TYPE(AnimatedLoadingScreen, LoadingScreen);

void AnimatedLoadingScreen::Describe(Fields<AnimatedLoadingScreen>& fields) {
    fields.Optional("showAnimation", &AnimatedLoadingScreen::m_ShowAnimation);
    fields.Optional("hideAnimation", &AnimatedLoadingScreen::m_HideAnimation);
    fields.Optional("loopingAnimation", &AnimatedLoadingScreen::m_LoopingAnimation);
    fields.Optional("minimumLoops", &AnimatedLoadingScreen::m_MinimumLoops);
}

void AnimatedLoadingScreen::WhenCreated() {
    m_Animation = GetComponentInChildren<ClipPlayer>();
    if (!m_Animation)
        Log::Warning("A ClipPlayer must be in the hierarchy of the loading screen {}. Animators are not supported.",
                     GetName());
    m_AnimationTimer.emplace();
    m_AnimationTimer->SetHandlingPauseManager(true);
    m_AnimationTimer->Completed.Add(this, &AnimatedLoadingScreen::OnAnimationTimerDone);
}

void AnimatedLoadingScreen::WhenDestroyed() { m_AnimationTimer->Dispose(); }

void AnimatedLoadingScreen::StartShowSequence() {
    m_NumberOfLoops = 0;
    OnShowSequenceStarted();
}

void AnimatedLoadingScreen::OnShowSequenceStarted() {
    if (!PlayAnimation(m_ShowAnimation)) OnShown();
}

void AnimatedLoadingScreen::OnShown() {
    LoadingScreen::OnShown();
    // Without a looping clip no loop would ever be counted, and WaitForLoop would wait forever, so
    // the minimum counts as reached.
    if (!PlayAnimation(m_LoopingAnimation)) m_NumberOfLoops = m_MinimumLoops;
}

void AnimatedLoadingScreen::StartHideSequence() {
    // With a minimum of 1, a Hide halfway through the first cycle waits for that cycle to end;
    // with 0 it goes ahead at once.
    if (m_NumberOfLoops < m_MinimumLoops)
        StartRoutine(WaitForLoop());
    else
        OnHidingSequenceStarted();
}

Routine AnimatedLoadingScreen::WaitForLoop() {
    while (m_NumberOfLoops < m_MinimumLoops)
        co_await NextFrame();
    OnHidingSequenceStarted();
}

void AnimatedLoadingScreen::OnHidingSequenceStarted() {
    if (!PlayAnimation(m_HideAnimation)) OnHidden();
}

bool AnimatedLoadingScreen::PlayAnimation(const std::string& animationName) {
    // Stops the timer even if the new clip turns out to be missing, so the previous clip's end is
    // not reported later.
    if (m_AnimationTimer) m_AnimationTimer->Stop();
    const Ref<ClipState> clip = m_Animation ? m_Animation->GetState(animationName) : nullptr;
    if (!clip) return false;

    m_Animation->Stop();
    m_Animation->Play(animationName);
    m_Animation->Sample();
    m_CurrentAnimation = animationName;
    // A clip of 2 seconds at speed 2 gives a timer of 1 second.
    m_AnimationTimer->SetDuration(clip->GetLength() / clip->GetSpeed());
    m_AnimationTimer->Start();
    return true;
}

void AnimatedLoadingScreen::OnAnimationTimerDone(ITimer&) {
    // Clips are told apart by name, so the three configured names need to differ.
    if (m_CurrentAnimation == m_ShowAnimation)
        OnShown();
    else if (m_CurrentAnimation == m_HideAnimation)
        OnHidden();
    else if (m_CurrentAnimation == m_LoopingAnimation)
        OnCycle();
}

void AnimatedLoadingScreen::OnCycle() {
    ++m_NumberOfLoops;
    m_AnimationTimer->Start();
}

}
