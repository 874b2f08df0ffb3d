#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <set>
#include <vector>

namespace Engine {

class Graphic;

/// Turns fingers and keys into the events of screen-space elements, and holds the selection. There may be several;
/// only the current one works, and it does nothing while disabled.
class EventSystem : public Component {
public:
    static void Describe(Fields<EventSystem>& fields);

    struct Hit {
        Ref<Graphic> Target;
        /// Where the pointer meets the element's plane.
        Vector3 WorldPosition{0};
    };

    /// The one made current last, or else the first enabled one to come. Stays current while disabled.
    static Ref<EventSystem> GetCurrent();
    static void SetCurrent(Ref<EventSystem> system);
    /// Whether there is a current event system and it is enabled.
    static bool IsCurrentEnabled();

    /// In whole screen pixels: a press that moves this far becomes a drag.
    int GetDragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(int pixels) { m_DragThreshold = pixels; }
    bool IsSendingNavigationEvents() const { return m_SendNavigationEvents; }
    void SetSendingNavigationEvents(bool isSending) { m_SendNavigationEvents = isSending; }
    /// Selected when an arrow key is pressed while nothing is.
    Ref<SceneObject> GetFirstSelected() const { return m_FirstSelected; }
    void SetFirstSelected(Ref<SceneObject> object) { m_FirstSelected = std::move(object); }

    Ref<SceneObject> GetSelected() const { return m_Selected; }
    /// Deselects the old object and selects the new one; nothing deselects. A call from within a selection change is
    /// ignored.
    void SetSelected(Ref<SceneObject> object);

    /// The elements that can take touches at this screen point, the topmost first.
    std::vector<Hit> RaycastAll(Vector2 screenPoint) const;
    /// Whether the pointer (a finger's id) is over an element that takes touches.
    bool IsPointerOverElement(int pointerId) const;
    /// Ends every press and hover without a click, as when touches are taken away.
    void CancelPointers();

    /// The nearest object, on or above `object`, with a running component of the handler type `T`.
    template <class T>
    static Ref<SceneObject> FindHandler(Ref<SceneObject> object);
    /// Calls `action` with each running component of the handler type `T` on the object. Answers whether there was one.
    template <class T, class F>
    static bool Execute(const Ref<SceneObject>& object, F&& action);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void EachFrame() override;

private:
    void ProcessPointers();
    void ProcessPress(PointerEventData& pointer);
    void ProcessMove(PointerEventData& pointer);
    void ProcessRelease(PointerEventData& pointer);
    void ProcessNavigation();
    void UpdateHover(PointerEventData& pointer, Ref<SceneObject> over);
    Ref<SceneObject> RaycastTop(Vector2 screenPoint) const;

    int m_DragThreshold = 10;
    bool m_SendNavigationEvents = true;
    Ref<SceneObject> m_FirstSelected;
    Ref<SceneObject> m_Selected;
    bool m_IsSelecting = false;
    std::map<int, PointerEventData> m_Pointers;
    int m_CancelCount = 0;
};

template <class T>
Ref<SceneObject> EventSystem::FindHandler(Ref<SceneObject> object) {
    for (SceneObject* at = object.Get(); at; at = at->GetParent().Get())
        for (const Ref<T>& handler : at->GetComponents<T>())
            if (const auto* component = dynamic_cast<const Component*>(handler.Get());
                component && component->IsActiveAndEnabled())
                return at;
    return {};
}

template <class T, class F>
bool EventSystem::Execute(const Ref<SceneObject>& object, F&& action) {
    if (!object) return false;
    bool found = false;
    for (const Ref<T>& handler : object->GetComponents<T>()) {
        const auto* component = dynamic_cast<const Component*>(handler.Get());
        if (!handler || !component || !component->IsActiveAndEnabled()) continue;
        found = true;
        action(*handler);
    }
    return found;
}

}
