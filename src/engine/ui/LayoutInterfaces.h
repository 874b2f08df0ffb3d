#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

/// What an element asks of the layout. A value below 0 is unset. Of several on one object, the highest priority that
/// sets a value wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    /// Run children first, the horizontal pass before the vertical one, before the values are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float GetMinWidth() const { return -1; }
    virtual float GetPreferredWidth() const { return -1; }
    virtual float GetFlexibleWidth() const { return -1; }
    virtual float GetMinHeight() const { return -1; }
    virtual float GetPreferredHeight() const { return -1; }
    virtual float GetFlexibleHeight() const { return -1; }
    virtual int GetLayoutPriority() const { return 0; }
};

/// Sizes rectangles: a group its children, a fitter its own. Run parents first, horizontal before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller that places its children; a layout rebuild starts from the highest group above a change.
class ILayoutGroup : public ILayoutController {};

/// A controller that sizes its own rectangle. It runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

/// An element that its group leaves out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IsIgnoringLayout() const = 0;
};

/// Reads what the elements on an object ask for.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, eAxis axis);
    /// At least the minimum.
    static float GetPreferredSize(const RectTransform& rect, eAxis axis);
    /// 0 when unset.
    static float GetFlexibleSize(const RectTransform& rect, eAxis axis);
    static bool IsIgnored(const RectTransform& rect);
};

}
