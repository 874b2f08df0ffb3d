/*
 * Works out which widget a directional move leads to, and writes the answers into the widgets'
 * navigation records. A NavigationGroup gathers the selectables below it and links them through
 * the geometric search in SelectableExtensions. DialogNavigationLayout runs that group first and
 * then lays the links of its close button over the result. NavigationLayout repeats the work when
 * its canvas events report a finished layout or a rebuild, because the links depend on world
 * positions. A separate component clears the selection of the event system on its own object.
 */
#include "framework/ui/layouts/Navigation.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/layouts/CanvasElementEvents.h"

namespace Kelto::UI {

REGISTER_TYPE(NavigationGroup, Component);
REGISTER_TYPE(NavigationLayout, Component);
REGISTER_TYPE(DialogNavigationLayout, NavigationLayout);
REGISTER_TYPE(InitializeFirstSelected, Component);

namespace {

// Filters the candidates of both searches: empty references, the widget itself, objects hidden in
// the hierarchy and widgets whose mode is NONE are passed over.
bool IsEligible(const Ref<Selectable>& candidate, const Ref<Selectable>& selectable) {
    return candidate && candidate != selectable && candidate->GetObject().IsActiveInHierarchy() &&
           candidate->GetNavigation().Mode != eNavigationMode::NONE;
}

Vector2 PlanePosition(const Ref<Selectable>& selectable) { return Vector2(selectable->GetObject().GetPosition()); }

}

// The dot product gives the size of the angle, the sign of the cross product its side. From (0, 1)
// to (1, 0) the dot is 0 and the cross is -1, so the result is 90; to (-1, 0) it is -90.
float SelectableExtensions::GetSignedAngle(Vector3 from, Vector3 to) {
    const Vector2 a(from), b(to);
    const float lengths = glm::length(a) * glm::length(b);
    // A zero vector has no direction and would cause a division by zero. With 0 returned, a
    // candidate exactly on a corner counts as straight ahead.
    if (lengths < 1e-15f) return 0;
    // Rounding can carry the quotient slightly past 1, where acos yields NaN, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
    return a.x * b.y - a.y * b.x < 0 ? angle : -angle;
}

// For Down the sides swap on screen: the left corner is the bottom right one. The angle tests in
// FindNearestSelectableInQuadrant rely on this order.
SelectableExtensions::QuadrantInfo SelectableExtensions::GetQuadrant(const Ref<Selectable>& selectable,
                                                                     SelectableDirection direction) {
    const std::array<Vector3, 4> corners = selectable->GetRectTransform()->GetWorldCorners();
    switch (direction) {
    case SelectableDirection::Up: return {corners[TopLeftCornerIndex], corners[TopRightCornerIndex], {0, 1, 0}};
    case SelectableDirection::Down:
        return {corners[BottomRightCornerIndex], corners[BottomLeftCornerIndex], {0, -1, 0}};
    case SelectableDirection::Left: return {corners[BottomLeftCornerIndex], corners[TopLeftCornerIndex], {-1, 0, 0}};
    case SelectableDirection::Right: return {corners[TopRightCornerIndex], corners[BottomRightCornerIndex], {1, 0, 0}};
    }
    return {};
}

// Searches the area in front of the facing edge, which widens by 45 degrees at either corner.
// Going Up from a square between (-1, -1) and (1, 1), a candidate at (2, 3) lies 26.6 degrees
// clockwise of up as seen from the right corner and is kept; one at (3, 2) lies at 63.4 degrees
// and is dropped. The result is empty when nothing qualifies.
Ref<Selectable> SelectableExtensions::FindNearestSelectableInQuadrant(const Ref<Selectable>& selectable,
                                                                      const std::vector<Ref<Selectable>>& others,
                                                                      const QuadrantInfo& quadrant) {
    const Vector3 origin = selectable->GetObject().GetPosition();
    Ref<Selectable> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Selectable>& candidate : others) {
        if (!IsEligible(candidate, selectable)) continue;
        const Vector3 position = candidate->GetObject().GetPosition();
        // A small allowance keeps a candidate exactly on a bounding ray inside.
        constexpr float tolerance = 1e-3f;
        // The corner tests bound one side each and would let through a widget directly behind.
        // This test, taken from the widget's own position, removes those.
        if (std::abs(GetSignedAngle(quadrant.Direction, position - origin)) > 90 + tolerance) continue;
        if (GetSignedAngle(quadrant.Direction, position - quadrant.LeftCorner) < -45 - tolerance) continue;
        if (GetSignedAngle(quadrant.Direction, position - quadrant.RightCorner) > 45 + tolerance) continue;
        const float distance = glm::distance(Vector2(position), Vector2(origin));
        // The comparison is strict, so of two equally distant candidates the one earlier in the
        // list wins.
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Ref<Selectable> SelectableExtensions::FindNearestSelectable(const Ref<Selectable>& selectable,
                                                            const std::vector<Ref<Selectable>>& others,
                                                            SelectableDirection direction) {
    switch (direction) {
    case SelectableDirection::Up:
    case SelectableDirection::Down:
    case SelectableDirection::Left:
    case SelectableDirection::Right:
        return FindNearestSelectableInQuadrant(selectable, others, GetQuadrant(selectable, direction));
    }
    return {};
}

Ref<Selectable> SelectableExtensions::FindNearestSelectable(const Ref<Selectable>& selectable,
                                                            const std::vector<Ref<Selectable>>& others) {
    Ref<Selectable> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Selectable>& candidate : others) {
        if (!IsEligible(candidate, selectable)) continue;
        const float distance = glm::distance(PlanePosition(candidate), PlanePosition(selectable));
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The dialog layout edits such copies and writes them back with SetNavigation, so the records it
// writes have wrap-around off.
Navigation CloneNavigation(const Navigation& navigation) {
    Navigation copy = navigation;
    copy.WrapAround = false;
    return copy;
}

void NavigationGroup::Describe(Fields<NavigationGroup>&) {}

// Creation only fills the list; the links wait for a call to UpdateNavigationLinks.
void NavigationGroup::WhenCreated() { UpdateChildSelectables(); }

void NavigationGroup::UpdateChildSelectables() {
    // Inactive widgets are collected and given links as well, but IsEligible keeps them from being
    // chosen as targets.
    Selectables = GetComponentsInChildren<Selectable>(eSearch::INCLUDE_INACTIVE);
}

// Refreshes the list first, so that widgets added or removed since the last call are accounted
// for. Each record is built anew: earlier links are lost, and a direction without a candidate ends
// up empty.
void NavigationGroup::UpdateNavigationLinks() {
    UpdateChildSelectables();
    for (const Ref<Selectable>& selectable : Selectables) {
        if (selectable->GetNavigation().Mode == eNavigationMode::NONE) continue;
        Navigation links;
        links.Mode = eNavigationMode::EXPLICIT;
        links.SelectOnUp =
            SelectableExtensions::FindNearestSelectable(selectable, Selectables, SelectableDirection::Up);
        links.SelectOnDown =
            SelectableExtensions::FindNearestSelectable(selectable, Selectables, SelectableDirection::Down);
        links.SelectOnLeft =
            SelectableExtensions::FindNearestSelectable(selectable, Selectables, SelectableDirection::Left);
        links.SelectOnRight =
            SelectableExtensions::FindNearestSelectable(selectable, Selectables, SelectableDirection::Right);
        selectable->SetNavigation(links);
    }
}

void NavigationLayout::Describe(Fields<NavigationLayout>&) {}

void NavigationLayout::Initialize(Ref<CanvasElementEvents> canvasElementEvents) {
    _canvasElementEvents = std::move(canvasElementEvents);
    // Runs before the null check, so a layout that is given no events is still linked once.
    UpdateNavigationLinks();
    if (!_canvasElementEvents) return;
    _canvasElementEvents->LayoutCompleted.AddOnce(this, &NavigationLayout::UpdateNavigationLinks);
    _canvasElementEvents->Rebuilt.AddOnce(this, &NavigationLayout::UpdateNavigationLinks);
}

// Takes off the same two handlers that Initialize added, so that the events do not call into a
// destroyed object.
void NavigationLayout::WhenDestroyed() {
    if (!_canvasElementEvents) return;
    _canvasElementEvents->LayoutCompleted.Remove(this, &NavigationLayout::UpdateNavigationLinks);
    _canvasElementEvents->Rebuilt.Remove(this, &NavigationLayout::UpdateNavigationLinks);
}

void DialogNavigationLayout::Describe(Fields<DialogNavigationLayout>& fields) {
    fields.Optional("buttonNavigationGroup", &DialogNavigationLayout::_buttonNavigationGroup);
    fields.Optional("closeButton", &DialogNavigationLayout::_closeButton);
}

void DialogNavigationLayout::UpdateNavigationLinks() {
    if (!_buttonNavigationGroup) return;
    // Has to come first: it rebuilds the buttons' records, which would wipe the upward links set
    // below, and it refreshes the list that the rest of this method reads.
    _buttonNavigationGroup->UpdateNavigationLinks();
    if (!_closeButton) return;
    Navigation close = CloneNavigation(_closeButton->GetNavigation());
    close.Mode = eNavigationMode::EXPLICIT;
    // The search ignores direction, so down from the close button reaches the nearest eligible
    // button even if that lies off to one side.
    close.SelectOnDown = SelectableExtensions::FindNearestSelectable(_closeButton, _buttonNavigationGroup->Selectables);
    _closeButton->SetNavigation(close);
    for (const Ref<Selectable>& selectable : _buttonNavigationGroup->Selectables) {
        Navigation links = CloneNavigation(selectable->GetNavigation());
        // Replaces the upward link the group found, so even a button in a lower row leads straight
        // up to the close button. The other three directions stay as they were.
        links.SelectOnUp = _closeButton;
        selectable->SetNavigation(links);
    }
}

void InitializeFirstSelected::Describe(Fields<InitializeFirstSelected>&) {}

void InitializeFirstSelected::WhenCreated() {
    _eventSystem = GetComponent<Engine::EventSystem>();
    if (!_eventSystem) return;
    // Both the first selection and the current one are cleared, as they are set separately on the
    // event system.
    _eventSystem->SetFirstSelected(nullptr);
    _eventSystem->SetSelected(nullptr);
}

}
