/*
 * Reads the required corners of an outline that closes from the last one to the first.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(PolygonCollider2D, Collider2D);

void PolygonCollider2D::Describe(Fields<PolygonCollider2D>& fields) {
    fields.Required("points", &PolygonCollider2D::m_Points);
}

}
