#pragma once

#include "engine/animation/AnimatorGraph.h"

namespace Engine {

/// The state machine that an `Animator` runs.
class AnimatorController : public Asset {
public:
    using Clip = std::shared_ptr<AnimationClip>;

    AnimatorController() = default;
    /// One layer, with all that `AnimatorGraph::AddClip` derives from each clip.
    explicit AnimatorController(const std::vector<Clip>& clips);

    const std::shared_ptr<const AnimatorGraph>& GetGraph() const { return m_Graph; }
    /// The clips of the states, as written.
    std::vector<Clip> GetBaseClips() const;
    /// The clips that play in their places.
    std::vector<Clip> GetClips() const;
    virtual Clip Resolve(const Clip& baseClip) const { return baseClip; }

protected:
    void Read(const XmlNode& element, LoadContext& context) override;

    std::shared_ptr<const AnimatorGraph> m_Graph = std::make_shared<AnimatorGraph>();
};

}
