/*
 * Computes the world rectangle to cut to, from the element's world rectangle and its padding.
 */
#include "engine/ui/RectMask.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

REGISTER_TYPE(RectMask, UiBehaviour);

void RectMask::Describe(Fields<RectMask>& fields) { fields.Optional("padding", &RectMask::m_Padding); }

Rect RectMask::GetClipRect() const {
    const Rect area = GetRectTransform()->GetWorldRect();
    const Vector3 scale = GetObject().GetWorldScale();
    // Padding is in local units, so the world scale is applied first: 10 at scale 2 widens by 20.
    const Vector2 low = area.GetMin() - Vector2(m_Padding.x, m_Padding.y) * Vector2(scale);
    const Vector2 high = area.GetMax() + Vector2(m_Padding.z, m_Padding.w) * Vector2(scale);
    // Negative padding larger than the rectangle gives an empty cut, not a negative size.
    return Rect::FromMinMax(low, glm::max(low, high));
}

}
