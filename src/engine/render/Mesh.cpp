/*
 * Gathers a mesh's vertices, texture coordinates, colours and triangle indices, from a file's
 * fields, whole lists or corner by corner. The box round the vertices is worked out when first
 * asked for and kept; setting, adding or clearing vertices drops it, so that the next request
 * measures again.
 */
#include "engine/render/Mesh.h"

#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

std::shared_ptr<Asset> FindBuiltInMesh(std::string_view key) { return key == "Quad" ? Mesh::Quad() : nullptr; }

}

REGISTER_TYPE(Mesh, Asset);
REGISTER_FINDER(Mesh, FindBuiltInMesh);

void Mesh::Describe(Fields<Mesh>& fields) {
    fields.Required("vertices", &Mesh::m_Vertices);
    fields.Optional("uvs", &Mesh::m_Uvs);
    fields.Optional("colors", &Mesh::m_Colors);
    fields.Required("triangles", &Mesh::m_Triangles);
}

const std::shared_ptr<Mesh>& Mesh::Quad() {
    static const auto quad = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->AddQuad({-0.5f, -0.5f, 1, 1});
        return mesh;
    }();
    return quad;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_Vertices = std::move(vertices);
    m_Bounds.reset();
}

void Mesh::AddQuad(const Rect& area, const Rect& uv, const Color& color) {
    const float right = area.x + area.width;
    const float top = area.y + area.height;
    // Triangles name corners by index, counted from what is already there: on a mesh of 4 vertices
    // the new ones are 4, 5, 6, 7 and the triangles 4-5-6 and 4-6-7.
    const int first = AddVertex({area.x, area.y, 0}, uv.GetMin(), color);
    AddVertex({area.x, top, 0}, {uv.x, uv.y + uv.height}, color);
    AddVertex({right, top, 0}, uv.GetMax(), color);
    AddVertex({right, area.y, 0}, {uv.x + uv.width, uv.y}, color);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

int Mesh::AddVertex(const Vector3& position, const Vector2& uv, const Color& color) {
    m_Vertices.push_back(position);
    m_Uvs.push_back(uv);
    m_Colors.push_back(color);
    m_Bounds.reset();
    return GetVertexCount() - 1;
}

// Indices are not checked here; `Painter::Append` throws if one lies outside the vertices.
void Mesh::AddTriangle(int a, int b, int c) { m_Triangles.insert(m_Triangles.end(), {a, b, c}); }

void Mesh::Clear() {
    m_Vertices.clear();
    m_Uvs.clear();
    m_Colors.clear();
    m_Triangles.clear();
    m_Bounds.reset();
}

const Bounds& Mesh::GetBounds() const {
    if (!m_Bounds) {
        // Starts from a vertex, not from zero, so that corners at x = 2 and 5 do not stretch the
        // box to the origin. An empty mesh gets a box of no size there.
        Vector3 min = m_Vertices.empty() ? Vector3(0) : m_Vertices.front();
        Vector3 max = min;
        for (const Vector3& vertex : m_Vertices) {
            min = glm::min(min, vertex);
            max = glm::max(max, vertex);
        }
        m_Bounds = Bounds::FromMinMax(min, max);
    }
    return *m_Bounds;
}

}
