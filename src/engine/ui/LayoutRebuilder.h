#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Ref.h"

namespace Engine {

class RectTransform;

enum class eCanvasUpdate { PRE_LAYOUT, LAYOUT, POST_LAYOUT };
ENUM_NAMES(eCanvasUpdate, PRE_LAYOUT, LAYOUT, POST_LAYOUT)

/// Something that takes part in a canvas update: its rebuild runs at each stage, and it hears when the layout and
/// the graphics of that update are done.
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(eCanvasUpdate stage) = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    virtual Ref<RectTransform> GetElementRect() const = 0;
};

/// Lays out rectangles: at the next layout phase for those marked, or at once. A rebuild starts at the highest layout
/// group above the rectangle, does every horizontal pass and then every vertical one.
class LayoutRebuilder {
public:
    static void MarkForRebuild(RectTransform& rect);
    static void ForceRebuildImmediate(RectTransform& rect);

    /// Each registration is one rebuild and one completion call at the next canvas update; registering twice before
    /// it is the same as once.
    static void RegisterForLayoutRebuild(const Ref<ICanvasElement>& element);
    static void UnregisterForLayoutRebuild(const Ref<ICanvasElement>& element);
    static void RegisterForGraphicRebuild(const Ref<ICanvasElement>& element);
    static bool IsRebuildingLayout();

    /// Runs the marked rebuilds and the registered elements. The canvases call it in the layout phase.
    static void PerformUpdate();
};

}
