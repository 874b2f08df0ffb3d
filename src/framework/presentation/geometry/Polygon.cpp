/*
 * Cuts an outline into triangles and uses them for rendering, collision and point queries.
 * `Refresh` runs `Triangulate`, which fills the shared index list and the projected world outline,
 * and then `CreateMesh`, which needs those indices. The triangles are found in the outline's local
 * x and y, while `IsInside` and `GetRandomPoint` apply the same indices to points projected on
 * `ProjectedPlane`. Editing `Vertices` changes neither indices nor meshes until the next refresh.
 */
#include "framework/presentation/geometry/Polygon.h"

#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/geometry/Triangle.h"

#include <numeric>
#include <ranges>

namespace Kelto {

namespace {

// Shoelace sum, positive for a counter-clockwise outline. Starting from the last point includes
// the closing edge: (0, 0), (1, 0), (0, 1) sums to 1, twice the area. The outline must not be
// empty.
bool IsCounterClockwise(const std::vector<Vector2>& outline) {
    float doubleArea = 0;
    Vector2 previous = outline.back();
    for (const Vector2& point : outline) {
        doubleArea += previous.x * point.y - previous.y * point.x;
        previous = point;
    }
    return doubleArea > 0;
}

/// Whether the corner at `b` bulges outwards and has none of the remaining points in it.
bool IsEar(const std::vector<Vector2>& points, const std::vector<int>& remaining, int a, int b, int c) {
    // Corners are excluded by index, so a different vertex at the same position is still tested.
    return Triangle::GetWinding(points[a], points[b], points[c]) > 0 && std::ranges::none_of(remaining, [&](int other) {
               return other != a && other != b && other != c &&
                      Triangle::IsInside(points[a], points[b], points[c], points[other]);
           });
}

}

REGISTER_TYPE(Polygon, Component);

void Polygon::Describe(Fields<Polygon>& fields) {
    fields.Optional("vertices", &Polygon::Vertices);
    fields.Optional("stretchUV", &Polygon::StretchUV);
    fields.Optional("invertU", &Polygon::InvertU);
    fields.Optional("invertV", &Polygon::InvertV);
    fields.Optional("projectedPlane", &Polygon::ProjectedPlane);
    fields.Optional("useColliderDepth", &Polygon::UseColliderDepth);
    fields.Optional("colliderDepth", &Polygon::ColliderDepth);
    fields.Optional("render", &Polygon::_render);
}

// Ear clipping: cuts off a corner that holds no other point and repeats on what remains, so n
// points give n - 2 triangles. The ear test expects a counter-clockwise walk, hence the reversal
// of other outlines.
std::vector<int> Polygon::Triangulate(const std::vector<Vector2>& vertices) {
    if (vertices.size() < 3) return {};
    std::vector<int> remaining(vertices.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    if (!IsCounterClockwise(vertices)) std::ranges::reverse(remaining);

    std::vector<int> indices;
    size_t v = remaining.size() - 1;
    for (size_t attempts = 0; remaining.size() > 2;) {
        const size_t count = remaining.size();
        // Two full rounds without a cut mean that no ear is left; without this limit the loop
        // would never end.
        if (attempts++ == 2 * count) return {};
        const size_t u = v % count;
        v = (u + 1) % count;
        const int a = remaining[u], b = remaining[v], c = remaining[(v + 1) % count];
        if (!IsEar(vertices, remaining, a, b, c)) continue;
        indices.insert(indices.end(), {a, b, c});
        remaining.erase(remaining.begin() + static_cast<int>(v));
        attempts = 0;
    }
    // Turns each (a, b, c) into (c, b, a), which makes the triangles clockwise.
    std::ranges::reverse(indices);
    return indices;
}

Vector2 Polygon::GetRandomPoint(const std::vector<Vector2>& vertices, const std::vector<int>& triangulationIndices) {
    if (triangulationIndices.size() < 3) return {NAN, NAN};
    // Picks a whole triangle: the factor 3 lands on its first index.
    const int* corners = &triangulationIndices[Random::Index(triangulationIndices.size() / 3) * 3];
    return Triangle::GetRandomPoint(vertices.at(corners[0]), vertices.at(corners[1]), vertices.at(corners[2]));
}

std::vector<Vector3> Polygon::GenerateUnitCircle(int verticesCount) {
    std::vector<Vector3> points;
    for (int index = 0; index < verticesCount; ++index) {
        const float angle = 2 * Math::PI * index / verticesCount;
        points.emplace_back(std::cos(angle), std::sin(angle), 0);
    }
    return points;
}

float Polygon::GetLength() const {
    float length = 0;
    for (int index = 1; index < GetVerticesCount(); ++index)
        length += glm::distance(ToWorldSpaceVertice(index - 1), ToWorldSpaceVertice(index));
    return length;
}

void Polygon::SetRender(bool render) {
    // The rebuild applies pending vertex edits. `_render` is still false here, so `CreateMesh`
    // keeps the renderer off until the end of this method turns it on.
    if (render && !_render) Refresh();
    _render = render;
    if (const auto renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(render);
}

void Polygon::Triangulate() {
    _projectedVertices.clear();
    for (const Vector3& vertice : GetWorldSpaceVertices())
        _projectedVertices.push_back(ToVector2(vertice));
    _triangulationIndices = Triangulate(std::vector<Vector2>(Vertices.begin(), Vertices.end()));
}

void Polygon::CreateMesh() {
    // An outline without triangles leaves the components with the mesh they had.
    if (!IsValid() || Vertices.size() < 3) return;
    const auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(Vertices);
    mesh->SetUvs(CalculateUvs());
    mesh->SetTriangles(_triangulationIndices);

    if (const auto collider = GetComponent<MeshCollider>()) collider->SetMesh(UseColliderDepth ? Extrude() : mesh);
    if (const auto renderer = GetComponent<MeshRenderer>()) {
        renderer->SetMesh(mesh);
        renderer->SetEnabled(_render);
    }
}

void Polygon::Refresh() {
    Triangulate();
    CreateMesh();
}

void Polygon::SetVertice(int index, Vector2 vertice) {
    if (index >= 0 && index < GetVerticesCount()) Vertices[index] = {vertice, 0};
}

std::vector<Vector3> Polygon::GetWorldSpaceVertices() const {
    std::vector<Vector3> vertices = Vertices;
    for (Vector3& vertice : vertices)
        vertice = ToWorldSpaceVertice(vertice);
    return vertices;
}

bool Polygon::IsInside(Vector3 position) const {
    // The corners follow the object's present transform, unlike those behind `GetRandomPoint`.
    // Each triplet is read backwards below, which restores the order in which `Triangulate` cut
    // it.
    const auto corner = [this](size_t index) { return ToVector2(ToWorldSpaceVertice(_triangulationIndices[index])); };
    for (size_t first = 0; first < _triangulationIndices.size(); first += 3)
        if (Triangle::IsInside(corner(first + 2), corner(first + 1), corner(first), ToVector2(position))) return true;
    return false;
}

std::vector<Vector2> Polygon::CalculateUvs() const {
    Vector2 min = Vertices.front(), max = min;
    for (const Vector2 vertice : Vertices) {
        min = glm::min(min, vertice);
        max = glm::max(max, vertice);
    }
    const Vector2 size = max - min;
    // Without stretching, both axes are divided by the shorter side, so a 4 by 2 outline gets u up
    // to 2 and v up to 1.
    const Vector2 span = StretchUV ? size : Vector2(std::min(size.x, size.y));

    std::vector<Vector2> uvs;
    for (const Vector2 vertice : Vertices) {
        const Vector2 uv = (vertice - min) / span;
        uvs.emplace_back(InvertU ? 1 - uv.x : uv.x, InvertV ? 1 - uv.y : uv.y);
    }
    return uvs;
}

std::shared_ptr<Mesh> Polygon::Extrude() const {
    std::vector<Vector3> vertices;
    // The first `count` vertices form one cap and the next `count` the other, half the depth to
    // either side, so adding `count` to an index moves to the opposite cap.
    for (const float side : {-0.5f, 0.5f})
        for (const Vector3& vertice : Vertices)
            vertices.push_back(vertice + Vector3(0, 0, side * ColliderDepth));

    const int count = GetVerticesCount();
    std::vector<int> triangles = _triangulationIndices;
    // The second cap is wound the other way, so that the two face in opposite directions.
    for (const int index : std::views::reverse(_triangulationIndices))
        triangles.push_back(index + count);
    for (int index = 0; index < count; ++index) {
        const int next = (index + 1) % count;
        // Two triangles per wall: with 4 vertices, index 3 wraps to 0 and gives 3, 7, 4 and 3, 4,
        // 0.
        triangles.insert(triangles.end(), {index, count + index, count + next, index, count + next, next});
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}
