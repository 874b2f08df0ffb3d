#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class Mesh;

/// The triangles of a mesh, in its object's space. They are hit from either side, so also from inside a closed mesh.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

private:
    Bounds Measure() const override;
    std::optional<float> FindEntry(const Ray& ray) const override;

    std::shared_ptr<Mesh> m_Mesh;
};

}
