/*
 * Each frame the current system compares the fingers from Input with the pointer records it keeps,
 * and sends press, move, release and hover events to the elements under them. A raycast picks the
 * topmost graphic, FindHandler climbs from it to the nearest object that handles the event, and
 * Execute calls the handlers there. Arrow, submit and back keys then go to the selected object.
 * Handlers run in the middle of this work and may call back in, so records are detached or copied
 * before events go out.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/reflection/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiCanvas.h"

#include <ranges>

namespace Engine {

namespace {

// Enabled keeps the order of enabling. Current need not be in it: a system that is switched off
// while no other is enabled stays current.
struct Systems {
    std::vector<Ref<EventSystem>> Enabled;
    Ref<EventSystem> Current;
};

Systems& GetSystems() {
    static Systems systems;
    return systems;
}

}

REGISTER_TYPE(EventSystem, Component);

void EventSystem::Describe(Fields<EventSystem>& fields) {
    fields.Optional("dragThreshold", &EventSystem::m_DragThreshold);
    fields.Optional("sendNavigationEvents", &EventSystem::m_SendNavigationEvents);
    fields.Optional("firstSelected", &EventSystem::m_FirstSelected);
}

Ref<EventSystem> EventSystem::GetCurrent() { return GetSystems().Current; }

// The outgoing system is no longer processed once it is replaced, so its presses and hovers are
// ended first; otherwise its elements would stay pressed. Setting the system that is already
// current cancels nothing, and null leaves no current system.
void EventSystem::SetCurrent(Ref<EventSystem> system) {
    Systems& systems = GetSystems();
    if (systems.Current && systems.Current != system) systems.Current->CancelPointers();
    systems.Current = std::move(system);
}

bool EventSystem::IsCurrentEnabled() {
    const Ref<EventSystem> current = GetCurrent();
    return current && current->IsActiveAndEnabled();
}

// The new selection is stored before the handlers run, so GetSelected called from OnDeselect
// already answers the new object. Null on either side is fine, because Execute ignores it.
void EventSystem::SetSelected(Ref<SceneObject> object) {
    if (m_IsSelecting || object == m_Selected) return;
    m_IsSelecting = true;
    const Ref<SceneObject> old = std::exchange(m_Selected, object);
    Guarded("deselecting",
            [&] { Execute<IDeselectHandler>(old, [](IDeselectHandler& handler) { handler.OnDeselect(); }); });
    Guarded("selecting", [&] { Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); }); });
    // While this flag stays true, later selection changes are ignored, so it has to be reset after
    // both handlers.
    m_IsSelecting = false;
}

// Canvases come in touch order and each canvas's entries are walked from last to first, so the
// front of the result is the topmost hit. A canvas that has no point for this screen position is
// skipped.
std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Hit> hits;
    for (const Ref<UiCanvas>& canvas : UiCanvas::GetRootsByTouchOrder()) {
        const std::optional<Vector3> world = canvas->ScreenToWorld(screenPoint);
        if (!world) continue;
        const std::vector<UiCanvas::Entry>& entries = canvas->GetEntries();
        for (const UiCanvas::Entry& entry : std::views::reverse(entries)) {
            const Ref<Graphic>& graphic = entry.Source;
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->IsRaycastTarget() || !entry.BlocksRaycasts)
                continue;
            // The clip is compared with the world point, not with a point in the graphic's own
            // space.
            if (entry.Clip && !entry.Clip->Contains(Vector2(*world))) continue;
            // One mask that does not let the point through is enough to reject the graphic; a mask
            // reference that has become null no longer counts.
            const bool isMasked =
                std::ranges::any_of(entry.Masks, [&](const Ref<Mask>& mask) { return mask && !mask->Lets(*world); });
            if (isMasked) continue;
            if (graphic->IsRaycastLocationValid(graphic->GetObject().InverseTransformPoint(*world)))
                hits.push_back({graphic, *world});
        }
    }
    return hits;
}

Ref<SceneObject> EventSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<Hit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : Ref<SceneObject>(hits.front().Target->GetObject());
}

// Answers from the hover recorded when the pointers were last processed, without a new raycast. An
// unknown id is over nothing.
bool EventSystem::IsPointerOverElement(int pointerId) const {
    const auto found = m_Pointers.find(pointerId);
    return found != m_Pointers.end() && found->second.PointerEnter;
}

// Raising the count tells a running ProcessPointers to drop its copy. The map is emptied before
// the handlers are called, so a nested call finds no pointers left and none is released twice. The
// releases still send pointer up, end drag and exit, but no click.
void EventSystem::CancelPointers() {
    ++m_CancelCount;
    std::map<int, PointerEventData> pointers = std::exchange(m_Pointers, {});
    for (auto& [id, pointer] : pointers) {
        pointer.IsEligibleForClick = false;
        ProcessRelease(pointer);
    }
}

// An enabled current system keeps its place: if A is current and enabled, enabling B just adds B
// to the list.
void EventSystem::WhenEnabled() {
    Systems& systems = GetSystems();
    systems.Enabled.push_back(this);
    if (!systems.Current || !systems.Current->IsActiveAndEnabled()) systems.Current = this;
}

// This system leaves the list before a successor is chosen, or it could pick itself. The one
// enabled last takes over; with none left, this one stays current.
void EventSystem::WhenDisabled() {
    CancelPointers();
    Systems& systems = GetSystems();
    std::erase(systems.Enabled, Ref<EventSystem>(this));
    if (systems.Current == this && !systems.Enabled.empty()) systems.Current = systems.Enabled.back();
}

void EventSystem::WhenDestroyed() {
    Systems& systems = GetSystems();
    if (systems.Current == this) systems.Current = systems.Enabled.empty() ? nullptr : systems.Enabled.back();
}

// Pointers go first, so a press that changes the selection does so before this frame's keys are
// delivered.
void EventSystem::EachFrame() {
    if (GetCurrent() != this) return;
    ProcessPointers();
    ProcessNavigation();
}

void EventSystem::ProcessPointers() {
    std::set<int> seen;
    for (const Finger& finger : Input::GetPointers()) {
        seen.insert(finger.Id);
        const auto known = m_Pointers.find(finger.Id);
        const bool isKnown = known != m_Pointers.end();
        // Handlers may cancel every pointer, even switch this system off: work on a copy, kept only if still wanted.
        PointerEventData pointer = isKnown ? known->second : PointerEventData{};
        // If the count has changed by the end, a handler called CancelPointers, and storing the
        // copy would put a pointer back into the map that was just emptied.
        const int cancels = m_CancelCount;
        pointer.PointerId = finger.Id;
        pointer.Delta = isKnown ? finger.Position - pointer.Position : Vector2(0);
        pointer.Position = finger.Position;
        pointer.IsUsed = false;
        // A finger not yet known is pressed whatever its phase, so the move or release that
        // follows has its press fields filled in. A touch that begins and lifts within one frame
        // gets both press and release.
        if (finger.Phase == eFingerPhase::BEGAN || !isKnown) ProcessPress(pointer);
        if (finger.Phase == eFingerPhase::CANCELED) pointer.IsEligibleForClick = false;
        if (finger.IsLifted()) {
            // Erased before the release handlers run, so that CancelPointers called from one of
            // them does not release this finger again.
            m_Pointers.erase(finger.Id);
            ProcessRelease(pointer);
            continue;
        }
        if (finger.Phase != eFingerPhase::BEGAN) ProcessMove(pointer);
        if (cancels == m_CancelCount) m_Pointers[finger.Id] = pointer;
    }
    for (auto it = m_Pointers.begin(); it != m_Pointers.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        PointerEventData gone = it->second;
        it = m_Pointers.erase(it);
        // A finger that vanished without lifting ends its press, but must not click.
        gone.IsEligibleForClick = false;
        ProcessRelease(gone);
    }
    const MouseState& mouse = Input::GetMouse();
    if (mouse.Wheel != Vector2(0)) {
        // This event is made for the wheel alone and never enters m_Pointers; its Delta carries
        // the wheel's movement instead of the pointer's.
        PointerEventData wheel{.PointerId = -1, .Position = mouse.Position, .Delta = mouse.Wheel};
        Execute<IScrollHandler>(FindHandler<IScrollHandler>(RaycastTop(mouse.Position)),
                                [&](IScrollHandler& handler) { handler.OnScroll(wheel); });
    }
}

// Sends enter, deselect, pointer down and potential drag in that order, and records which objects
// the later move and release will address.
void EventSystem::ProcessPress(PointerEventData& pointer) {
    const Ref<SceneObject> over = RaycastTop(pointer.Position);
    pointer.PressPosition = pointer.Position;
    pointer.IsEligibleForClick = true;
    pointer.IsDragging = false;
    // Reset before OnInitializePotentialDrag is sent, so a handler can switch the threshold off
    // for this press.
    pointer.UsesDragThreshold = true;
    // A touch arrives over its object: it enters before it presses.
    UpdateHover(pointer, over);
    // Pressing a child of the selected object keeps the selection, since the search climbs to the
    // same object. This comes before pointer down, so a selection made in OnPointerDown is not
    // undone.
    if (FindHandler<ISelectHandler>(over) != m_Selected) SetSelected(nullptr);

    Ref<SceneObject> press = FindHandler<IPointerDownHandler>(over);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& handler) { handler.OnPointerDown(pointer); });
    // An element that handles clicks but not presses must still be remembered, because
    // ProcessRelease compares the click target with PointerPress.
    if (!press) press = FindHandler<IPointerClickHandler>(over);
    pointer.PointerPress = press;
    pointer.RawPointerPress = over;
    pointer.PointerDrag = FindHandler<IDragHandler>(over);
    Execute<IInitializePotentialDragHandler>(pointer.PointerDrag, [&](IInitializePotentialDragHandler& handler) {
        handler.OnInitializePotentialDrag(pointer);
    });
}

// Hover follows the pointer with or without a drag. If the same object takes both press and drag,
// it keeps the press and can still be clicked at the end of the drag.
void EventSystem::ProcessMove(PointerEventData& pointer) {
    UpdateHover(pointer, RaycastTop(pointer.Position));
    if (!pointer.PointerDrag) return;
    if (!pointer.IsDragging) {
        const Vector2 moved = pointer.Position - pointer.PressPosition;
        const float threshold = static_cast<float>(m_DragThreshold);
        // Squared lengths are compared. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (pointer.UsesDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        Execute<IBeginDragHandler>(pointer.PointerDrag,
                                   [&](IBeginDragHandler& handler) { handler.OnBeginDrag(pointer); });
        pointer.IsDragging = true;
        // The drag takes the press away from whatever else had it: that one lets go, and no click follows.
        if (pointer.PointerPress != pointer.PointerDrag) {
            Execute<IPointerUpHandler>(pointer.PointerPress,
                                       [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer); });
            pointer.IsEligibleForClick = false;
            pointer.PointerPress = nullptr;
            pointer.RawPointerPress = nullptr;
        }
    }
    Execute<IDragHandler>(pointer.PointerDrag, [&](IDragHandler& handler) { handler.OnDrag(pointer); });
}

// Sends pointer up, click, end drag and exit in that order. The raycast comes first, so a layout
// change made in OnPointerUp does not alter what the finger was released over.
void EventSystem::ProcessRelease(PointerEventData& pointer) {
    const Ref<SceneObject> over = RaycastTop(pointer.Position);
    Execute<IPointerUpHandler>(pointer.PointerPress, [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer); });
    const Ref<SceneObject> click = FindHandler<IPointerClickHandler>(over);
    // The click needs the same object at press and release. If a child took the press with its own
    // pointer-down handler, a click handler on its parent gets no click.
    if (pointer.PointerPress && pointer.PointerPress == click && pointer.IsEligibleForClick)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& handler) { handler.OnPointerClick(pointer); });
    if (pointer.PointerDrag && pointer.IsDragging)
        Execute<IEndDragHandler>(pointer.PointerDrag, [&](IEndDragHandler& handler) { handler.OnEndDrag(pointer); });
    pointer.PointerPress = nullptr;
    pointer.RawPointerPress = nullptr;
    pointer.PointerDrag = nullptr;
    pointer.IsDragging = false;
    pointer.IsEligibleForClick = false;
    // A lifted finger is over nothing.
    UpdateHover(pointer, nullptr);
}

// Exits climb from the old object and enters climb from the new one, each stopping at the first
// ancestor that holds both. Moving from A to its sibling B under P exits A and enters B, while P
// hears nothing.
void EventSystem::UpdateHover(PointerEventData& pointer, Ref<SceneObject> over) {
    const Ref<SceneObject> old = pointer.PointerEnter;
    if (old == over) return;
    pointer.PointerEnter = over;
    for (Ref<SceneObject> at = old; at && !(over && over->IsInside(*at)); at = at->GetParent())
        Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& handler) { handler.OnPointerExit(pointer); });
    for (Ref<SceneObject> at = over; at && !(old && old->IsInside(*at)); at = at->GetParent())
        Execute<IPointerEnterHandler>(at, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(pointer); });
}

void EventSystem::ProcessNavigation() {
    if (!m_SendNavigationEvents) return;
    // An object hidden since it was selected would swallow the arrows; dropping it lets the next
    // arrow start from m_FirstSelected.
    if (m_Selected && !m_Selected->IsActiveInHierarchy()) SetSelected(nullptr);
    constexpr std::pair<eKey, eMoveDirection> ARROWS[] = {{eKey::LEFT, eMoveDirection::LEFT},
                                                          {eKey::RIGHT, eMoveDirection::RIGHT},
                                                          {eKey::UP, eMoveDirection::UP},
                                                          {eKey::DOWN, eMoveDirection::DOWN}};
    // One arrow counts per frame, the first pressed in table order, and it also skips submit and
    // back for that frame.
    for (const auto& [key, direction] : ARROWS) {
        if (!Input::WasKeyPressed(key)) continue;
        // With nothing selected, the arrow is spent on selecting the first object and no move is
        // sent.
        if (!m_Selected) {
            SetSelected(m_FirstSelected);
            return;
        }
        Execute<IMoveHandler>(m_Selected, [&](IMoveHandler& handler) { handler.OnMove(direction); });
        return;
    }
    if (Input::WasKeyPressed(eKey::SUBMIT))
        Execute<ISubmitHandler>(m_Selected, [](ISubmitHandler& handler) { handler.OnSubmit(); });
    if (Input::WasKeyPressed(eKey::BACK))
        Execute<ICancelHandler>(m_Selected, [](ICancelHandler& handler) { handler.OnCancel(); });
}

}
