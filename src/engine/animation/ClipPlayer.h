#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/animation/ClipList.h"
#include "engine/animation/ClipRig.h"
#include "engine/animation/Playhead.h"

#include <deque>

namespace Engine {

/// How one `ClipPlayer` plays one of its clips. All of it may be set before the clip plays, or while it does.
class ClipState : public Tracked {
public:
    ClipState(std::shared_ptr<AnimationClip> clip, eWrapMode wrap) : m_Clip(std::move(clip)), m_WrapMode(wrap) {}

    const std::shared_ptr<AnimationClip>& GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Clip->GetName(); }
    float GetLength() const { return m_Clip->GetLength(); }

    /// Seconds. Setting it passes no events, and shows in this frame if the clip is playing.
    float GetTime() const { return m_Playhead.GetTime(); }
    void SetTime(float time) { m_Playhead.SetTime(time); }
    float GetNormalizedTime() const { return GetLength() > 0 ? GetTime() / GetLength() : 0; }
    void SetNormalizedTime(float ratio) { SetTime(ratio * GetLength()); }

    /// At 0 the clip stands still but counts as playing. To play backwards, set the time to the length first.
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    eWrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(eWrapMode wrap) { m_WrapMode = wrap; }

private:
    friend class ClipPlayer;

    std::shared_ptr<AnimationClip> m_Clip;
    Playhead m_Playhead;
    float m_Speed = 1;
    eWrapMode m_WrapMode;
};

/// Plays named clips on its object and that object's children, one at a time. A clip that ends or is stopped rewinds
/// and leaves its last pose.
class ClipPlayer : public AnimationDriver {
public:
    static void Describe(Fields<ClipPlayer>& fields);

    /// Replaces a clip of the same name.
    void AddClip(std::shared_ptr<AnimationClip> clip);
    bool HasClip(std::string_view name) { return GetState(name) != nullptr; }
    /// These two give nothing for an unknown name.
    std::shared_ptr<AnimationClip> GetClip(std::string_view name);
    Ref<ClipState> GetState(std::string_view name);
    /// In the order written.
    std::vector<Ref<ClipState>> GetStates();
    /// The one named by "defaultClip", or else the first.
    std::shared_ptr<AnimationClip> GetDefaultClip();

    /// Sets the wrap mode of every clip.
    void SetWrapMode(eWrapMode wrap);

    bool Play();
    /// Stops any other clip, empties the queue and plays on from the clip's time: to restart a playing clip, `Stop`
    /// it first. An unknown name changes nothing and gives false.
    bool Play(std::string_view name);
    /// Plays when the clips before it have ended; at once when nothing plays.
    bool PlayQueued(std::string_view name);
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying() const { return m_Current != nullptr; }
    bool IsPlaying(std::string_view name) const { return m_Current && m_Current->GetName() == name; }

    /// Shows the playing clip's pose now, ahead of the animation phase.
    void Sample();

protected:
    void WhenLoaded() override;
    void Advance(float seconds) override;
    void WhenActivated() override;
    void WhenDeactivated() override { Stop(); }

private:
    void Prepare();
    void SwitchTo(Ref<ClipState> state);

    ClipList m_Clips;
    std::string m_DefaultClip;
    bool m_PlayAutomatically = false;

    std::optional<ClipRig> m_Rig;
    std::vector<std::unique_ptr<ClipState>> m_States;
    Ref<ClipState> m_Current;
    std::deque<Ref<ClipState>> m_Queue;
};

}
