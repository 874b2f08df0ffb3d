/*
 * Nudges an idle object with a shake or a pop when a deadline passes, and lets a registry spread
 * such nudges at random over a group. The fixed step compares the clock with the deadline and
 * starts a tween; the tween's end runs the object's callback, through which the manager stops the
 * group and arms a fresh pick. Objects share a static list of running nudges and one tween tag, so
 * stopping one object stops them all and restores their saved poses. An object stays quiet until a
 * start method arms it.
 */
#include "game/presentation/prompts/InactivityObject.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(InactivityObject, Component);

void InactivityObject::Describe(Fields<InactivityObject>& fields) {
    fields.Optional("inactivityAnimation", &InactivityObject::m_InactivityAnimation);
    fields.Optional("animationDuration", &InactivityObject::m_AnimationDuration);
    fields.Optional("shakeAmount", &InactivityObject::m_ShakeAmount);
    fields.Optional("punchAmount", &InactivityObject::m_PunchAmount);
    fields.Optional("firstWaitDelay", &InactivityObject::m_FirstWaitDelay);
    fields.Optional("inactivityDelay", &InactivityObject::m_InactivityDelay);
}

void InactivityObject::InitInactivityObject(InactivityAnimation kind) {
    m_InactivityAnimation = kind;
    StartInactivityAnimation();
}

// Under the manager this wait also separates later nudges, since a finished nudge leads to a new
// pick. With the defaults, arming at 0 s nudges just after 5 s, the 0.8 s tween ends near 5.8 s,
// and the next nudge is due near 10.8 s.
void InactivityObject::StartInactivityAnimation() {
    m_IsPlaying = true;
    m_NextInactivityPrompt = Time::Now() + m_FirstWaitDelay;
}

void InactivityObject::StartAnimation() {
    m_IsPlaying = true;
    m_NextInactivityPrompt = Time::Now() + m_InactivityDelay;
}

void InactivityObject::StopAnimation() {
    m_IsPlaying = false;
    m_NextInactivityPrompt = Time::Now() + m_FirstWaitDelay;
    // The tweens must stop before the poses are restored, or a running one could write over the
    // restored values. Their completion does not run, so the list is cleared by the next call
    // instead.
    Tween::StopAll(INACTIVITY_ANIMATION_NAME);
    EndAllNudges();
}

void InactivityObject::EachFixedStep() {
    // The deadline is left alone while this guard holds, so one that has passed by then fires on
    // the first step after the guard lifts.
    if (PauseManager::Instance()->IsPaused() || !m_IsPlaying || !GetObject().IsActiveInHierarchy() ||
        m_InactivityAnimation == InactivityAnimation::NONE)
        return;
    if (Time::Now() > m_NextInactivityPrompt) {
        // Without a manager callback this delay sets the rhythm: with the defaults, nudges follow
        // at about 5, 8 and 11 s.
        m_NextInactivityPrompt = Time::Now() + m_InactivityDelay;
        PlayCurrentAnimation();
    }
}

void InactivityObject::PlayCurrentAnimation() {
    if (m_InactivityAnimation == InactivityAnimation::PULSE_ANIMATION)
        PulseAnimation(m_AnimationDuration);
    else if (m_InactivityAnimation == InactivityAnimation::SHAKE_ANIMATION)
        ShakeAnimation(m_AnimationDuration);
}

void InactivityObject::ShakeAnimation(float duration) {
    // Must come before the tween, which moves the object away from the pose to be saved.
    BeginNudge();
    Tween::Shake(&GetObject(), Vector3(m_ShakeAmount, m_ShakeAmount, 0), duration, 10, 90)
        .Ease(eEase::LINEAR)
        .Tag(INACTIVITY_ANIMATION_NAME)
        .Then({this, &InactivityObject::OnAnimationCompleted});
}

void InactivityObject::PulseAnimation(float duration) {
    BeginNudge();
    Tween::PunchScale(&GetObject(), Vector3(m_PunchAmount, m_PunchAmount, 0), duration, 5, 0.5f)
        .Ease(eEase::LINEAR)
        .Tag(INACTIVITY_ANIMATION_NAME)
        .Then({this, &InactivityObject::OnAnimationCompleted});
}

void InactivityObject::BeginNudge() {
    // A nudge that starts over another keeps the rest pose of the first.
    if (std::find(s_Nudging.begin(), s_Nudging.end(), Ref<InactivityObject>(this)) != s_Nudging.end()) return;
    m_RestPosition = GetObject().GetLocalPosition();
    m_RestScale = GetObject().GetLocalScale();
    s_Nudging.push_back(this);
}

// Membership in the list marks the saved pose as current, so a call for an object that is not
// being nudged changes nothing. The pose is written back for a nudge cut short, but not for one
// that ran to its end or whose object is being destroyed.
void InactivityObject::EndNudge(bool restore) {
    const auto found = std::find(s_Nudging.begin(), s_Nudging.end(), Ref<InactivityObject>(this));
    if (found == s_Nudging.end()) return;
    s_Nudging.erase(found);
    if (!restore) return;
    GetObject().SetLocalPosition(m_RestPosition);
    GetObject().SetLocalScale(m_RestScale);
}

void InactivityObject::EndAllNudges() {
    // Walks a copy, because EndNudge erases from the shared list.
    for (const Ref<InactivityObject>& nudged : std::vector(s_Nudging))
        if (nudged) nudged->EndNudge(true);
    s_Nudging.clear();
}

void InactivityObject::OnAnimationCompleted() {
    // Leaves the list before the callback, which may restart the manager; its stop would otherwise
    // treat this nudge as cut short.
    EndNudge(false);
    if (m_OnAnimationOver) m_OnAnimationOver();
}

void InactivityObject::WhenDestroyed() {
    m_NextInactivityPrompt = 0;
    EndNudge(false);
}

// The registry

InactivityManager* InactivityManager::Instance() {
    if (!m_Instance) m_Instance = new InactivityManager;
    return m_Instance;
}

void InactivityManager::AddInactivityObject(Ref<SceneObject> object) {
    if (!object) return;
    if (const Ref<InactivityObject> prompt = object->GetComponent<InactivityObject>())
        m_ListOfObjects.push_back(prompt);
}

void InactivityManager::RemoveInactivityObject(Ref<SceneObject> object) {
    if (!object) return;
    const Ref<InactivityObject> prompt = object->GetComponent<InactivityObject>();
    if (!prompt) return;
    const auto found = std::find(m_ListOfObjects.begin(), m_ListOfObjects.end(), prompt);
    // Removes one entry per call, so an object added twice stays in the draw once.
    if (found != m_ListOfObjects.end()) m_ListOfObjects.erase(found);
}

void InactivityManager::StartInactivityObject() {
    StopAllInactivityObjects();
    // Set after the stop above, which clears it.
    m_IsActive = true;
    std::vector<Ref<InactivityObject>> candidates;
    // Runs backwards so that erasing a dead entry shifts only entries already visited.
    for (size_t i = m_ListOfObjects.size(); i-- > 0;) {
        const Ref<InactivityObject> entry = m_ListOfObjects[i];
        if (!entry) {
            m_ListOfObjects.erase(m_ListOfObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!entry->GetObject().IsActiveInHierarchy()) continue;
        candidates.push_back(entry);
        entry->StopAnimation();
    }
    if (candidates.empty()) return;
    const Ref<InactivityObject> picked = candidates[Random::Index(candidates.size())];
    picked->m_OnAnimationOver = [] { InactivityManager::Instance()->ResetInactivityIngredients(); };
    picked->StartInactivityAnimation();
}

void InactivityManager::StopAllInactivityObjects() {
    m_IsActive = false;
    for (size_t i = m_ListOfObjects.size(); i-- > 0;) {
        if (const Ref<InactivityObject> entry = m_ListOfObjects[i])
            entry->StopAnimation();
        else
            m_ListOfObjects.erase(m_ListOfObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void InactivityManager::ResetInactivityIngredients() {
    // The flag keeps a late callback from starting a new round after the group was stopped.
    if (m_IsActive) StartInactivityObject();
}

}
