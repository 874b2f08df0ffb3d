/*
 * Keeps the clips of an animated sprite as shared objects, so that code can hold on to one clip
 * while the list changes.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationClip.h"

namespace Kelto::Sprites::Animations {

/// The clips of an animated sprite.
class KeltoSpriteAnimationData : public Component {
public:
    using Clips = std::vector<std::shared_ptr<KeltoSpriteAnimationClip>>;

    static void Describe(Fields<KeltoSpriteAnimationData>& fields);

    // This is the live list; ids obtained earlier may no longer fit once its order changes.
    Clips& GetAnimationClips() { return _animationClips; }
    /// -1 when there is no such clip.
    int GetClipIdByName(std::string_view name) const;

    void WhenCopied(const Described& original) override;

private:
    // Gives the list its own Read, which allocates a new clip for each item.
    struct ClipList : Clips {
        void Read(const XmlNode& node, LoadContext& context);
    };

    ClipList _animationClips;
};

}
