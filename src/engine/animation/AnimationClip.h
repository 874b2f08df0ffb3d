#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/WrapMode.h"
#include "engine/resources/Asset.h"

#include <deque>

namespace Engine {

/// One property of one object over time.
struct ClipTrack {
    /// From the playing object, or the name of an object at any depth; empty for the playing object itself.
    std::string Path;
    std::string Property;
    Curve Keys;
    int Line = 0;
};

/// Calls a method by name, on the object at the path or else the nearest one above it that has the method.
struct ClipEvent {
    static void Describe(Fields<ClipEvent>& fields);

    float Time = 0;
    std::string Method;
    std::string Argument = {};
    std::string Path = {};
    /// One of the two that an `Animator` adds to its clips. They need no receiver.
    bool IsForAnimator = false;
    int Line = 0;
};

/// Keys and events for an object and its children, played by a `ClipPlayer` or an `Animator`.
class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length);

    float GetLength() const { return m_Length; }
    eWrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(eWrapMode wrap) { m_WrapMode = wrap; }

    const std::vector<ClipTrack>& GetTracks() const { return m_Tracks; }
    /// The events stay where they are when more are added.
    const std::deque<ClipEvent>& GetEvents() const { return m_Events; }
    bool HasEvent(std::string_view method) const;
    void AddEvent(ClipEvent event) { m_Events.push_back(std::move(event)); }

    /// Throws a `LoadError` that points at a line of the clip's file.
    [[noreturn]] void Fail(int line, std::string_view message) const;

protected:
    void Read(const XmlNode& element, LoadContext& context) override;

private:
    void ReadTracks(const XmlNode& element, std::optional<float> length, eEase ease);

    float m_Length = 0;
    eWrapMode m_WrapMode = eWrapMode::Default;
    std::vector<ClipTrack> m_Tracks;
    std::deque<ClipEvent> m_Events;
    std::string m_File;
};

}
