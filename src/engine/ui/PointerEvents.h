#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

/// One finger, or the mouse, as the event system follows it from press to release. Positions are screen pixels.
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position{0};
    Vector2 Delta{0};
    Vector2 PressPosition{0};
    /// The object under the pointer, and the one that took the press, if any did.
    Ref<SceneObject> PointerEnter;
    Ref<SceneObject> PointerPress;
    /// What the press first hit, whether it handles presses or not.
    Ref<SceneObject> RawPointerPress;
    Ref<SceneObject> PointerDrag;
    bool IsDragging = false;
    /// Cleared once a drag took the press: no click follows.
    bool IsEligibleForClick = false;
    /// A handler of the press may clear it, so that a drag starts at the first move.
    bool UsesDragThreshold = true;
    /// A handler may set it, so that those after it in the same event know.
    bool IsUsed = false;
};

enum class eMoveDirection { LEFT, UP, RIGHT, DOWN };
ENUM_NAMES(eMoveDirection, LEFT, UP, RIGHT, DOWN)

// A component takes an event by implementing its interface. The event system sends each one to the nearest object, on
// or above the one that was hit, that has a component implementing it.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Goes to the object that took the press, wherever the pointer is now.
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// After the pointer-up, when the release is over the object that took the press and no drag took it away.
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// At the press, before any drag.
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// Once the pointer has moved the drag threshold away from the press.
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// `Delta` holds the wheel's turn.
    virtual void OnScroll(PointerEventData& event) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    /// An arrow key, for the selected object.
    virtual void OnMove(eMoveDirection direction) = 0;
};

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    /// The confirm key, for the selected object.
    virtual void OnSubmit() = 0;
};

class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

}
