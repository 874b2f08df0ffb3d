/*
 * Hands the four corners of a rectangle centred on zero to the tests in Collider2D, which add the
 * offset themselves.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(BoxCollider2D, Collider2D);

void BoxCollider2D::Describe(Fields<BoxCollider2D>& fields) { fields.Optional("size", &BoxCollider2D::m_Size); }

std::vector<Vector2> BoxCollider2D::GetOutline() const {
    const Vector2 half = m_Size / 2.0f;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

}
