/*
 * Runs one layer of an animator's state machine. Step does the work of a frame: it enters a
 * requested state, then takes a due transition, then moves the playheads and returns the clip and
 * events to be heard. Enter either cuts to the new state or puts it in m_Next, where it fades in
 * until EndFade makes it m_Current. Mix turns the same two playbacks into weighted shares of a
 * pose, and Update runs the behaviours' passes. States are indices into the layer of the shared
 * graph, and m_Behaviours is indexed alike.
 */
#include "engine/animation/AnimatorLayer.h"

#include "engine/animation/Animator.h"

namespace Engine {

namespace {

/// A state loops if its clip does, and otherwise holds its last pose.
eWrapMode WrapOfState(const AnimationClip& clip) {
    const eWrapMode wrap = clip.GetWrapMode();
    return wrap == eWrapMode::Loop || wrap == eWrapMode::PingPong ? wrap : eWrapMode::Once;
}

// Equality is exact, and a test character other than these three means "not equal".
bool Holds(const AnimatorGraph::Condition& condition, float value) {
    switch (condition.Test) {
    case '<': return value < condition.Value;
    case '>': return value > condition.Value;
    case '=': return value == condition.Value;
    default: return value != condition.Value;
    }
}

}

// The weight is read through GetLayer, which needs m_Graph and m_Index, so those members must stay
// declared before m_Weight.
AnimatorLayer::AnimatorLayer(Ref<Animator> animator, std::shared_ptr<const AnimatorGraph> graph, int index)
    : m_Animator(animator), m_Graph(std::move(graph)), m_Index(index), m_Weight(GetLayer().Weight) {
    for (const AnimatorGraph::State& state : GetLayer().States) {
        // A state without behaviours still gets an empty list, so that a state's index fits both
        // lists.
        m_Behaviours.emplace_back();
        for (const auto& behaviour : state.Behaviours)
            m_Behaviours.back().push_back(Asset::Copy(behaviour));
    }
    Restart();
}

bool AnimatorLayer::Request(AnimatorId state, float fade, std::optional<float> normalizedTime) {
    for (int index = 0; index < std::ssize(GetLayer().States); ++index) {
        if (!GetInfo({index}).IsName(state)) continue;
        // One request is kept at a time: a later one replaces it if no step came between.
        m_Request = Entry{index, fade, normalizedTime};
        return true;
    }
    return false;
}

void AnimatorLayer::Restart() {
    m_Current = {GetLayer().Start};
    m_Current.Head.Arm();
    m_Next.reset();
    m_Request.reset();
    // Makes the next Step tell the start state's behaviours that they are entered.
    m_HasEntered = false;
}

std::pair<std::shared_ptr<AnimationClip>, std::vector<const ClipEvent*>> AnimatorLayer::Step(float seconds) {
    if (!std::exchange(m_HasEntered, true)) {
        TellOfGroup(m_Current.State, 0, &StateBehaviour::OnStateMachineEnter);
        Tell(m_Current, &StateBehaviour::OnStateEnter);
    }
    // The request is cleared before it is entered, so one that a behaviour makes meanwhile waits
    // for the next step. The transition below is then judged from the state just entered.
    if (const auto request = std::exchange(m_Request, {})) Enter(*request);
    if (const auto transition = TakeTransition()) Enter(*transition);

    std::vector<const ClipEvent*> events = Move(m_Current, seconds);
    if (!m_Next) return {GetClip(m_Current.State), events};

    // The state that fades out is not heard: its end would be taken for the end of the new one.
    events = Move(*m_Next, seconds);
    // Fetched before EndFade, which empties m_Next.
    const std::shared_ptr<AnimationClip> clip = GetClip(m_Next->State);
    m_FadeTime += seconds;
    // With a fade of 0.25 and steps of 0.1, the time goes 0.1, 0.2, 0.3, and the fade ends in the
    // third step.
    if (m_FadeTime >= m_FadeLength) EndFade();
    return {clip, events};
}

void AnimatorLayer::Mix(ClipRig& rig) const {
    const auto mix = [&](const Playback& playback, float share) {
        const std::shared_ptr<AnimationClip> clip = GetClip(playback.State);
        if (!clip || m_Weight <= 0) return;
        rig.Mix(clip, playback.Head.GetClipTime(clip->GetLength(), WrapOfState(*clip)), share * m_Weight);
    };
    // Never divides by zero, since Enter sets m_Next only for a fade longer than 0. At 0.2 of a
    // 0.5 fade this is 0.4: with a layer weight of 0.5 the old state gets 0.3 and the new one 0.2,
    // and the other 0.5 is left to the layers below.
    const float faded = m_Next ? m_FadeTime / m_FadeLength : 0;
    mix(m_Current, 1 - faded);
    if (m_Next) mix(*m_Next, faded);
    rig.NextLayer();
}

void AnimatorLayer::Update() {
    // Each pass reaches both states before the next pass begins.
    for (const StateCall call :
         {&StateBehaviour::OnStateUpdate, &StateBehaviour::OnStateMove, &StateBehaviour::OnStateIK}) {
        // A state that fades into itself has one set of behaviours, which follow the new playback.
        if (!m_Next || m_Next->State != m_Current.State) Tell(m_Current, call);
        if (m_Next) Tell(*m_Next, call);
    }
}

std::shared_ptr<AnimationClip> AnimatorLayer::GetClip(int state) const {
    const std::shared_ptr<AnimationClip>& clip = GetLayer().States[state].Clip;
    // Gives nothing once the animator has another graph, because the state indices here belong to
    // m_Graph.
    const std::shared_ptr<AnimatorController> controller = m_Animator ? m_Animator->GetController() : nullptr;
    return clip && controller && controller->GetGraph() == m_Graph ? controller->Resolve(clip) : nullptr;
}

float AnimatorLayer::GetSpeed(int state) const {
    // The animator's own speed parameter scales every state. Without an animator the playheads
    // stand still.
    return m_Animator ? GetLayer().States[state].Speed * m_Animator->GetFloat(AnimatorGraph::SPEED) : 0;
}

std::string AnimatorLayer::GetGroupPath(int state) const {
    const std::string& group = GetLayer().States[state].Group;
    return group.empty() ? GetLayer().Name : GetLayer().Name + "." + group;
}

AnimatorStateInfo AnimatorLayer::GetInfo(const Playback& playback) const {
    const std::string& name = GetLayer().States[playback.State].Name;
    const std::shared_ptr<AnimationClip> clip = GetClip(playback.State);
    // A state without a clip, or with one of no length, counts as finished: its time is 1, so a
    // transition with After at 0.9 need not wait.
    return {.ShortNameHash = AnimatorId(name).Hash,
            .FullPathHash = AnimatorId(GetGroupPath(playback.State) + "." + name).Hash,
            .NormalizedTime = clip && clip->GetLength() > 0 ? playback.Head.GetTime() / clip->GetLength() : 1,
            .Loop = clip && WrapOfState(*clip) != eWrapMode::Once};
}

std::optional<AnimatorLayer::Entry> AnimatorLayer::TakeTransition() {
    if (!m_Animator) return std::nullopt;
    // During a fade the new state is the one to leave, so a transition can cut a fade short.
    const Playback& latest = m_Next ? *m_Next : m_Current;
    // The order of the list is the priority: the first transition that fits is taken.
    for (const AnimatorGraph::Transition& transition : GetLayer().Transitions) {
        if (transition.From != AnimatorGraph::Transition::ANY && transition.From != latest.State) continue;
        if (transition.After > 0 && GetInfo(latest).NormalizedTime < transition.After) continue;
        if (!std::ranges::all_of(transition.Conditions, [&](const AnimatorGraph::Condition& condition) {
                return Holds(condition, m_Animator->GetFloat(condition.Parameter));
            }))
            continue;
        // Reset only once all conditions hold, so a transition that is not taken uses up no
        // trigger.
        for (const AnimatorGraph::Condition& condition : transition.Conditions)
            m_Animator->ResetTrigger(condition.Parameter);
        return Entry{transition.To, transition.Fade};
    }
    return std::nullopt;
}

void AnimatorLayer::Enter(const Entry& entry) {
    // There is room for two playbacks only, so a running fade is finished at once and its new
    // state becomes the one to fade from.
    if (m_Next) EndFade();

    Playback playback{entry.State};
    const std::shared_ptr<AnimationClip> clip = GetClip(entry.State);
    // Entered backwards, a state starts at its end, which must not count as having got there.
    const bool startsAtEnd = !entry.NormalizedTime && GetSpeed(entry.State) < 0;
    // A requested time wins over the backward start. With a clip of 2 seconds, a request for 0.25
    // starts at 0.5, and a negative speed without a request starts at 2.
    if (clip) playback.Head.SetTime(clip->GetLength() * (startsAtEnd ? 1 : entry.NormalizedTime.value_or(0)));
    if (!startsAtEnd) playback.Head.Arm();

    // A copy, since a cut overwrites m_Current before the old behaviours are told.
    const Playback left = m_Current;
    m_FadeLength = entry.Fade;
    m_FadeTime = 0;
    if (entry.Fade > 0)
        m_Next = playback;
    else
        m_Current = playback;
    // With a fade, the exit is told later by EndFade. A state that is entered again is told now,
    // because EndFade stays silent when both states are the same.
    if (entry.Fade <= 0 || left.State == entry.State) Tell(left, &StateBehaviour::OnStateExit);
    TellOfGroup(left.State, entry.State, &StateBehaviour::OnStateMachineExit);
    TellOfGroup(entry.State, left.State, &StateBehaviour::OnStateMachineEnter);
    Tell(playback, &StateBehaviour::OnStateEnter);
}

void AnimatorLayer::EndFade() {
    // Needs m_Next to be set, as both callers make sure.
    const Playback left = std::exchange(m_Current, *m_Next);
    // Emptied before the behaviours are told, so they find the fade already over.
    m_Next.reset();
    if (left.State != m_Current.State) Tell(left, &StateBehaviour::OnStateExit);
}

std::vector<const ClipEvent*> AnimatorLayer::Move(Playback& playback, float seconds) const {
    const std::shared_ptr<AnimationClip> clip = GetClip(playback.State);
    if (!clip) return {};
    // A negative speed moves the playhead backwards.
    return playback.Head.Move(*clip, WrapOfState(*clip), seconds * GetSpeed(playback.State));
}

void AnimatorLayer::Tell(const Playback& playback, StateCall call) const {
    const auto& behaviours = m_Behaviours[playback.State];
    if (behaviours.empty()) return;
    // Taken once, so all behaviours of the state get the same info even if one of them changes the
    // layer.
    const AnimatorStateInfo info = GetInfo(playback);
    for (const auto& behaviour : behaviours)
        if (m_Animator) Guarded("State behaviour", [&] { ((*behaviour).*call)(m_Animator, info, m_Index); });
}

void AnimatorLayer::TellOfGroup(int state, int otherState, GroupCall call) const {
    const std::string& group = GetLayer().States[state].Group;
    // A move within one group, or from a state without a group, tells nothing.
    if (group.empty() || group == GetLayer().States[otherState].Group) return;
    const int path = AnimatorId(GetGroupPath(state)).Hash;
    for (const auto& behaviour : m_Behaviours[state])
        if (m_Animator) Guarded("State behaviour", [&] { ((*behaviour).*call)(m_Animator, path); });
}

}
