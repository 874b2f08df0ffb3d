/*
 * Sets a rectangle's width and height to its own minimum or preferred size. The two layout passes
 * each run Fit for one axis, and a change of mode or of the enabled state marks the rectangle for
 * a rebuild instead of resizing it at once.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

REGISTER_TYPE(ContentSizeFitter, UiBehaviour);

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields.Optional("horizontalFit", &ContentSizeFitter::m_HorizontalFit);
    fields.Optional("verticalFit", &ContentSizeFitter::m_VerticalFit);
}

void ContentSizeFitter::SetHorizontalFit(eFitMode mode) {
    m_HorizontalFit = mode;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(eFitMode mode) {
    m_VerticalFit = mode;
    MarkDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(eAxis::HORIZONTAL); }

void ContentSizeFitter::SetLayoutVertical() { Fit(eAxis::VERTICAL); }

void ContentSizeFitter::Fit(eAxis axis) {
    const eFitMode mode = axis == eAxis::HORIZONTAL ? m_HorizontalFit : m_VerticalFit;
    // An unconstrained axis keeps whatever size it has.
    if (mode == eFitMode::UNCONSTRAINED) return;
    RectTransform& rect = *GetRectTransform();
    const float size = mode == eFitMode::MIN_SIZE ? LayoutUtility::GetMinSize(rect, axis)
                                                  : LayoutUtility::GetPreferredSize(rect, axis);
    // Leaves a rectangle that already fits untouched, so a repeated pass sets nothing.
    if (rect.GetSize()[static_cast<int>(axis)] != size) rect.SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::WhenEnabled() { MarkDirty(); }

void ContentSizeFitter::WhenDisabled() { MarkDirty(); }

void ContentSizeFitter::MarkDirty() { LayoutRebuilder::MarkForRebuild(*GetRectTransform()); }

}
