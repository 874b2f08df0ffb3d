#pragma once

#include "framework/foundation/Kelto.h"

#include <vector>

namespace Kelto::Gameplay::Drawing {

/// Finds, among many points, the first of those nearest to a point: the one that a walk over all of them by
/// `glm::distance` finds first, ties and rounding included. The points lie in square cells, so that a search looks
/// only at the cells round the point, as far out as the nearest one found could still be beaten.
class NearestPointFinder {
public:
    explicit NearestPointFinder(std::vector<Vector2> points);

    bool IsEmpty() const { return m_Points.empty(); }
    /// The index of the first nearest point; none has to be given for an empty finder.
    size_t Find(Vector2 to) const;

private:
    std::vector<Vector2> m_Points;
    Vector2 m_Origin{0};
    float m_Cell = 1;
    glm::ivec2 m_Cells{0};
    /// For each cell, row by row, where its indices start in `m_Indices`; one more at the end.
    std::vector<size_t> m_CellStarts;
    /// The points' indices, cell by cell, each cell's in their order.
    std::vector<size_t> m_Indices;

    glm::ivec2 CellOf(Vector2 point) const;
};

}
