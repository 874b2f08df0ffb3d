#pragma once

#include "framework/presentation/geometry/Plane.h"

namespace Engine {
class Mesh;
}

namespace Kelto {

/// An outline, turned into triangles for the object's `MeshRenderer` and `MeshCollider` and for point queries.
class Polygon : public Component {
public:
    static void Describe(Fields<Polygon>& fields);

    /// Three indices a triangle, clockwise. Empty for an outline that crosses itself or has no area.
    static std::vector<int> Triangulate(const std::vector<Vector2>& vertices);
    /// Every triangle is as likely as any other, whatever its area. NaN without triangles.
    static Vector2 GetRandomPoint(const std::vector<Vector2>& vertices, const std::vector<int>& triangulationIndices);
    static std::vector<Vector3> GenerateUnitCircle(int verticesCount);

    /// In the object's own space. A change takes effect at the next `Refresh`.
    std::vector<Vector3> Vertices{{1, 0, 0}, {-0.5f, 0.8660254f, 0}, {-0.5f, -0.8660254f, 0}};
    /// Whether the texture spans both sides, not just the shorter one.
    bool StretchUV = false;
    bool InvertU = false;
    bool InvertV = false;
    PlaneType ProjectedPlane = PlaneType::Xy;
    bool UseColliderDepth = false;
    float ColliderDepth = 1;

    int GetVerticesCount() const { return static_cast<int>(Vertices.size()); }
    bool IsValid() const { return !_triangulationIndices.empty(); }
    /// In world units, without the closing edge.
    float GetLength() const;
    bool GetRender() const { return _render; }
    void SetRender(bool render);

    void Triangulate();
    void CreateMesh();
    void Refresh();

    /// An index outside the outline is ignored.
    void SetVertice(int index, Vector2 vertice);
    Vector2 ToVector2(Vector3 vertice) const { return Plane::ToVector2(vertice, ProjectedPlane); }
    Vector3 ToWorldSpaceVertice(int index) const { return ToWorldSpaceVertice(Vertices.at(index)); }
    Vector3 ToWorldSpaceVertice(Vector3 vertice) const { return GetObject().TransformPoint(vertice); }
    Vector3 ToLocalSpaceVertice(Vector3 vertice) const { return GetObject().InverseTransformPoint(vertice); }
    std::vector<Vector3> GetWorldSpaceVertices() const;

    bool IsInside(Vector3 position) const;
    /// In the world, as the object stood at the last `Triangulate`.
    Vector2 GetRandomPoint() const { return GetRandomPoint(_projectedVertices, _triangulationIndices); }

protected:
    void WhenCreated() override { Refresh(); }

private:
    std::vector<Vector2> CalculateUvs() const;
    std::shared_ptr<Mesh> Extrude() const;

    bool _render = false;
    std::vector<int> _triangulationIndices;
    std::vector<Vector2> _projectedVertices;
};

}
