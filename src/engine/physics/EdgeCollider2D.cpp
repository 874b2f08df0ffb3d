/*
 * Registers a 2D collider whose points are a required field of its content.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(EdgeCollider2D, Collider2D);

void EdgeCollider2D::Describe(Fields<EdgeCollider2D>& fields) { fields.Required("points", &EdgeCollider2D::m_Points); }

}
