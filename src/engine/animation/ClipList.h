#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/reflection/FieldValues.h"

namespace Engine {

/// A field that collects clips: from a list of resource keys, and from each `<Clip>` element.
struct ClipList {
    void Read(const XmlNode& node, LoadContext& context);
    void VisitReferences(ReferenceVisitor& visitor) const {
        for (const auto& clip : Clips)
            VisitField(clip, visitor);
    }

    std::vector<std::shared_ptr<AnimationClip>> Clips;
};

}
