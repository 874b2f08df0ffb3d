/*
 * Lays children out in equal cells, counting columns and rows from the constraint or from the room
 * available. The input passes report the size the grid asks for; the layout passes then size the
 * cells and place them. A flexible grid derives its rows from its own width, so the width has to
 * be settled before the vertical passes run. The setters mark the layout dirty and move nothing
 * themselves.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(GridLayoutGroup, LayoutGroup);

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& fields) {
    fields.Optional("cellSize", &GridLayoutGroup::m_CellSize);
    fields.Optional("spacing", &GridLayoutGroup::m_Spacing);
    fields.Optional("startCorner", &GridLayoutGroup::m_StartCorner);
    fields.Optional("startAxis", &GridLayoutGroup::m_StartAxis);
    fields.Optional("constraint", &GridLayoutGroup::m_Constraint);
    fields.Optional("constraintCount", &GridLayoutGroup::m_ConstraintCount);
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
    m_CellSize = size;
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    m_Spacing = spacing;
    MarkDirty();
}

void GridLayoutGroup::SetStartCorner(eGridCorner corner) {
    m_StartCorner = corner;
    MarkDirty();
}

void GridLayoutGroup::SetStartAxis(eAxis axis) {
    m_StartAxis = axis;
    MarkDirty();
}

void GridLayoutGroup::SetConstraint(eGridConstraint constraint) {
    m_Constraint = constraint;
    MarkDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // At least one, because the children are divided by this count.
    m_ConstraintCount = std::max(1, count);
    MarkDirty();
}

namespace {

// Rounds up, so a partly filled line counts: 7 children by 3 give 3 lines.
int CeilDivide(int count, int by) { return by <= 0 ? count : (count + by - 1) / by; }

/// How many cells fit across this much room.
int CellsFitting(float room, float padding, float cell, float spacing) {
    if (cell + spacing <= 0) return std::numeric_limits<int>::max();
    // n cells have n - 1 gaps, so one spacing is added to the room before dividing. Room 340,
    // padding 20, cells of 100 and spacing 10 give 330 / 110 = 3. The small addition keeps
    // rounding from turning an exact fit into 2, and at least one cell is always granted.
    return std::max(1, static_cast<int>(std::floor((room - padding + spacing + 0.001f) / (cell + spacing))));
}

}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_Children.size());
    int minColumns = 1, preferredColumns = 1;
    if (m_Constraint == eGridConstraint::FIXED_COLUMN_COUNT) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == eGridConstraint::FIXED_ROW_COUNT) {
        minColumns = preferredColumns = CeilDivide(count, m_ConstraintCount);
    } else {
        // A flexible grid prefers a roughly square shape: 10 children give 4 columns, while the
        // minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // The last column has no gap after it, so one spacing comes off: 4 columns of 100 with spacing
    // 10 take 430 plus padding.
    const auto width = [&](int columns) {
        return m_Padding.GetHorizontal() + (m_CellSize.x + m_Spacing.x) * columns - m_Spacing.x;
    };
    SetTotals(eAxis::HORIZONTAL, width(minColumns), width(preferredColumns), -1);
}

// Minimum and preferred height are the same, since the rows follow from the columns. With 3 cells
// fitting the width, 10 children need 4 rows.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_Children.size());
    int rows = 1;
    if (m_Constraint == eGridConstraint::FIXED_COLUMN_COUNT) {
        rows = CeilDivide(count, m_ConstraintCount);
    } else if (m_Constraint == eGridConstraint::FIXED_ROW_COUNT) {
        rows = m_ConstraintCount;
    } else {
        const float width = GetRectTransform()->GetSize().x;
        rows = CeilDivide(count, CellsFitting(width, m_Padding.GetHorizontal(), m_CellSize.x, m_Spacing.x));
    }
    const float height = m_Padding.GetVertical() + (m_CellSize.y + m_Spacing.y) * rows - m_Spacing.y;
    SetTotals(eAxis::VERTICAL, height, height, -1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCells(eAxis::HORIZONTAL); }

void GridLayoutGroup::SetLayoutVertical() { SetCells(eAxis::VERTICAL); }

// A fixed count gives the other axis from the children: 5 children in 2 columns make 3 rows. The
// flexible case measures each axis by its room alone and may answer more cells than there are
// children.
Vector2Int GridLayoutGroup::CountCells() const {
    const int count = static_cast<int>(m_Children.size());
    const Vector2 size = GetRectTransform()->GetSize();
    if (m_Constraint == eGridConstraint::FIXED_COLUMN_COUNT)
        return {m_ConstraintCount, count > m_ConstraintCount ? CeilDivide(count, m_ConstraintCount) : 1};
    if (m_Constraint == eGridConstraint::FIXED_ROW_COUNT)
        return {count > m_ConstraintCount ? CeilDivide(count, m_ConstraintCount) : 1, m_ConstraintCount};
    return {CellsFitting(size.x, m_Padding.GetHorizontal(), m_CellSize.x, m_Spacing.x),
            CellsFitting(size.y, m_Padding.GetVertical(), m_CellSize.y, m_Spacing.y)};
}

void GridLayoutGroup::SetCells(eAxis axis) {
    // The horizontal pass sizes the cells; the vertical one, once both sizes are known, places them.
    if (axis == eAxis::HORIZONTAL) {
        for (const Ref<RectTransform>& child : m_Children) {
            if (!child) continue;
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    const int count = static_cast<int>(m_Children.size());
    // The clamps below need an upper bound of at least 1, which an empty group would not give.
    if (count == 0) return;
    const Vector2Int cells = CountCells();
    const bool isRowFirst = m_StartAxis == eAxis::HORIZONTAL;
    const int perLine = std::max(1, isRowFirst ? cells.x : cells.y);
    const int lines = CeilDivide(count, perLine);
    // Limited to the cells in use, so that the alignment works on the filled block: 3 children in
    // a row with room for 5 count as 3 columns.
    const int columns = isRowFirst ? std::clamp(cells.x, 1, count) : std::clamp(cells.x, 1, lines);
    const int rows = isRowFirst ? std::clamp(cells.y, 1, lines) : std::clamp(cells.y, 1, count);
    const Vector2 required{columns * m_CellSize.x + (columns - 1) * m_Spacing.x,
                           rows * m_CellSize.y + (rows - 1) * m_Spacing.y};
    const Vector2 start{GetStartOffset(eAxis::HORIZONTAL, required.x), GetStartOffset(eAxis::VERTICAL, required.y)};
    // Relies on the order of eGridCorner: odd values are the right corners, and values from 2 up
    // are the lower ones. Reordering the enum would break the mirroring below.
    const int corner = static_cast<int>(m_StartCorner);
    for (int i = 0; i < count; ++i) {
        const Ref<RectTransform>& child = m_Children[i];
        // A null child leaves its cell empty, as the index still moves on.
        if (!child) continue;
        // With 3 per line and rows first, child 3 gets x 0, y 1; starting from a right corner with
        // 3 columns, x becomes 2.
        int x = isRowFirst ? i % perLine : i / perLine;
        int y = isRowFirst ? i / perLine : i % perLine;
        if (corner % 2 == 1) x = columns - 1 - x;
        if (corner / 2 == 1) y = rows - 1 - y;
        SetChildAlongAxis(*child, eAxis::HORIZONTAL, start.x + (m_CellSize.x + m_Spacing.x) * x, m_CellSize.x);
        SetChildAlongAxis(*child, eAxis::VERTICAL, start.y + (m_CellSize.y + m_Spacing.y) * y, m_CellSize.y);
    }
}

}
