#pragma once

#include "engine/core/Geometry.h"
#include "engine/resources/Asset.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

/// Triangles in an object's own space. Both faces are drawn. A vertex without a colour is white.
class Mesh : public Asset {
public:
    static void Describe(Fields<Mesh>& fields);

    /// The shared square from -0.5 to 0.5 that shows a whole texture: "Quad" in files. Copy it before changing it.
    static const std::shared_ptr<Mesh>& Quad();

    const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int GetVertexCount() const { return static_cast<int>(m_Vertices.size()); }

    const std::vector<Vector2>& GetUvs() const { return m_Uvs; }
    void SetUvs(std::vector<Vector2> uvs) { m_Uvs = std::move(uvs); }

    const std::vector<Color>& GetColors() const { return m_Colors; }
    void SetColors(std::vector<Color> colors) { m_Colors = std::move(colors); }

    /// Three vertex indices a triangle.
    const std::vector<int>& GetTriangles() const { return m_Triangles; }
    void SetTriangles(std::vector<int> triangles) { m_Triangles = std::move(triangles); }

    /// Appends a rectangle at z = 0 that shows the `uv` part of a texture.
    void AddQuad(const Rect& area, const Rect& uv = {0, 0, 1, 1}, const Color& color = {1, 1, 1, 1});
    /// Appends a corner and answers its index, for `AddTriangle`.
    int AddVertex(const Vector3& position, const Vector2& uv, const Color& color);
    void AddTriangle(int a, int b, int c);
    void Clear();

    /// Always follows the vertices.
    const Bounds& GetBounds() const;

private:
    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uvs;
    std::vector<Color> m_Colors;
    std::vector<int> m_Triangles;
    mutable std::optional<Bounds> m_Bounds;
};

}
