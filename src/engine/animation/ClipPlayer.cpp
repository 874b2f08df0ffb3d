/*
 * Plays one named clip at a time, with a queue of clips to follow. Each clip has a ClipState with
 * its own playhead, speed and wrap mode, and m_Current points to the one that plays. Advance moves
 * that playhead, shows the pose through the rig, switches to the next clip at the end and raises
 * the events last. The rig and the states are made by Prepare on first use, so methods that look
 * up a state call it first.
 */
#include "engine/animation/ClipPlayer.h"

namespace Engine {

REGISTER_TYPE(ClipPlayer, Component);

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
    fields.Optional("clips", &ClipPlayer::m_Clips);
    // Both names fill the same list, and each adds to what the other has read.
    fields.Optional("Clip", &ClipPlayer::m_Clips);
    fields.Optional("defaultClip", &ClipPlayer::m_DefaultClip);
    fields.Optional("playAutomatically", &ClipPlayer::m_PlayAutomatically);
}

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> clip) {
    RequireArgument(clip, "clip");
    Prepare();
    // Bound before the old state is erased, so a clip that fails to bind leaves the one it would
    // replace.
    m_Rig->Bind(clip);
    std::erase_if(m_States, [&](const auto& state) { return state->GetName() == clip->GetName(); });
    m_States.push_back(std::make_unique<ClipState>(clip, clip->GetWrapMode()));
}

std::shared_ptr<AnimationClip> ClipPlayer::GetClip(std::string_view name) {
    const Ref<ClipState> state = GetState(name);
    return state ? state->GetClip() : nullptr;
}

Ref<ClipState> ClipPlayer::GetState(std::string_view name) {
    Prepare();
    const auto found = std::ranges::find(m_States, name, &ClipState::GetName);
    return found == m_States.end() ? nullptr : found->get();
}

std::vector<Ref<ClipState>> ClipPlayer::GetStates() {
    Prepare();
    std::vector<Ref<ClipState>> states;
    states.reserve(m_States.size());
    for (const auto& state : m_States)
        states.emplace_back(state.get());
    return states;
}

std::shared_ptr<AnimationClip> ClipPlayer::GetDefaultClip() {
    Prepare();
    // An unnamed default is the first clip, and an empty list gives nothing.
    return m_DefaultClip.empty() && !m_States.empty() ? m_States.front()->GetClip() : GetClip(m_DefaultClip);
}

void ClipPlayer::SetWrapMode(eWrapMode wrap) {
    for (const Ref<ClipState>& state : GetStates())
        state->SetWrapMode(wrap);
}

bool ClipPlayer::Play() {
    const auto clip = GetDefaultClip();
    return clip && Play(clip->GetName());
}

bool ClipPlayer::Play(std::string_view name) {
    const Ref<ClipState> state = GetState(name);
    if (!state) return false;
    m_Queue.clear();
    // A clip that is already playing is left where it is, though its queue has been emptied.
    if (state != m_Current) SwitchTo(state);
    return true;
}

bool ClipPlayer::PlayQueued(std::string_view name) {
    // An unknown name also goes to Play, which refuses it without touching the queue.
    if (!IsPlaying() || !HasClip(name)) return Play(name);
    m_Queue.push_back(GetState(name));
    return true;
}

void ClipPlayer::Stop() {
    m_Queue.clear();
    SwitchTo(nullptr);
}

void ClipPlayer::Stop(std::string_view name) {
    // Takes out every queued turn of this clip. If it is the one playing, the whole queue goes as
    // well.
    std::erase(m_Queue, GetState(name));
    if (IsPlaying(name)) Stop();
}

void ClipPlayer::Sample() {
    if (!m_Current) return;
    m_Rig->Mix(m_Current->m_Clip, m_Current->m_Playhead.GetClipTime(m_Current->GetLength(), m_Current->m_WrapMode), 1);
    // Properties that this clip does not move keep what earlier clips gave them.
    m_Rig->Show(ClipRig::eOthers::KEEP);
}

void ClipPlayer::WhenLoaded() {
    // Finds faulty clips at loading, long before Prepare binds them.
    ClipRig::Check(GetObject(), m_Clips.Clips);
    if (!m_DefaultClip.empty() &&
        std::ranges::find(m_Clips.Clips, m_DefaultClip, &Asset::GetName) == m_Clips.Clips.end())
        throw FormatError(fmt::format("There is no clip \"{}\"", m_DefaultClip));
}

void ClipPlayer::Advance(float seconds) {
    const Ref<ClipState> state = m_Current;
    if (!state) return;
    // Holding the clip keeps its events alive until they are raised, even if a method called by
    // one of them replaces the clip.
    const std::shared_ptr<AnimationClip> clip = state->m_Clip;
    // Default counts as Once here.
    const bool playsOnce = state->m_WrapMode == eWrapMode::Default || state->m_WrapMode == eWrapMode::Once;
    auto events = state->m_Playhead.Move(*clip, state->m_WrapMode, seconds * state->m_Speed);
    std::erase_if(events, [](const ClipEvent* event) { return event->IsForAnimator; });
    Sample();

    // The clip is over before its last events are heard, so that they can play it again.
    if (playsOnce && m_Current && state == m_Current && state->m_Playhead.IsAtEnd(clip->GetLength(), state->m_Speed)) {
        // The pose was shown above, before this rewinds the clip, so the last pose stays.
        SwitchTo(m_Queue.empty() ? nullptr : m_Queue.front());
        if (!m_Queue.empty()) m_Queue.pop_front();
    }
    m_Rig->Raise(events);
}

void ClipPlayer::WhenActivated() {
    if (m_PlayAutomatically && !IsPlaying()) Play();
}

void ClipPlayer::Prepare() {
    if (m_Rig) return;
    // Must come before the loop: AddClip calls Prepare again, which returns early only because the
    // rig exists.
    m_Rig.emplace(GetObject());
    for (const auto& clip : m_Clips.Clips)
        AddClip(clip);
}

void ClipPlayer::SwitchTo(Ref<ClipState> state) {
    // Rewound before the new state takes over, so a clip that is queued after itself starts again
    // from 0.
    if (m_Current) m_Current->SetTime(0);
    m_Current = state;
    if (state) state->m_Playhead.Arm();
}

}
