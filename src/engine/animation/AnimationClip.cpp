/*
 * Builds a clip from its XML element. Read takes the clip's own attributes first, then turns each
 * child into tracks or an event, handing the clip's ease down as the default. While the children
 * are read, m_Length grows to the latest key or event. Only at the end is it checked against the
 * written length and replaced by it.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/reflection/Fields.h"
#include "engine/resources/Documents.h"

namespace Engine {

namespace {

// The fallback stands in for a missing attribute only; a name that ParseEase does not know is an
// error. The attribute is therefore never null where the message uses its text.
eEase ReadClipEase(const XmlNode& element, eEase fallback) {
    const XmlNode* attribute = element.FindAttribute("ease");
    const std::optional<eEase> ease = attribute ? ParseEase(attribute->Text) : fallback;
    if (!ease) element.Fail(fmt::format("There is no ease \"{}\"", attribute->Text));
    return *ease;
}

Curve ReadTrackKeys(const XmlNode& attribute, std::optional<float> length, eEase ease) {
    std::vector<Curve::Key> keys = Curve::Parse(attribute.Text, length, ease).GetKeys();
    for (Curve::Key& key : keys) {
        // As on an object, one number scales both x and y.
        if (attribute.Name == "scale" && key.Count == 1) {
            // A scale key of "2" becomes (2, 2) with a count of 2, so it can stand beside keys
            // that give x and y separately.
            key.Value.y = key.Value.x;
            key.Count = 2;
        }
        // Every key is compared with the first one. A count of 0 on either side is exempt.
        if (key.Count > 0 && keys.front().Count > 0 && key.Count != keys.front().Count)
            throw FormatError(fmt::format("The keys of {} differ in how many numbers they have", attribute.Name));
    }
    return Curve(std::move(keys));
}

}

REGISTER_TYPE(AnimationClip, Asset);

// The line number and IsForAnimator are no fields of the XML: Read sets the line, and
// AnimatorGraph sets the flag on the events it adds.
void ClipEvent::Describe(Fields<ClipEvent>& fields) {
    fields.Required("at", &ClipEvent::Time);
    fields.Required("call", &ClipEvent::Method);
    fields.Optional("with", &ClipEvent::Argument);
    fields.Optional("on", &ClipEvent::Path);
}

AnimationClip::AnimationClip(std::string name, float length) : m_Length(length) { SetName(std::move(name)); }

bool AnimationClip::HasEvent(std::string_view method) const {
    return std::ranges::find(m_Events, method, &ClipEvent::Method) != m_Events.end();
}

void AnimationClip::Fail(int line, std::string_view message) const {
    throw LoadError(m_File, line, fmt::format("Clip {}: {}", GetName(), message));
}

void AnimationClip::Read(const XmlNode& element, LoadContext& context) {
    // Tracks and events keep just a line number, so the clip holds the file name for a later Fail.
    m_File = element.File;
    // Stays empty when no length is written, which is not the same as a written length of 0.
    std::optional<float> length;
    for (const XmlNode& attribute : element.Attributes) {
        if (attribute.Name == "length")
            ReadField(length, attribute, context);
        else if (attribute.Name == "wrap")
            ReadField(m_WrapMode, attribute, context);
        else if (attribute.Name != "ease")
            attribute.Fail(fmt::format("A clip has no attribute \"{}\"", attribute.Name));
    }

    // The ease is resolved from the inside out: the track's own, else the clip's, else
    // IN_OUT_SINE.
    const eEase ease = ReadClipEase(element, eEase::IN_OUT_SINE);
    for (const XmlNode& child : element.Children) {
        if (child.Name == "Track") {
            Documents::Blame(child, [&] { ReadTracks(child, length, ReadClipEase(child, ease)); });
        } else if (child.Name == "Event") {
            ReadField(m_Events.emplace_back(), child, context);
            m_Events.back().Line = child.Line;
            m_Length = std::max(m_Length, m_Events.back().Time);
        } else {
            child.Fail("A clip holds only Track and Event elements");
        }
    }
    // With the last key at 1.5 and an event at 2, m_Length is 2 here. A written length of 1.8
    // fails, 3 makes the clip 3 long, and none leaves it at 2.
    if (length && *length < m_Length) element.Fail("A key or an event lies beyond the clip's length");
    m_Length = length.value_or(m_Length);
}

// Each attribute other than "of" and "ease" names a property and becomes a track of its own, so
// one element can move several properties of the same object. Without "of" the path is empty.
void AnimationClip::ReadTracks(const XmlNode& element, std::optional<float> length, eEase ease) {
    const std::string path = element.GetAttribute("of").value_or("");
    for (const XmlNode& attribute : element.Attributes) {
        if (attribute.Name == "of" || attribute.Name == "ease") continue;
        m_Tracks.push_back({path, attribute.Name, ReadTrackKeys(attribute, length, ease), element.Line});
        // Takes the last key as the latest, and needs the curve to have at least one key.
        m_Length = std::max(m_Length, m_Tracks.back().Keys.GetKeys().back().Time);
    }
}

}
