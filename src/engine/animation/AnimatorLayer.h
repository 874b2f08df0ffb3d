#pragma once

#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/Playhead.h"

namespace Engine {

class ClipRig;

/// One layer of a running `Animator`: its state, the state that it is fading to, and their behaviours.
class AnimatorLayer {
public:
    AnimatorLayer(Ref<Animator> animator, std::shared_ptr<const AnimatorGraph> graph, int index);

    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    AnimatorStateInfo GetCurrentInfo() const { return GetInfo(m_Current); }
    AnimatorStateInfo GetNextInfo() const { return m_Next ? GetInfo(*m_Next) : AnimatorStateInfo(); }
    /// By state.
    const std::vector<std::vector<std::shared_ptr<StateBehaviour>>>& GetBehaviours() const { return m_Behaviours; }

    /// Has the state entered at the next step. False when the layer has no such state.
    bool Request(AnimatorId state, float fade, std::optional<float> normalizedTime);
    /// Back to the first state, telling no behaviour.
    void Restart();

    /// Takes a transition that is due, and moves on in time. Gives the clip that is playing or fading in, and the
    /// events that it passed.
    std::pair<std::shared_ptr<AnimationClip>, std::vector<const ClipEvent*>> Step(float seconds);
    void Mix(ClipRig& rig) const;
    /// Runs the behaviours' passes of this frame.
    void Update();

private:
    struct Playback {
        int State = 0;
        Playhead Head = {};
    };
    struct Entry {
        int State = 0;
        float Fade = 0;
        std::optional<float> NormalizedTime = {};
    };
    using StateCall = void (StateBehaviour::*)(Ref<Animator>, const AnimatorStateInfo&, int);
    using GroupCall = void (StateBehaviour::*)(Ref<Animator>, int);

    const AnimatorGraph::Layer& GetLayer() const { return m_Graph->Layers[m_Index]; }
    std::shared_ptr<AnimationClip> GetClip(int state) const;
    float GetSpeed(int state) const;
    std::string GetGroupPath(int state) const;
    AnimatorStateInfo GetInfo(const Playback& playback) const;

    std::optional<Entry> TakeTransition();
    void Enter(const Entry& entry);
    void EndFade();
    std::vector<const ClipEvent*> Move(Playback& playback, float seconds) const;

    void Tell(const Playback& playback, StateCall call) const;
    void TellOfGroup(int state, int otherState, GroupCall call) const;

    Ref<Animator> m_Animator;
    std::shared_ptr<const AnimatorGraph> m_Graph;
    int m_Index;
    float m_Weight;
    std::vector<std::vector<std::shared_ptr<StateBehaviour>>> m_Behaviours;

    Playback m_Current;
    std::optional<Playback> m_Next;
    std::optional<Entry> m_Request;
    float m_FadeLength = 0;
    float m_FadeTime = 0;
    bool m_HasEntered = false;
};

}
