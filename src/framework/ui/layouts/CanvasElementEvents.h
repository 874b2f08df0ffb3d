#pragma once

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiBehaviour.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI {

/// Tells when its canvas has rebuilt the layout around it, so that others can act on the final rectangles.
class CanvasElementEvents : public UiBehaviour, public ICanvasElement {
public:
    static void Describe(Fields<CanvasElementEvents>& fields);

    Event<> GraphicUpdateCompleted;
    Event<> LayoutCompleted;
    /// Once for each stage of a rebuild.
    Event<> Rebuilt;

    /// Lays its rectangle out now, and reports completion again at the next canvas update.
    void ForceRebuild();

    void Rebuild(eCanvasUpdate stage) override;
    void LayoutComplete() override;
    void GraphicUpdateComplete() override;
    Ref<RectTransform> GetElementRect() const override { return GetRectTransform(); }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

enum class LayoutComponentMask : int {
    AspectRatioFitter = 1,
    CanvasScalar = 2,
    ContentSizeFitter = 4,
    LayoutElement = 8,
    LayoutGroup = 16,
    Default = 2147483647,
};

/// Freezes a layout once it has been worked out: the chosen layout components switch off at its first completion.
class LayoutFinalizer : public UiBehaviour {
public:
    static void Describe(Fields<LayoutFinalizer>& fields);

    template <class T>
    static void SetBehavioursEnabled(SceneObject& root, bool isEnabled, bool includeChildren, bool includeSelf);
    void OnLayoutCompleted();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    int _componentsMask = static_cast<int>(LayoutComponentMask::Default);
    bool _includeChildren = false;
    bool _includeSelf = true;
    Ref<CanvasElementEvents> _events;
};

template <class T>
void LayoutFinalizer::SetBehavioursEnabled(SceneObject& root, bool isEnabled, bool includeChildren, bool includeSelf) {
    const std::vector<Ref<T>> found =
        includeChildren ? root.GetComponentsInChildren<T>(eSearch::INCLUDE_INACTIVE) : root.GetComponents<T>();
    for (const Ref<T>& behaviour : found)
        if (behaviour && (includeSelf || &behaviour->GetObject() != &root)) behaviour->SetEnabled(isEnabled);
}

}
