#include "framework/drawing/canvas/NearestPointFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Kelto::Gameplay::Drawing {

namespace {

float SquareApart(Vector2 a, Vector2 b) {
    const Vector2 apart = a - b;
    return glm::dot(apart, apart);
}

}

NearestPointFinder::NearestPointFinder(std::vector<Vector2> points) : m_Points(std::move(points)) {
    if (m_Points.empty()) return;
    Vector2 least(std::numeric_limits<float>::max()), most(std::numeric_limits<float>::lowest());
    for (const Vector2& point : m_Points) {
        least = glm::min(least, point);
        most = glm::max(most, point);
    }
    // About two points a cell, for points spread over the box round them, and at most a few hundred cells across.
    constexpr float MOST_CELLS = 256;
    const Vector2 extent = glm::max(most - least, Vector2(1e-3f));
    m_Cell = std::max({std::sqrt(extent.x * extent.y / static_cast<float>(m_Points.size()) * 2),
                       std::max(extent.x, extent.y) / MOST_CELLS, 1e-3f});
    m_Origin = least;
    m_Cells = glm::max(glm::ivec2(glm::floor(extent / m_Cell)) + 1, glm::ivec2(1));
    std::vector<size_t> counts(static_cast<size_t>(m_Cells.x) * m_Cells.y + 1, 0);
    std::vector<size_t> cellOf(m_Points.size());
    for (size_t index = 0; index < m_Points.size(); ++index) {
        const glm::ivec2 cell = CellOf(m_Points[index]);
        cellOf[index] = static_cast<size_t>(cell.y) * m_Cells.x + cell.x;
        ++counts[cellOf[index] + 1];
    }
    for (size_t cell = 1; cell < counts.size(); ++cell)
        counts[cell] += counts[cell - 1];
    m_CellStarts = counts;
    m_Indices.resize(m_Points.size());
    for (size_t index = 0; index < m_Points.size(); ++index)
        m_Indices[counts[cellOf[index]]++] = index;
}

glm::ivec2 NearestPointFinder::CellOf(Vector2 point) const {
    const Vector2 place = glm::floor((point - m_Origin) / m_Cell);
    return glm::clamp(glm::ivec2(glm::clamp(place, Vector2(-1), Vector2(m_Cells))), glm::ivec2(0), m_Cells - 1);
}

size_t NearestPointFinder::Find(Vector2 to) const {
    if (m_Points.empty()) return 0;
    // The cells ring by ring round the point's own (or the nearest cell to it); a ring r cells out lies at least
    // r - 1 cells away, plus however far the point lies beyond the grid.
    const glm::ivec2 centre = CellOf(to);
    const Vector2 low = m_Origin, high = m_Origin + Vector2(m_Cells) * m_Cell;
    const Vector2 outside = glm::max(glm::max(low - to, to - high), Vector2(0));
    const int rings = std::max(m_Cells.x, m_Cells.y);
    float least = std::numeric_limits<float>::infinity();
    // The points that may still turn out to be the nearest: none lies farther than the nearest found so far, with
    // the room that the test below leaves for rounding.
    std::vector<size_t> near;
    const auto look = [&](int x, int y) {
        const size_t cell = static_cast<size_t>(y) * m_Cells.x + x;
        for (size_t at = m_CellStarts[cell]; at < m_CellStarts[cell + 1]; ++at) {
            const size_t index = m_Indices[at];
            const float square = SquareApart(to, m_Points[index]);
            if (square > least * (1 + 1e-5f)) continue;
            if (square < least) {
                least = square;
                std::erase_if(near, [&](size_t kept) { return SquareApart(to, m_Points[kept]) > least * (1 + 1e-5f); });
            }
            near.push_back(index);
        }
    };
    for (int ring = 0; ring <= rings; ++ring) {
        if (ring > 0 && least < std::numeric_limits<float>::infinity()) {
            const float gap = (static_cast<float>(ring) - 1) * m_Cell + std::min(outside.x, outside.y);
            // Far enough out that no point there rounds to the distance found, with room for the rounding of the
            // squares and of the cells' edges.
            if (gap > std::sqrt(least) * 1.001f + m_Cell * 1e-3f) break;
        }
        // Only the cells on the ring's edge, those of the grid: its rows at the top and bottom, then the rest of its
        // columns at the sides.
        const glm::ivec2 first = glm::max(centre - ring, glm::ivec2(0)), last = glm::min(centre + ring, m_Cells - 1);
        for (const int y : {centre.y - ring, centre.y + ring}) {
            if (y < 0 || y >= m_Cells.y || (ring == 0 && y != centre.y - ring)) continue;
            for (int x = first.x; x <= last.x; ++x)
                look(x, y);
            if (ring == 0) break;
        }
        for (const int x : {centre.x - ring, centre.x + ring}) {
            if (ring == 0 || x < 0 || x >= m_Cells.x) continue;
            for (int y = std::max(first.y, centre.y - ring + 1); y <= std::min(last.y, centre.y + ring - 1); ++y)
                look(x, y);
        }
    }
    // As the walk over all of them: squares a little apart may round to the same distance, and the first of those
    // in the points' order is the nearest.
    const float distance = std::sqrt(least);
    const float within = least * (1 + 1e-5f);
    std::optional<size_t> found;
    for (const size_t index : near)
        if (const float square = SquareApart(to, m_Points[index]);
            square <= within && std::sqrt(square) == distance && (!found || index < *found))
            found = index;
    if (found) return *found;
    return *std::ranges::min_element(near, {}, [&](size_t index) { return glm::distance(m_Points[index], to); });
}

}
