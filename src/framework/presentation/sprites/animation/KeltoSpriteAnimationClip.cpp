/*
 * Lists the fields of a clip for loading and reads its frames from either of two written forms.
 * Both end in the same vector, so users of the clip need not know which form the file had.
 */
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationClip.h"

#include "engine/reflection/Fields.h"

namespace Kelto::Sprites::Animations {

void KeltoSpriteAnimationClip::Describe(Fields<KeltoSpriteAnimationClip>& fields) {
    fields.Optional("clipFrames", &KeltoSpriteAnimationClip::_clipFrames);
    fields.Optional("clipName", &KeltoSpriteAnimationClip::_clipName);
    fields.Optional("fps", &KeltoSpriteAnimationClip::_fps);
    fields.Optional("loopIndexStart", &KeltoSpriteAnimationClip::_loopIndexStart);
    fields.Optional("numberOfFrameToIncrementBy", &KeltoSpriteAnimationClip::_numberOfFrameToIncrementBy);
    fields.Optional("wrapMode", &KeltoSpriteAnimationClip::_wrapMode);
}

void KeltoSpriteAnimationClip::FrameList::Read(const XmlNode& node, LoadContext& context) {
    // Naming the vector type has the list read as a plain vector of frames, not as a FrameList.
    if (!node.Children.empty()) return ReadField<std::vector<KeltoSpriteAnimationFrame>>(*this, node, context);
    clear();
    // Frames made from bare sprites keep the default event fields, so their trigger flag is false.
    for (const SpriteReference& sprite : SpriteReference::ReadList(node, context))
        emplace_back(sprite);
}

}
