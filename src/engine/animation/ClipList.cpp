/*
 * Adds clips to one list, either from a Clip element that holds the clip itself or from a field of
 * resource keys.
 */
#include "engine/animation/ClipList.h"

#include "engine/reflection/FieldValues.h"
#include "engine/resources/Resources.h"

namespace Engine {

void ClipList::Read(const XmlNode& node, LoadContext& context) {
    std::vector<std::shared_ptr<AnimationClip>> added;
    if (node.Name == "Clip") {
        if (!node.FindAttribute("name")) node.Fail("A clip needs a name");
        // The copy is renamed so that it is read as an AnimationClip, which the cast relies on.
        XmlNode element = node;
        element.Name = "AnimationClip";
        added.push_back(std::static_pointer_cast<AnimationClip>(Resources::ReadAsset(element)));
    } else {
        ReadField(added, node, context);
    }
    for (const auto& clip : added) {
        if (!clip) node.Fail("A clip is missing from the list");
        // Compares with clips from earlier calls too, so names are unique over the whole field.
        if (std::ranges::find(Clips, clip->GetName(), &Asset::GetName) != Clips.end())
            node.Fail(fmt::format("There are two clips named \"{}\"", clip->GetName()));
        Clips.push_back(clip);
    }
}

}
