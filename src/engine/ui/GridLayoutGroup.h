#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

enum class eGridCorner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
ENUM_NAMES(eGridCorner, UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT)

/// `FLEXIBLE` fits as many columns as the width allows; the others fix the number of columns or of rows.
enum class eGridConstraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };
ENUM_NAMES(eGridConstraint, FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT)

/// Cells of one size in rows and columns, filled from `startCorner` along `startAxis` first.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<GridLayoutGroup>& fields);

    Vector2 GetCellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size);
    Vector2 GetSpacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing);
    eGridCorner GetStartCorner() const { return m_StartCorner; }
    void SetStartCorner(eGridCorner corner);
    eAxis GetStartAxis() const { return m_StartAxis; }
    void SetStartAxis(eAxis axis);
    eGridConstraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(eGridConstraint constraint);
    int GetConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    /// Columns and rows for the children and the group's present size, before they are fitted to the children.
    Vector2Int CountCells() const;
    void SetCells(eAxis axis);

    Vector2 m_CellSize{100};
    Vector2 m_Spacing{0};
    eGridCorner m_StartCorner = eGridCorner::UPPER_LEFT;
    eAxis m_StartAxis = eAxis::HORIZONTAL;
    eGridConstraint m_Constraint = eGridConstraint::FLEXIBLE;
    int m_ConstraintCount = 2;
};

}
