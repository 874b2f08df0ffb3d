/*
 * Collects layout and canvas work during a frame and carries it out in one PerformUpdate.
 * MarkForRebuild climbs to the topmost group affected, so many changes inside one tree lead to a
 * single rebuild. A rebuild measures from the children up and then sizes from the parents down,
 * first for widths and then for heights. The queues and the rebuilding flag are shared by all
 * calls and have no lock.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

struct Queues {
    std::vector<Ref<RectTransform>> Roots;
    std::vector<Ref<ICanvasElement>> Layout;
    std::vector<Ref<ICanvasElement>> Graphic;
    bool IsRebuilding = false;
};

Queues& GetQueues() {
    static Queues queues;
    return queues;
}

// Elements that are not components, or are disabled, take no part in the layout.
bool IsRunning(const Component* component) { return component && component->IsActiveAndEnabled(); }

template <class T>
std::vector<Ref<T>> GetRunning(const SceneObject& object) {
    std::vector<Ref<T>> found;
    for (const Ref<T>& handler : object.GetComponents<T>())
        if (IsRunning(dynamic_cast<const Component*>(handler.Get()))) found.push_back(handler);
    return found;
}

bool HasGroup(const SceneObject& object) { return !GetRunning<ILayoutGroup>(object).empty(); }

// Goes through the children before the object's own elements, because a group sums up what its
// children ask for.
void CalculateInputs(RectTransform& rect, eAxis axis) {
    for (const Ref<SceneObject>& child : rect.GetObject().GetChildren()) {
        if (!child->IsActiveInHierarchy()) continue;
        if (const Ref<RectTransform> inner = child->GetComponent<RectTransform>()) CalculateInputs(*inner, axis);
    }
    for (const Ref<ILayoutElement>& element : GetRunning<ILayoutElement>(rect.GetObject())) {
        if (!element) continue;
        if (axis == eAxis::HORIZONTAL)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

// Goes from parent to child, because a child can divide its room only after its own size is set.
void Control(RectTransform& rect, eAxis axis) {
    const auto apply = [axis](ILayoutController& controller) {
        if (axis == eAxis::HORIZONTAL)
            controller.SetLayoutHorizontal();
        else
            controller.SetLayoutVertical();
    };
    const std::vector<Ref<ILayoutController>> controllers = GetRunning<ILayoutController>(rect.GetObject());
    // Self controllers go first, so that a group on the same object places its children in the
    // final size.
    for (const Ref<ILayoutController>& controller : controllers)
        if (controller && dynamic_cast<ILayoutSelfController*>(controller.Get())) apply(*controller);
    for (const Ref<ILayoutController>& controller : controllers)
        if (controller && !dynamic_cast<ILayoutSelfController*>(controller.Get())) apply(*controller);
    for (const Ref<SceneObject>& child : rect.GetObject().GetChildren()) {
        if (!child->IsActiveInHierarchy()) continue;
        if (const Ref<RectTransform> inner = child->GetComponent<RectTransform>()) Control(*inner, axis);
    }
}

// The horizontal axis is finished before the vertical one is measured, so heights can depend on
// final widths, as with wrapped text.
void Rebuild(RectTransform& rect) {
    for (const eAxis axis : {eAxis::HORIZONTAL, eAxis::VERTICAL}) {
        CalculateInputs(rect, axis);
        Control(rect, axis);
    }
}

}

// Requests during a rebuild are dropped: the rebuild itself resizes groups, whose
// WhenRectSizeChanged calls this, and they would queue themselves again every time.
void LayoutRebuilder::MarkForRebuild(RectTransform& rect) {
    Queues& queues = GetQueues();
    if (queues.IsRebuilding || !rect.GetObject().IsActiveInHierarchy()) return;
    Ref<RectTransform> root = rect;
    // Climbs while each parent has a running group and stops at the first without one. For a
    // button in a row in a column, both groups, the column becomes the root, since the button's
    // size can change theirs.
    for (Ref<RectTransform> parent = rect.GetParentRect(); parent && HasGroup(parent->GetObject());
         parent = parent->GetParentRect())
        root = parent;
    if (std::ranges::find(queues.Roots, root) == queues.Roots.end()) queues.Roots.push_back(root);
}

void LayoutRebuilder::ForceRebuildImmediate(RectTransform& rect) {
    Queues& queues = GetQueues();
    // The earlier value is restored afterwards, so a call made from inside PerformUpdate does not
    // clear the flag too soon.
    const bool wasRebuilding = std::exchange(queues.IsRebuilding, true);
    Guarded("rebuilding a layout", [&] { Rebuild(rect); });
    queues.IsRebuilding = wasRebuilding;
}

void LayoutRebuilder::RegisterForLayoutRebuild(const Ref<ICanvasElement>& element) {
    std::vector<Ref<ICanvasElement>>& queue = GetQueues().Layout;
    if (element && std::ranges::find(queue, element) == queue.end()) queue.push_back(element);
}

// Affects the waiting queue alone; a PerformUpdate under way works from the list it has already
// taken.
void LayoutRebuilder::UnregisterForLayoutRebuild(const Ref<ICanvasElement>& element) {
    std::erase(GetQueues().Layout, element);
}

void LayoutRebuilder::RegisterForGraphicRebuild(const Ref<ICanvasElement>& element) {
    std::vector<Ref<ICanvasElement>>& queue = GetQueues().Graphic;
    if (element && std::ranges::find(queue, element) == queue.end()) queue.push_back(element);
}

bool LayoutRebuilder::IsRebuildingLayout() { return GetQueues().IsRebuilding; }

void LayoutRebuilder::PerformUpdate() {
    Queues& queues = GetQueues();
    // Takes the queues and leaves them empty, so elements registered by the callbacks below wait
    // for the next update and don't disturb these loops.
    const std::vector<Ref<RectTransform>> roots = std::exchange(queues.Roots, {});
    const std::vector<Ref<ICanvasElement>> layout = std::exchange(queues.Layout, {});
    const std::vector<Ref<ICanvasElement>> graphics = std::exchange(queues.Graphic, {});
    queues.IsRebuilding = true;
    for (const Ref<RectTransform>& root : roots)
        if (root && root->GetObject().IsActiveInHierarchy()) Guarded("rebuilding a layout", [&] { Rebuild(*root); });
    // The stage is the outer loop, so every element finishes one stage before any enters the next.
    for (const eCanvasUpdate stage : {eCanvasUpdate::PRE_LAYOUT, eCanvasUpdate::LAYOUT, eCanvasUpdate::POST_LAYOUT})
        for (const Ref<ICanvasElement>& element : layout)
            if (element) Guarded("rebuilding a canvas element", [&] { element->Rebuild(stage); });
    // Cleared before the completion callbacks, so a layout change made in them is queued for the
    // next update and not dropped.
    queues.IsRebuilding = false;
    for (const Ref<ICanvasElement>& element : layout)
        if (element) Guarded("completing a layout", [&] { element->LayoutComplete(); });
    for (const Ref<ICanvasElement>& element : graphics)
        if (element) Guarded("completing a graphic update", [&] { element->GraphicUpdateComplete(); });
}

}
