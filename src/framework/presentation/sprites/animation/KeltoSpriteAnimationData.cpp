/*
 * Loads the clips of an animated sprite, finds them by name and keeps copies of the component
 * independent. A clip's id is its position in the list, so inserting, removing or reordering clips
 * changes the ids.
 */
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationData.h"

#include "engine/reflection/Fields.h"

namespace Kelto::Sprites::Animations {

REGISTER_TYPE(KeltoSpriteAnimationData, Component);

void KeltoSpriteAnimationData::Describe(Fields<KeltoSpriteAnimationData>& fields) {
    fields.Optional("animationClips", &KeltoSpriteAnimationData::_animationClips);
}

int KeltoSpriteAnimationData::GetClipIdByName(std::string_view name) const {
    // The search is linear and case-sensitive, and with duplicate names the first clip wins.
    const auto found = std::ranges::find(_animationClips, name, &KeltoSpriteAnimationClip::GetClipName);
    return found == _animationClips.end() ? -1 : static_cast<int>(found - _animationClips.begin());
}

// A copied list of shared pointers still refers to the original's clips, so each is replaced by a
// clone; otherwise editing one component would change the other. The list must hold no null
// pointer.
void KeltoSpriteAnimationData::WhenCopied(const Described&) {
    for (std::shared_ptr<KeltoSpriteAnimationClip>& clip : _animationClips)
        clip = std::make_shared<KeltoSpriteAnimationClip>(*clip);
}

void KeltoSpriteAnimationData::ClipList::Read(const XmlNode& node, LoadContext& context) {
    clear();
    for (const XmlNode& item : ReadListItems(node))
        ReadField(*emplace_back(std::make_shared<KeltoSpriteAnimationClip>()), item, context);
}

}
