/*
 * Answers how much room a rectangle wants along one axis, and whether layout should skip it, by
 * asking the components on its own object each time; nothing is cached. The three sizes share one
 * contest between layout elements and come out as 0 when none sets a value.
 */
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

namespace {

/// The value of the highest priority that sets one, the largest among equals; else the fallback.
float GetProperty(const RectTransform& rect, float (ILayoutElement::*getter)() const, float fallback) {
    float value = fallback;
    // Starting at the lowest int lets a negative priority still beat the fallback.
    int priority = std::numeric_limits<int>::min();
    for (const Ref<ILayoutElement>& element : rect.GetObject().GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(element.Get());
        // Disabled or inactive components have no say.
        if (!component || !component->IsActiveAndEnabled()) continue;
        const float found = (element.Get()->*getter)();
        // A negative value means unset, while 0 counts. With -1 at priority 2 and 30 and 40 at
        // priority 1, the result is 40.
        if (found < 0) continue;
        const int rank = element->GetLayoutPriority();
        if (rank > priority) {
            value = found;
            priority = rank;
        } else if (rank == priority && found > value) {
            value = found;
        }
    }
    return value;
}

}

float LayoutUtility::GetMinSize(const RectTransform& rect, eAxis axis) {
    return GetProperty(rect, axis == eAxis::HORIZONTAL ? &ILayoutElement::GetMinWidth : &ILayoutElement::GetMinHeight,
                       0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, eAxis axis) {
    const float preferred = GetProperty(
        rect, axis == eAxis::HORIZONTAL ? &ILayoutElement::GetPreferredWidth : &ILayoutElement::GetPreferredHeight, 0);
    // A minimum of 50 with a preferred size of 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, eAxis axis) {
    return GetProperty(
        rect, axis == eAxis::HORIZONTAL ? &ILayoutElement::GetFlexibleWidth : &ILayoutElement::GetFlexibleHeight, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    for (const Ref<ILayoutIgnorer>& ignorer : rect.GetObject().GetComponents<ILayoutIgnorer>()) {
        const auto* component = dynamic_cast<const Component*>(ignorer.Get());
        // One active ignorer that says so is enough.
        if (component && component->IsActiveAndEnabled() && ignorer->IsIgnoringLayout()) return true;
    }
    return false;
}

}
