#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/ClipList.h"
#include "engine/animation/ClipRig.h"

#include <deque>

namespace Engine {

/// Runs an `AnimatorController` on its object and that object's children. Changes of state happen at its next step.
/// What one state sets and the next does not name goes back to rest.
class Animator : public AnimationDriver {
public:
    static constexpr int ANY_LAYER = -1;

    /// While recording, each step keeps the pose that it shows; while playing back, the steps show the kept pose of
    /// the playback time instead, and the state machine and its events wait.
    enum class eRecorderMode { OFFLINE, PLAYBACK, RECORD };

    static void Describe(Fields<Animator>& fields);

    const std::shared_ptr<AnimatorController>& GetController() const { return m_Controller; }
    /// Starts afresh, unless the two differ only in their overrides.
    void SetController(std::shared_ptr<AnimatorController> controller);
    std::vector<AnimatorController::Clip> GetClips() const {
        return m_Controller ? m_Controller->GetClips() : m_Clips.Clips;
    }
    /// It has a controller, and its object is active.
    bool IsInitialized() const;

    std::span<const AnimatorGraph::Parameter> GetParameters() const;
    /// An unknown parameter reads as 0 and cannot be set.
    float GetFloat(AnimatorId id) const;
    void SetFloat(AnimatorId id, float value);
    int GetInteger(AnimatorId id) const { return static_cast<int>(GetFloat(id)); }
    void SetInteger(AnimatorId id, int value) { SetFloat(id, static_cast<float>(value)); }
    bool GetBool(AnimatorId id) const { return GetFloat(id) != 0; }
    void SetBool(AnimatorId id, bool value) { SetFloat(id, value ? 1 : 0); }
    /// A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(AnimatorId id) { SetBool(id, true); }
    void ResetTrigger(AnimatorId id);

    void Play(AnimatorId state, int layer = ANY_LAYER, std::optional<float> normalizedTime = {});
    void CrossFade(AnimatorId state, float seconds, int layer = ANY_LAYER);

    int GetLayerCount() const { return static_cast<int>(m_Layers.size()); }
    float GetLayerWeight(int layer) const { return GetLayer(layer).GetWeight(); }
    void SetLayerWeight(int layer, float weight) { GetLayer(layer).SetWeight(weight); }
    /// During a fade, the state that is being left.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const { return GetLayer(layer).GetCurrentInfo(); }
    AnimatorStateInfo GetNextStateInfo(int layer) const { return GetLayer(layer).GetNextInfo(); }

    /// Keeps the last `frameCount` steps from now on; 0 or less keeps them all. Drops what was recorded before.
    void StartRecording(int frameCount);
    void StopRecording();
    /// Nothing happens when nothing was recorded.
    void StartPlayback();
    void StopPlayback();
    eRecorderMode GetRecorderMode() const { return m_RecorderMode; }
    /// Seconds of the recording's own clock, from its first kept step to its last.
    float GetRecorderStartTime() const { return m_Recording.empty() ? 0 : m_Recording.front().first; }
    float GetRecorderStopTime() const { return m_Recording.empty() ? 0 : m_Recording.back().first; }
    float GetPlaybackTime() const { return m_PlaybackTime; }
    /// Held between the recording's start and stop times.
    void SetPlaybackTime(float seconds);

    template <class T = StateBehaviour>
    std::vector<std::shared_ptr<T>> GetBehaviours() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& layer : m_Layers)
            for (const auto& ofState : layer->GetBehaviours())
                for (const auto& behaviour : ofState)
                    if (auto match = std::dynamic_pointer_cast<T>(behaviour)) found.push_back(std::move(match));
        return found;
    }

protected:
    void WhenLoaded() override;
    void WhenCopied(const Described& original) override;
    void Advance(float seconds) override;
    /// Every layer goes back to its first state, and the triggers are reset.
    void WhenDeactivated() override;

private:
    struct Value {
        float Number;
        bool IsTrigger;
    };

    AnimatorLayer& GetLayer(int layer) const;
    void Request(AnimatorId state, int layer, float fade, std::optional<float> normalizedTime);

    ClipList m_Clips;
    std::shared_ptr<AnimatorController> m_Controller;
    std::unordered_map<int, Value> m_Values;
    std::vector<std::shared_ptr<AnimatorLayer>> m_Layers;
    std::optional<ClipRig> m_Rig;
    eRecorderMode m_RecorderMode = eRecorderMode::OFFLINE;
    int m_RecordedFrameLimit = 0;
    float m_RecordingClock = 0;
    std::deque<std::pair<float, ClipRig::Pose>> m_Recording;
    float m_PlaybackTime = 0;
};

}
