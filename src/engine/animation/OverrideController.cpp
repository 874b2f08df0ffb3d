/*
 * Takes over the graph of a base controller and swaps clips by name when they are resolved. A base
 * must be set before clips are resolved, since a clip without a replacement is handed on to it.
 */
#include "engine/animation/OverrideController.h"

#include "engine/animation/ClipList.h"
#include "engine/reflection/Fields.h"

namespace Engine {

namespace {

struct OverrideElement {
    static void Describe(Fields<OverrideElement>& fields) {
        fields.Required("base", &OverrideElement::Base);
        fields.Optional("clips", &OverrideElement::Clips);
        // Another name for the same list.
        fields.Optional("Clip", &OverrideElement::Clips);
    }

    std::shared_ptr<AnimatorController> Base;
    ClipList Clips;
};

}

REGISTER_TYPE(OverrideController, AnimatorController);

void OverrideController::SetBase(std::shared_ptr<AnimatorController> base) {
    RequireArgument(base, "base");
    // The graph is fetched before `base` is moved from.
    m_Graph = base->GetGraph();
    m_Base = std::move(base);
    m_Overrides.clear();
}

std::vector<OverrideController::Pair> OverrideController::GetOverrides() const {
    std::vector<Pair> pairs;
    for (const Clip& clip : GetBaseClips())
        pairs.emplace_back(clip, FindOverride(clip));
    return pairs;
}

// Accepts what `GetOverrides` returns: a pair without a replacement puts the base clip back. The
// first clip of a pair must not be null, as its name is the key.
void OverrideController::ApplyOverrides(const std::vector<Pair>& pairs) {
    for (const auto& [baseClip, clip] : pairs)
        SetOverride(baseClip->GetName(), clip);
}

// A null clip is stored, not erased; `FindOverride` gives null in both cases. The name is not
// checked against the base here, as it is in `Read`.
void OverrideController::SetOverride(std::string_view baseClipName, Clip clip) {
    if (clip) AnimatorGraph::AddClipEvents(*clip);
    m_Overrides[std::string(baseClipName)] = std::move(clip);
}

OverrideController::Clip OverrideController::Resolve(const Clip& baseClip) const {
    const Clip clip = FindOverride(baseClip);
    // Asking the base, instead of returning `baseClip`, lets overrides stack: if the base turns
    // "run" into "sprint" and nothing here replaces "run", the result is "sprint".
    return clip ? clip : m_Base->Resolve(baseClip);
}

void OverrideController::Read(const XmlNode& element, LoadContext& context) {
    OverrideElement written;
    ReadField(written, element, context);
    // The base goes first, because setting it clears the replacements added below.
    SetBase(written.Base);
    const std::vector<Clip> baseClips = GetBaseClips();
    for (const Clip& clip : written.Clips.Clips) {
        if (std::ranges::find(baseClips, clip->GetName(), &Asset::GetName) == baseClips.end())
            element.Fail(fmt::format("The base has no clip \"{}\"", clip->GetName()));
        SetOverride(clip->GetName(), clip);
    }
}

OverrideController::Clip OverrideController::FindOverride(const Clip& baseClip) const {
    const auto found = m_Overrides.find(baseClip->GetName());
    return found == m_Overrides.end() ? nullptr : found->second;
}

}
