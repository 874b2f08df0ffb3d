/*
 * Tests a ray against every triangle of the mesh, moving the corners into the world each time, so
 * the cost grows with the triangle count. Without a mesh no ray hits.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Mesh.h"

#include <glm/gtx/intersect.hpp>

namespace Engine {

REGISTER_TYPE(MeshCollider, Collider);

Bounds MeshCollider::Measure() const {
    return (m_Mesh ? m_Mesh->GetBounds() : Bounds()).Transformed(GetObject().GetWorldMatrix());
}

std::optional<float> MeshCollider::FindEntry(const Ray& ray) const {
    if (!m_Mesh) return std::nullopt;
    const std::vector<int>& indices = m_Mesh->GetTriangles();
    const auto corner = [&](size_t index) {
        return GetObject().TransformPoint(m_Mesh->GetVertices().at(indices[index]));
    };

    std::optional<float> nearest;
    // One or two indices left over at the end are ignored: of 7, the triangles at 0 and 3 are
    // read.
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        Vector2 place;
        float distance = 0;
        // A triangle behind the start has a negative distance and must not win as the nearest.
        if (glm::intersectRayTriangle(ray.Origin, ray.Direction, corner(first), corner(first + 1), corner(first + 2),
                                      place, distance) &&
            distance >= 0)
            nearest = std::min(distance, nearest.value_or(UNLIMITED));
    }
    return nearest;
}

}
