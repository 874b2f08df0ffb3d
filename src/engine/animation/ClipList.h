#pragma once

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// A field that collects clips: from a list of resource keys, and from each `<Clip>` element.
struct ClipList {
    void Read(const XmlNode& node, LoadContext& context);

    std::vector<std::shared_ptr<AnimationClip>> Clips;
};

}
