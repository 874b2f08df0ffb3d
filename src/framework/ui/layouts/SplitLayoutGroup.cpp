/*
 * Sizes two kinds of layout from the width of a parent rectangle. SplitLayoutGroup derives the
 * sizes of an image column and a remainder column, reports the image's height as the preferred
 * height, and applies the sizes after the base class has done its own layout.
 * GridLayoutGroupScaler resizes the cells of a grid when its rectangle changes and puts the
 * starting values back when it is disabled. Both keep the values they work from in fields, so
 * creation or enabling has to come before the resizing.
 */
#include "framework/ui/layouts/SplitLayoutGroup.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"

namespace Kelto::UI {

REGISTER_TYPE(SplitLayoutGroup, HorizontalLayoutGroup);
REGISTER_TYPE(GridLayoutGroupScaler, UiBehaviour);

void SplitLayoutGroup::Describe(Fields<SplitLayoutGroup>& fields) {
    fields.Optional("image", &SplitLayoutGroup::_image);
    fields.Optional("parentRectTransform", &SplitLayoutGroup::_parentRectTransform);
    fields.Optional("leftTransform", &SplitLayoutGroup::_leftTransform);
    fields.Optional("rightTransform", &SplitLayoutGroup::_rightTransform);
    fields.Optional("leftChildren", &SplitLayoutGroup::_leftChildren);
    fields.Optional("rightChildren", &SplitLayoutGroup::_rightChildren);
    fields.Optional("widthRatio", &SplitLayoutGroup::_widthRatio);
    fields.Optional("defaultInverseRatio", &SplitLayoutGroup::_defaultInverseRatio);
}

// A sprite of 400 by 300 gives 0.75, the factor that turns a width into a height. A sprite without
// width falls back on the default, which avoids a division by zero.
float SplitLayoutGroup::GetNativeImageInverseAspectRatio(const Ref<Image>& image, float defaultRatio) {
    if (!image || !image->GetSprite()) return defaultRatio;
    const Rect rect = image->GetSprite()->GetTextureRect();
    return rect.width > 0 ? rect.height / rect.width : defaultRatio;
}

void SplitLayoutGroup::WhenCreated() {
    HorizontalLayoutGroup::WhenCreated();
    // The shape is read once, at creation; a sprite assigned to the image later does not alter it.
    _imageAspectRatio = GetNativeImageInverseAspectRatio(_image, _defaultInverseRatio);
    _layoutElement = GetComponent<LayoutElement>();
}

void SplitLayoutGroup::WhenRectSizeChanged() {
    HorizontalLayoutGroup::WhenRectSizeChanged();
    RecalculateContainerSize();
}

// Splits the parent's width, less the spacing, by the width ratio. With a parent 820 wide, a
// spacing of 20, a ratio of 0.75 and an inverse aspect of 0.5, the image gets 600 by 300 and the
// remainder 200 by 300. Without a parent the previous sizes stay.
void SplitLayoutGroup::RecalculateContainerSize() {
    if (!_parentRectTransform) return;
    const float width = _parentRectTransform->GetSize().x - GetSpacing();
    const float image = width * _widthRatio;
    _imageSize = {image, image * _imageAspectRatio};
    _remainderSize = {width - image, image * _imageAspectRatio};
}

void SplitLayoutGroup::SetContainerPreferredHeight(float height) {
    if (_layoutElement) _layoutElement->SetPreferredHeight(height);
}

// The height follows from the width, so the sizes are worked out and the preferred height is set
// before the base class gathers its vertical input.
void SplitLayoutGroup::CalculateLayoutInputVertical() {
    RecalculateContainerSize();
    SetContainerPreferredHeight(_imageSize.y);
    HorizontalLayoutGroup::CalculateLayoutInputVertical();
}

void SplitLayoutGroup::SetLayoutHorizontal() {
    // The base class goes first, here and in SetLayoutVertical, so that the sizes set afterwards
    // are the ones that remain.
    HorizontalLayoutGroup::SetLayoutHorizontal();
    UpdateTransformSizes();
}

void SplitLayoutGroup::SetLayoutVertical() {
    HorizontalLayoutGroup::SetLayoutVertical();
    UpdateTransformSizes();
}

// Empty references are not counted, so a list that holds one never counts as fully active in
// UpdateTransformSizes.
int SplitLayoutGroup::GetActiveChildrenCount(const std::vector<Ref<RectTransform>>& list) {
    return static_cast<int>(std::ranges::count_if(
        list, [](const Ref<RectTransform>& child) { return child && child->GetObject().IsActiveInHierarchy(); }));
}

void SplitLayoutGroup::UpdateTransformSizes() {
    const int left = GetActiveChildrenCount(_leftChildren), right = GetActiveChildrenCount(_rightChildren);
    Vector2 leftSize, rightSize;
    // With all children showing, or with both lists empty, the sizes from RecalculateContainerSize
    // apply. Otherwise they are worked out below from this object's own width.
    if (left == std::ssize(_leftChildren) && right == std::ssize(_rightChildren)) {
        leftSize = _imageSize;
        rightSize = _remainderSize;
    } else {
        const auto squared = [](size_t count) { return static_cast<float>(count * count); };
        // With one side hidden, the ratio becomes the other side's active count over its squared
        // total: 2 of 2 gives 0.5, and 1 of 2 gives 0.25. Here it determines the height only, as
        // the remaining side takes the full width.
        if (left == 0 && !_rightChildren.empty())
            _widthRatio = static_cast<float>(right) / squared(_rightChildren.size());
        else if (right == 0 && !_leftChildren.empty())
            _widthRatio = static_cast<float>(left) / squared(_leftChildren.size());
        const float ownWidth = GetRectTransform()->GetSize().x;
        const float width = ownWidth - GetSpacing();
        const float height = width * _widthRatio * _imageAspectRatio;
        float leftWidth = 0, rightWidth = 0;
        if (left > 0 && right > 0) {
            leftWidth = width * _widthRatio;
            rightWidth = width - leftWidth;
        } else if (left > 0) {
            // A single visible column has no gap beside it, so it gets the whole width without the
            // spacing taken off.
            leftWidth = ownWidth;
        } else if (right > 0) {
            rightWidth = ownWidth;
        }
        leftSize = {leftWidth, height};
        rightSize = {rightWidth, height};
    }
    for (const auto& [rect, size] : {std::pair{_leftTransform, leftSize}, std::pair{_rightTransform, rightSize}}) {
        if (!rect) continue;
        rect->SetSizeWithCurrentAnchors(eAxis::HORIZONTAL, size.x);
        rect->SetSizeWithCurrentAnchors(eAxis::VERTICAL, size.y);
    }
}

void GridLayoutGroupScaler::Describe(Fields<GridLayoutGroupScaler>& fields) {
    fields.Optional("parentRectTransform", &GridLayoutGroupScaler::_parentRectTransform);
    fields.Optional("initialCellSize", &GridLayoutGroupScaler::_initialCellSize);
    fields.Optional("initialSpacing", &GridLayoutGroupScaler::_initialSpacing);
}

void GridLayoutGroupScaler::WhenCreated() {
    UiBehaviour::WhenCreated();
    _layoutGroup = GetComponent<GridLayoutGroup>();
}

void GridLayoutGroupScaler::WhenEnabled() { BackupInitialValues(); }

void GridLayoutGroupScaler::WhenDisabled() { RestoreInitialValues(); }

void GridLayoutGroupScaler::WhenRectSizeChanged() { UpdateCellSize(); }

// Takes a value from the grid only while its own is near zero. Configured values therefore win,
// and enabling again does not mistake scaled sizes for the starting ones.
void GridLayoutGroupScaler::BackupInitialValues() {
    if (!_layoutGroup) return;
    constexpr float tolerance = 1e-5f;
    if (glm::length(_initialCellSize) < tolerance) _initialCellSize = _layoutGroup->GetCellSize();
    if (glm::length(_initialSpacing) < tolerance) _initialSpacing = _layoutGroup->GetSpacing();
}

void GridLayoutGroupScaler::RestoreInitialValues() {
    if (!_layoutGroup) return;
    _layoutGroup->SetCellSize(_initialCellSize);
    _layoutGroup->SetSpacing(_initialSpacing);
}

void GridLayoutGroupScaler::UpdateCellSize() {
    // The constraint count is read as a number of columns, which holds only for this constraint;
    // other grids are left alone.
    if (!_layoutGroup || !_parentRectTransform || _layoutGroup->GetConstraint() != eGridConstraint::FIXED_COLUMN_COUNT)
        return;
    const int columns = _layoutGroup->GetConstraintCount();
    if (columns < 1) return;
    const float cell = _parentRectTransform->GetSize().x / static_cast<float>(columns) -
                       0.5f * _layoutGroup->GetSpacing().x * static_cast<float>(columns);
    // Cells are square: the width alone decides both sides.
    _layoutGroup->SetCellSize({cell, cell});
    // Scales from the starting values, so the spacing keeps its proportion to the cell: with a
    // cell of 100 and a spacing of 10 at the start, a cell of 150 gets 15. The check avoids
    // dividing by zero.
    if (_initialCellSize.x > 0) _layoutGroup->SetSpacing(_initialSpacing * cell / _initialCellSize.x);
}

}
