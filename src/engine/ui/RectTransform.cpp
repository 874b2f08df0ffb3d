/*
 * Turns anchors, pivot, position and size delta into a rectangle and the object's local position.
 * The rectangle is computed on demand from the parent's, while the position is stored on the
 * object, so each setter ends in Refresh to bring it up to date. Refresh places the element,
 * reports a changed size and then goes down to the children. A size report reaches the behaviours
 * on the object, then the event's listeners, and marks the layout for a rebuild.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

REGISTER_TYPE(RectTransform, Component);

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Optional("anchorMin", &RectTransform::m_AnchorMin);
    fields.Optional("anchorMax", &RectTransform::m_AnchorMax);
    fields.Optional("pivot", &RectTransform::m_Pivot);
    fields.Optional("anchoredPosition", &RectTransform::m_AnchoredPosition);
    fields.Optional("sizeDelta", &RectTransform::m_SizeDelta);
}

Ref<RectTransform> RectTransform::GetParentRect() const {
    const Ref<SceneObject> parent = GetObject().GetParent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    m_AnchorMin = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    m_AnchorMax = anchor;
    Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
    m_Pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    m_AnchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    m_SizeDelta = delta;
    Refresh();
}

Vector2 RectTransform::GetOffsetMin() const { return m_AnchoredPosition - m_SizeDelta * m_Pivot; }

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Moves the bottom left corner and leaves the top right where it is, by splitting the change
    // between size and position. With pivot 0.5, size delta 100 and position 0, going from -50 to
    // -30 gives size delta 80 and position 10, so the other corner stays at 50.
    const Vector2 change = offset - GetOffsetMin();
    m_SizeDelta -= change;
    m_AnchoredPosition += change * (Vector2(1) - m_Pivot);
    Refresh();
}

Vector2 RectTransform::GetOffsetMax() const { return m_AnchoredPosition + m_SizeDelta * (Vector2(1) - m_Pivot); }

void RectTransform::SetOffsetMax(Vector2 offset) {
    // The mirror of SetOffsetMin: the position takes the pivot's share of the change, which keeps
    // the bottom left corner still.
    const Vector2 change = offset - GetOffsetMax();
    m_SizeDelta += change;
    m_AnchoredPosition += change * m_Pivot;
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(eAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Ref<RectTransform> parent = GetParentRect();
    const float parentSize = parent ? parent->GetSize()[i] : 0;
    // Takes off what the anchors already span. In a parent 400 wide with anchors at 0.25 and 0.75,
    // a size of 150 needs a delta of -50. Without a parent the delta is the size itself.
    m_SizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    Refresh();
}

Rect RectTransform::GetRect() const { return ComputeRect(); }

Rect RectTransform::ComputeRect() const {
    Vector2 size = m_SizeDelta;
    // A driven size replaces both the anchors' span and the size delta.
    if (m_DrivenSize) {
        size = *m_DrivenSize;
    } else if (const Ref<RectTransform> parent = GetParentRect()) {
        size += parent->GetSize() * (m_AnchorMax - m_AnchorMin);
    }
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = GetRect();
    const SceneObject& object = GetObject();
    return {object.TransformPoint({rect.x, rect.y, 0}), object.TransformPoint({rect.x, rect.y + rect.height, 0}),
            object.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0}),
            object.TransformPoint({rect.x + rect.width, rect.y, 0})};
}

Rect RectTransform::GetWorldRect() const {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    // Seeded with a real corner, so the box does not take in the world origin by mistake.
    Vector2 min = corners[0], max = corners[0];
    for (const Vector3& corner : corners) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::FromMinMax(min, max);
}

// Must run after any change to the fields the rectangle depends on. A root or driven element keeps
// its object's position and only has its size checked.
void RectTransform::Refresh() {
    const Ref<RectTransform> parent = GetParentRect();
    if (parent && !m_DrivenSize) {
        const Rect area = parent->GetRect();
        // The parent's rectangle has its pivot at the origin, so these points are already in the
        // child's local position space. In a parent 400 wide with pivot 0.5, anchors at 0 and a
        // position of 30 give -200 + 30 = -170.
        const Vector2 low = area.GetMin() + area.GetSize() * m_AnchorMin;
        const Vector2 high = area.GetMin() + area.GetSize() * m_AnchorMax;
        const Vector2 place = low + (high - low) * m_Pivot + m_AnchoredPosition;
        const Vector3 position = GetObject().GetLocalPosition();
        // The depth is kept, since anchors only decide x and y.
        if (Vector2(position) != place) GetObject().SetLocalPosition({place, position.z});
    }
    if (GetSize() != m_LastSize) NotifySizeChanged();
    // Children come last because their rectangles are measured from this one. A child without a
    // RectTransform ends the walk on its branch.
    for (const Ref<SceneObject>& child : GetObject().GetChildren())
        if (const Ref<RectTransform> rect = child->GetComponent<RectTransform>()) rect->Refresh();
}

void RectTransform::SetDrivenSize(std::optional<Vector2> size) {
    m_DrivenSize = size;
    Refresh();
}

void RectTransform::WhenCreated() { Refresh(); }

void RectTransform::WhenEnabled() { LayoutRebuilder::MarkForRebuild(*this); }

void RectTransform::WhenDisabled() { LayoutRebuilder::MarkForRebuild(*this); }

// Refresh marks a rebuild only when the size changed, so a move to a parent that leaves the size
// alone has to be marked here.
void RectTransform::WhenParentChanged() {
    Refresh();
    LayoutRebuilder::MarkForRebuild(*this);
}

void RectTransform::NotifySizeChanged() {
    // Stored before anyone is told, so a handler that causes another Refresh at the same size does
    // not set off a second report.
    m_LastSize = GetSize();
    for (const Ref<UiBehaviour>& behaviour : GetObject().GetComponents<UiBehaviour>())
        if (behaviour && behaviour->IsActiveAndEnabled()) behaviour->WhenRectSizeChanged();
    SizeChanged();
    LayoutRebuilder::MarkForRebuild(*this);
}

}
