/*
 * Blends clips into poses and writes them to the objects under a root. Bind gives each track a
 * slot, shared by all tracks with the same path, property and number count. Mix adds weighted
 * samples to the slots, NextLayer lays the sums over the layers below, and Show writes the result.
 * A slot remembers its rest value from when it was first found. GetShownPose and ShowPose save a
 * pose and put it back, and Raise sends events to the objects that have the methods.
 */
#include "engine/animation/ClipRig.h"

#include "engine/animation/Animator.h"
#include "engine/reflection/TypeInfo.h"

#include <algorithm>

namespace Engine {

namespace {

bool HasBoundMethod(const SceneObject& object, std::string_view method) {
    return std::ranges::any_of(object.GetComponents<Component>(), [method](const Ref<Component>& component) {
        return component->GetType().GetFields().FindMethod(method) != nullptr;
    });
}

}

void ClipRig::Check(SceneObject& root, const std::vector<std::shared_ptr<AnimationClip>>& clips) {
    // A rig for this check alone, whose slots go when it ends. A missing child is an error here,
    // while Bind lets it pass.
    ClipRig rig(root);
    for (const auto& clip : clips) {
        for (const ClipTrack& track : clip->GetTracks())
            if (!rig.FindObject(track.Path))
                clip->Fail(track.Line, fmt::format("{} has no child \"{}\"", root.GetName(), track.Path));
        rig.Bind(clip);
        for (const ClipEvent& event : clip->GetEvents())
            if (!event.IsForAnimator && !rig.FindReceiver(event))
                clip->Fail(event.Line, fmt::format("nothing on {} has a method \"{}\"", root.GetName(), event.Method));
    }
}

void ClipRig::Bind(const std::shared_ptr<AnimationClip>& clip) {
    // A clip is bound once, so calling this for each Mix costs little.
    if (m_Bindings.contains(clip)) return;
    std::vector<Slot*> slots;
    for (const ClipTrack& track : clip->GetTracks()) {
        try {
            // A missing child still takes its place in the list as null, since Mix pairs slots
            // with tracks by index.
            const Slot* slot = slots.emplace_back(FindSlot(track));
            if (!slot || !slot->Channel.CheckText) continue;
            for (const Curve::Key& key : track.Keys.GetKeys())
                slot->Channel.CheckText(key.Text);
        } catch (const Error& error) {
            clip->Fail(track.Line, fmt::format("{} of \"{}\": {}", track.Property, track.Path, error.what()));
        }
    }
    // Stored only after every track has passed, so a clip that failed is not taken for bound.
    m_Bindings[clip] = std::move(slots);
}

void ClipRig::Mix(const std::shared_ptr<AnimationClip>& clip, float time, float weight) {
    Bind(clip);
    const std::vector<Slot*>& slots = m_Bindings[clip];
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i];
        if (!slot) continue;
        // The first clip to touch a slot in a pose starts it from rest, so weights that add up to
        // less than 1 blend with the rest value.
        if (!std::exchange(slot->IsInPose, true)) {
            slot->Below = slot->Rest;
            slot->Text = slot->Channel.RestText;
        }
        const Curve& keys = clip->GetTracks()[i].Keys;
        slot->Sum += keys.Sample(time) * weight;
        slot->Weight += weight;
        // Texts cannot be blended. One with a weight of 0.5 or more replaces what was there, and
        // of two such the later wins.
        if (slot->Channel.WriteText && weight >= 0.5f) slot->Text = keys.GetKeyAt(time).Text;
    }
}

void ClipRig::NextLayer() {
    for (auto& [key, slot] : m_Slots) {
        // With 10 below and a sample of 20 at weight 0.25, the sum is 5 and the result 5 + 10 *
        // 0.75 = 12.5. A slot without weight keeps what is below it.
        slot.Below = slot.Sum + slot.Below * (1 - slot.Weight);
        slot.Sum = Vector4(0);
        slot.Weight = 0;
    }
}

void ClipRig::Show(eOthers others) {
    // Folds in what was mixed since the last layer. If nothing was, this changes no value.
    NextLayer();
    // First, since two slots can cover the same numbers, as "position" and "y" do.
    for (auto& [key, slot] : m_Slots)
        if (others == eOthers::RESTORE && slot.WasInPose && !slot.IsInPose)
            slot.Write(slot.Rest, slot.Channel.RestText);
    for (auto& [key, slot] : m_Slots) {
        // Moves the mark on, so that the next pose starts empty and can tell which slots this one
        // held.
        slot.WasInPose = std::exchange(slot.IsInPose, false);
        if (slot.WasInPose) slot.Write(slot.Below, slot.Text);
    }
}

ClipRig::Pose ClipRig::GetShownPose() const {
    Pose pose;
    // Values are saved by key and not by slot, so ShowPose can look them up again and pass over
    // those the rig lacks.
    for (const auto& [key, slot] : m_Slots)
        if (slot.WasInPose) pose.m_Values.emplace_back(key, slot.Below, slot.Text);
    return pose;
}

void ClipRig::ShowPose(const Pose& pose) {
    std::vector<std::pair<Slot*, const std::tuple<SlotKey, Vector4, std::optional<std::string>>*>> shown;
    for (const auto& value : pose.m_Values)
        if (const auto found = m_Slots.find(std::get<0>(value)); found != m_Slots.end())
            shown.emplace_back(&found->second, &value);
    const auto isShown = [&](const Slot& slot) {
        return std::ranges::any_of(shown, [&](const auto& entry) { return entry.first == &slot; });
    };
    // Rest first, since two slots can cover the same numbers, as "position" and "y" do.
    for (auto& [key, slot] : m_Slots) {
        if (slot.WasInPose && !isShown(slot)) slot.Write(slot.Rest, slot.Channel.RestText);
        // Marks the pose as the shown one, so that a later Show can restore what it moved.
        slot.WasInPose = isShown(slot);
    }
    for (const auto& [slot, value] : shown) {
        // Kept in the slot too, so that GetShownPose gives this pose back.
        slot->Below = std::get<1>(*value);
        slot->Text = std::get<2>(*value);
        slot->Write(slot->Below, slot->Text);
    }
}

void ClipRig::Raise(const std::vector<const ClipEvent*>& events) const {
    // The receiver is looked up just before each call, since an earlier event's method may have
    // changed the tree. An event that nobody takes is dropped.
    for (const ClipEvent* event : events)
        if (const Ref<SceneObject> receiver = FindReceiver(*event))
            Guarded(event->Method, [&] { receiver->CallMethod(event->Method, event->Argument); });
}

void ClipRig::Slot::Write(Vector4 numbers, const std::optional<std::string>& text) const {
    // A text slot with no known text, such as the rest of a field that is not a string, is left as
    // it is.
    if (Channel.Write)
        Channel.Write(numbers);
    else if (text)
        Channel.WriteText(*text);
}

ClipRig::Slot* ClipRig::FindSlot(const ClipTrack& track) {
    // The first key speaks for the whole track, so a track of numbers must have at least one key.
    const int count = track.Keys.HasText() ? 0 : track.Keys.GetKeys().front().Count;
    // The count is part of the key because it can change what a property means: "rotation" turns
    // about z with one number and about three axes with more.
    const SlotKey key(track.Path, track.Property, count);
    // Bindings keep these pointers, so slots must not move or be removed while the rig lives.
    if (const auto known = m_Slots.find(key); known != m_Slots.end()) return &known->second;

    // The game may have taken the child away since the clip was checked.
    const Ref<SceneObject> object = FindObject(track.Path);
    if (!object) return nullptr;
    const ClipChannel channel = ClipChannel::Find(*object, track.Property, count);
    // Rest is read before any clip writes through this slot.
    return &(m_Slots[key] = {.Channel = channel, .Rest = channel.Read ? channel.Read() : Vector4(0)});
}

Ref<SceneObject> ClipRig::FindObject(const std::string& path) const {
    // An empty path means the root itself. Otherwise a match by FindChild wins over a deeper
    // descendant.
    if (!m_Root || path.empty()) return m_Root;
    const Ref<SceneObject> child = m_Root->FindChild(path);
    return child ? child : m_Root->FindDescendant(path);
}

Ref<SceneObject> ClipRig::FindReceiver(const ClipEvent& event) const {
    // Climbs from the event's object through its parents, past the root if need be, to the first
    // with the method.
    for (Ref<SceneObject> object = FindObject(event.Path); object; object = object->GetParent()) {
        // An animator's event does not climb into an object below the root that has an Animator of
        // its own.
        if (event.IsForAnimator && object != m_Root && object->GetComponent<Animator>()) break;
        if (HasBoundMethod(*object, event.Method)) return object;
    }
    return nullptr;
}

}
