#pragma once

#include "engine/animation/ClipChannel.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {

class AnimationClip;
struct ClipEvent;
struct ClipTrack;

/// Ties clips to the objects under one root, blends their poses and delivers their events.
class ClipRig {
public:
    /// What becomes of a property that the last pose set and this one does not.
    enum class eOthers { KEEP, RESTORE };

    explicit ClipRig(Ref<SceneObject> root) : m_Root(root) {}

    /// Throws `LoadError` when a clip names a child, field or method that is not there.
    static void Check(SceneObject& root, const std::vector<std::shared_ptr<AnimationClip>>& clips);

    /// Finds what the clip names, and notes the present values as those at rest.
    void Bind(const std::shared_ptr<AnimationClip>& clip);

    /// Adds to the pose being built. What the weights of a layer leave short of 1 comes from the layers before it.
    void Mix(const std::shared_ptr<AnimationClip>& clip, float time, float weight);
    void NextLayer();
    /// Writes the pose to the objects, and starts a new one.
    void Show(eOthers others);

    void Raise(const std::vector<const ClipEvent*>& events) const;

    /// What one `Show` wrote, kept to be written again.
    class Pose {
        friend class ClipRig;
        std::vector<std::tuple<std::tuple<std::string, std::string, int>, Vector4, std::optional<std::string>>>
            m_Values;
    };
    Pose GetShownPose() const;
    /// Writes a pose taken earlier, as `Show` would, with what it does not name back at rest.
    void ShowPose(const Pose& pose);

private:
    struct Slot {
        ClipChannel Channel;
        Vector4 Rest{0};
        Vector4 Below{0};
        Vector4 Sum{0};
        float Weight = 0;
        std::optional<std::string> Text = {};
        bool IsInPose = false;
        bool WasInPose = false;

        void Write(Vector4 numbers, const std::optional<std::string>& text) const;
    };
    /// Path, property and count of numbers.
    using SlotKey = std::tuple<std::string, std::string, int>;

    Slot* FindSlot(const ClipTrack& track);
    Ref<SceneObject> FindObject(const std::string& path) const;
    Ref<SceneObject> FindReceiver(const ClipEvent& event) const;

    Ref<SceneObject> m_Root;
    std::map<SlotKey, Slot> m_Slots;
    /// The slot of each track.
    std::map<std::shared_ptr<AnimationClip>, std::vector<Slot*>> m_Bindings;
};

}
