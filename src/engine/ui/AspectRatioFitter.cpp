/*
 * Derives a rectangle's size from a ratio of width over height whenever layout runs or the
 * component is enabled. Both layout passes call the same Fit, which either sets one side from the
 * other or measures against the parent; the setters only mark the rectangle for a rebuild.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

REGISTER_TYPE(AspectRatioFitter, UiBehaviour);

void AspectRatioFitter::Describe(Fields<AspectRatioFitter>& fields) {
    fields.Optional("aspectMode", &AspectRatioFitter::m_AspectMode);
    fields.Optional("aspectRatio", &AspectRatioFitter::m_AspectRatio);
}

void AspectRatioFitter::SetAspectMode(eAspectMode mode) {
    m_AspectMode = mode;
    MarkDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    m_AspectRatio = std::max(ratio, 0.001f);
    MarkDirty();
}

void AspectRatioFitter::SetLayoutHorizontal() { Fit(); }

void AspectRatioFitter::SetLayoutVertical() { Fit(); }

void AspectRatioFitter::Fit() {
    RectTransform& rect = *GetRectTransform();
    // Floored again because a value bound through Describe does not pass the setter, and zero
    // would divide by zero.
    const float ratio = std::max(m_AspectRatio, 0.001f);
    switch (m_AspectMode) {
    case eAspectMode::NONE: return;
    case eAspectMode::WIDTH_CONTROLS_HEIGHT:
        rect.SetSizeWithCurrentAnchors(eAxis::VERTICAL, rect.GetSize().x / ratio);
        return;
    case eAspectMode::HEIGHT_CONTROLS_WIDTH:
        rect.SetSizeWithCurrentAnchors(eAxis::HORIZONTAL, rect.GetSize().y * ratio);
        return;
    case eAspectMode::FIT_IN_PARENT:
    case eAspectMode::ENVELOPE_PARENT: {
        const Ref<RectTransform> parent = rect.GetParentRect();
        if (!parent) return;
        const Vector2 room = parent->GetSize();
        Vector2 size = room;
        // In a room of 200 by 100 with ratio 1 the room is wider, so fitting gives 100 by 100 and
        // enveloping 200 by 200.
        const bool isWider = room.y * ratio < room.x;
        if (isWider == (m_AspectMode == eAspectMode::FIT_IN_PARENT))
            size.x = room.y * ratio;
        else
            size.y = room.x / ratio;
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetAnchoredPosition({0, 0});
        // With the anchors on the parent's corners this is the difference from its size, such as
        // -100 by 0.
        rect.SetSizeDelta(size - room);
        return;
    }
    }
}

void AspectRatioFitter::WhenEnabled() {
    MarkDirty();
    Fit();
}

void AspectRatioFitter::WhenDisabled() { MarkDirty(); }

void AspectRatioFitter::MarkDirty() { LayoutRebuilder::MarkForRebuild(*GetRectTransform()); }

}
