/*
 * Turns the name of a property into functions that read and write it on a scene object. Find
 * splits off a trailing lane such as ".x", FindWholeChannel picks the property by name, and
 * SliceChannel narrows the result to as many numbers as the keys give. Built-in names are tried
 * before the fields of components. Names and key sizes that do not fit throw while the channel is
 * being found, not while it is played.
 */
#include "engine/animation/ClipChannel.h"

#include "engine/animation/IClipTextChecker.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

/// Reads and writes through a target that may go away.
template <class T, class Read, class Write>
ClipChannel ChannelOf(T& target, int count, Read read, Write write) {
    // Both functions keep this reference and test it at each call. Once the target is gone,
    // reading gives zeros.
    const Ref<T> ref = target;
    return {count, [=] { return ref ? Vector4(read(*ref)) : Vector4(0); },
            [=](Vector4 value) {
                if (ref) write(*ref, value);
            }};
}

// Numbers are relative to the origin. With an origin of (2, 0, 0), a key of (1, 0, 0) puts the
// object at (3, 0, 0), and the resting place reads as 0.
ClipChannel PositionChannel(SceneObject& object, Vector3 origin) {
    return ChannelOf(
        object, 3, [=](SceneObject& o) { return Vector4(o.GetLocalPosition() - origin, 0); },
        [=](SceneObject& o, Vector4 value) { o.SetLocalPosition(origin + Vector3(value)); });
}

/// Angles read from -180 to 180, so that a fade to or from rest turns the short way.
ClipChannel RotationChannel(SceneObject& object, int count) {
    // An angle of 350 reads as -10, so a fade to 0 turns by 10 degrees and not by 350.
    const auto angles = [](SceneObject& o) {
        const Vector3 euler = o.GetLocalEulerAngles();
        return Vector4(Math::DeltaAngle(0, euler.x), Math::DeltaAngle(0, euler.y), Math::DeltaAngle(0, euler.z), 0);
    };
    // Keys of one number turn the object about z alone.
    if (count > 1)
        return ChannelOf(object, 3, angles,
                         [](SceneObject& o, Vector4 value) { o.SetLocalEulerAngles(Vector3(value)); });
    // The x and y angles are taken once, when the channel is found, and written back with every z.
    // Changes made to them later are overwritten.
    const Vector4 rest = angles(object);
    return ChannelOf(
        object, 1, [=](SceneObject& o) { return angles(o).z; },
        [=](SceneObject& o, Vector4 value) {
            o.SetLocalEulerAngles({rest.x, rest.y, value.x});
        });
}

ClipChannel MaterialChannel(SceneObject& object, const std::string& name) {
    const Ref<Renderer> renderer = object.GetComponent<Renderer>();
    if (!renderer) throw FormatError("it has no renderer");
    return ChannelOf(
        *renderer, 4,
        [=](Renderer& r) { return r.GetSharedMaterial() ? r.GetSharedMaterial()->GetVector(name) : Vector4(1); },
        [=](Renderer& r, Vector4 value) {
            if (r.GetSharedMaterial()) r.GetMaterial()->SetVector(name, value);
        });
}

/// The alpha of the materials of a whole tree.
ClipChannel OpacityChannel(SceneObject& object) {
    // The first renderer found stands for the whole tree, inactive children included.
    const auto read = [](SceneObject& o) {
        const Ref<Renderer> first = o.GetComponentInChildren<Renderer>(eSearch::INCLUDE_INACTIVE);
        return first && first->GetSharedMaterial() ? first->GetSharedMaterial()->GetColor().a : 1.0f;
    };
    return ChannelOf(object, 1, read, [](SceneObject& o, Vector4 value) {
        // The tree is searched at each write, so children added later fade too. All materials take
        // the same alpha, whatever each had before, and a value of 1.2 is written as 1.
        for (const Ref<Renderer>& renderer : o.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
            if (const auto& material = renderer->GetMaterial())
                material->SetColor(material->GetColor().WithAlpha(Math::Clamp01(value.x)));
    });
}

ClipChannel TextChannel(Ref<Component> component, const FieldInfo* field) {
    ClipChannel channel;
    // Only a field with exactly these operations holds a plain string, which is what makes the
    // cast below valid. Other fields have no rest text, so they cannot be put back to it.
    if (field->Operations == Detail::OperationsOf<std::string, true>())
        channel.RestText =
            *static_cast<std::string*>(field->Locate(static_cast<Described*>(&*component), field->Member));
    // A component that is no IClipTextChecker has its texts accepted without a check.
    channel.CheckText = [=](const std::string& text) {
        if (const auto checker = component.As<IClipTextChecker>()) checker->CheckClipText(field->Name, text);
    };
    channel.WriteText = [=](const std::string& text) {
        if (!component) return;
        LoadContext context;
        // The text goes through the field's own reader, as if it stood in a loaded file, so any
        // field that can be read from text can be animated.
        field->Read(*component, XmlNode{field->Name, text, {}, {}, "clip"}, context);
        component->WhenAnimated();
    };
    return channel;
}

ClipChannel FieldChannel(Component& component, const FieldInfo* field) {
    // A field that cannot be given as numbers is animated by text.
    if (field->Operations->Channels == 0) return TextChannel(component, field);
    return ChannelOf(
        component, field->Operations->Channels, [=](Component& c) { return field->GetNumbers(c); },
        [=](Component& c, Vector4 value) {
            // Goes through SetEnabled and not straight to the field, and returns without calling
            // WhenAnimated. Half or more is on: 0.5 enables, 0.4 disables.
            if (field->Name == "enabled") return c.SetEnabled(value.x >= 0.5f);
            field->SetNumbers(c, value);
            c.WhenAnimated();
        });
}

/// "field" of the first component that has it, or "Type.field".
ClipChannel FindFieldChannel(SceneObject& object, const std::string& property) {
    const size_t dot = property.find('.');
    for (const Ref<Component>& component : object.GetComponents<Component>()) {
        if (dot != std::string::npos && component->GetTypeName() != property.substr(0, dot)) continue;
        // Without a dot, npos + 1 wraps round to 0, so the whole property is taken as the field's
        // name.
        if (const FieldInfo* field = component->GetType().GetFields().FindField(property.substr(dot + 1)))
            return FieldChannel(*component, field);
    }
    throw FormatError("there is no such field");
}

// A component's field that shares one of these names must be written as "Type.field" to be
// reached. The count matters to "rotation" alone.
ClipChannel FindWholeChannel(SceneObject& object, const std::string& property, int count) {
    constexpr std::string_view MATERIAL = "material.";
    if (property == "position") return PositionChannel(object, Vector3(0));
    // The origin is where the object stands now, when the channel is found.
    if (property == "offset") return PositionChannel(object, object.GetLocalPosition());
    if (property == "rotation") return RotationChannel(object, count);
    if (property == "opacity") return OpacityChannel(object);
    if (property.starts_with(MATERIAL)) return MaterialChannel(object, property.substr(MATERIAL.size()));
    if (property == "scale")
        return ChannelOf(
            object, 3, [](SceneObject& o) { return Vector4(o.GetLocalScale(), 0); },
            [](SceneObject& o, Vector4 value) { o.SetLocalScale(Vector3(value)); });
    if (property == "active")
        return ChannelOf(
            object, 1, [](SceneObject& o) { return o.IsActiveSelf() ? 1.0f : 0.0f; },
            [](SceneObject& o, Vector4 value) { o.SetActive(value.x >= 0.5f); });
    return FindFieldChannel(object, property);
}

/// Some of a channel's numbers. Writing leaves the others as they are, and is skipped when nothing would change.
ClipChannel SliceChannel(ClipChannel whole, int first, int count) {
    // A count of 0 means that the keys are texts, which a channel of numbers cannot take.
    if (count == 0) throw FormatError("its keys must be numbers");
    if (first + count > whole.Count) throw FormatError("its keys have too many numbers");
    const auto read = [=] {
        const Vector4 all = whole.Read();
        Vector4 slice(0);
        // The slice starts at lane 0 wherever it came from: lane 1 of (4, 5, 6, 0) reads as (5, 0,
        // 0, 0).
        std::copy_n(&all[first], count, &slice[0]);
        return slice;
    };
    const auto write = [=](Vector4 slice) {
        // Read afresh at each write, so that the other lanes keep what was written to them since.
        // Writing 7 to lane 1 of (1, 2, 3, 0) gives (1, 7, 3, 0).
        const Vector4 before = whole.Read();
        Vector4 after = before;
        std::copy_n(&slice[0], count, &after[first]);
        if (after != before) whole.Write(after);
    };
    return {count, read, write};
}

}

ClipChannel ClipChannel::Find(SceneObject& object, const std::string& property, int count) {
    // A bare axis is short for a lane of the position.
    if (property == "x" || property == "y" || property == "z") return Find(object, "position." + property, count);

    constexpr std::string_view LANES = "xyzwrgba";
    const size_t size = property.size();
    // The size test asks for at least one character before the dot.
    if (const size_t lane = LANES.find(property.back()); size > 2 && property[size - 2] == '.' && lane != LANES.npos) {
        // Asks for four numbers so that "rotation" gives all three angles, and not z alone.
        const ClipChannel whole = FindWholeChannel(object, property.substr(0, size - 2), 4);
        // Both halves of LANES name the same four lanes: "g" is at 5, and 5 % 4 is 1, as for "y".
        // The outer slice refuses keys that are texts or have more than one number.
        return SliceChannel(SliceChannel(whole, static_cast<int>(lane % 4), 1), 0, count);
    }

    const ClipChannel whole = FindWholeChannel(object, property, count);
    // Keys with fewer numbers than the property leave the rest of it alone: two numbers for
    // "position" do not touch z.
    return whole.WriteText ? whole : SliceChannel(whole, 0, count);
}

}
