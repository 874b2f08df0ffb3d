#pragma once

#include "engine/ui/BoxLayoutGroup.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Image;
class GridLayoutGroup;
class LayoutElement;
}

namespace Kelto::UI {

/// Two columns: a picture on the left whose shape sets the row's height, and the rest of the width on the right.
/// A side whose content is all hidden gives its room to the other.
class SplitLayoutGroup : public HorizontalLayoutGroup {
public:
    static void Describe(Fields<SplitLayoutGroup>& fields);

    /// Height over width of the image's sprite, or `defaultRatio` without one.
    static float GetNativeImageInverseAspectRatio(const Ref<Image>& image, float defaultRatio);
    void RecalculateContainerSize();
    void SetContainerPreferredHeight(float height);
    void UpdateTransformSizes();
    static int GetActiveChildrenCount(const std::vector<Ref<RectTransform>>& list);
    Vector2 GetImageSize() const { return _imageSize; }
    Vector2 GetRemainderSize() const { return _remainderSize; }

    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void WhenCreated() override;
    void WhenRectSizeChanged() override;

private:
    Ref<Image> _image;
    Ref<RectTransform> _parentRectTransform;
    Ref<RectTransform> _leftTransform;
    Ref<RectTransform> _rightTransform;
    std::vector<Ref<RectTransform>> _leftChildren;
    std::vector<Ref<RectTransform>> _rightChildren;
    float _widthRatio = 0.75f;
    float _defaultInverseRatio = 0;
    Ref<LayoutElement> _layoutElement;
    Vector2 _imageSize{0};
    Vector2 _remainderSize{0};
    float _imageAspectRatio = 0;
};

/// Fits a grid of a fixed number of columns to its parent's width, scaling the spacing with the cells.
class GridLayoutGroupScaler : public UiBehaviour {
public:
    static void Describe(Fields<GridLayoutGroupScaler>& fields);

    void BackupInitialValues();
    void RestoreInitialValues();
    void UpdateCellSize();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenRectSizeChanged() override;

private:
    Ref<RectTransform> _parentRectTransform;
    Ref<GridLayoutGroup> _layoutGroup;
    Vector2 _initialCellSize{0};
    Vector2 _initialSpacing{0};
};

}
