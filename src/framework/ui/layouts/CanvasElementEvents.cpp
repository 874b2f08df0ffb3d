/*
 * Turns a canvas rebuild into events, and uses the first finished layout to switch off the
 * components that computed it. While enabled, CanvasElementEvents is registered with
 * LayoutRebuilder and passes its callbacks on as events. LayoutFinalizer finds or adds one on its
 * own object, waits for a single LayoutCompleted and then disables the component kinds in its
 * mask.
 */
#include "framework/ui/layouts/CanvasElementEvents.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Kelto::UI {

REGISTER_TYPE(CanvasElementEvents, UiBehaviour);
REGISTER_TYPE(LayoutFinalizer, UiBehaviour);

void CanvasElementEvents::Describe(Fields<CanvasElementEvents>&) {}

void CanvasElementEvents::WhenEnabled() {
    UiBehaviour::WhenEnabled();
    LayoutRebuilder::RegisterForLayoutRebuild(Ref<ICanvasElement>(this));
}

void CanvasElementEvents::WhenDisabled() {
    LayoutRebuilder::UnregisterForLayoutRebuild(Ref<ICanvasElement>(this));
    UiBehaviour::WhenDisabled();
}

void CanvasElementEvents::ForceRebuild() {
    // Without a rectangle the immediate pass is skipped, but the registration still happens.
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildImmediate(*rect);
    LayoutRebuilder::RegisterForLayoutRebuild(Ref<ICanvasElement>(this));
}

void CanvasElementEvents::Rebuild(eCanvasUpdate) { Rebuilt(); }

void CanvasElementEvents::LayoutComplete() { LayoutCompleted(); }

void CanvasElementEvents::GraphicUpdateComplete() { GraphicUpdateCompleted(); }

void LayoutFinalizer::Describe(Fields<LayoutFinalizer>& fields) {
    fields.Optional("componentsMask", &LayoutFinalizer::_componentsMask);
    fields.Optional("includeChildren", &LayoutFinalizer::_includeChildren);
    fields.Optional("includeSelf", &LayoutFinalizer::_includeSelf);
}

void LayoutFinalizer::WhenCreated() {
    UiBehaviour::WhenCreated();
    _events = GetComponent<CanvasElementEvents>();
    if (!_events) _events = GetObject().AddComponent<CanvasElementEvents>();
}

// Waits for one completion per enabling, so disabling and enabling again arms it again.
void LayoutFinalizer::WhenEnabled() {
    if (_events) _events->LayoutCompleted.AddOnce(this, &LayoutFinalizer::OnLayoutCompleted);
}

void LayoutFinalizer::WhenDisabled() {
    if (_events) _events->LayoutCompleted.Remove(this, &LayoutFinalizer::OnLayoutCompleted);
}

// Each flag is one bit: a mask of 5 is 1 + 4 and disables aspect ratio and content size fitters
// only. With neither children nor self included, nothing is touched.
void LayoutFinalizer::OnLayoutCompleted() {
    const auto has = [this](LayoutComponentMask flag) { return (_componentsMask & static_cast<int>(flag)) != 0; };
    SceneObject& root = GetObject();
    if (has(LayoutComponentMask::AspectRatioFitter))
        SetBehavioursEnabled<AspectRatioFitter>(root, false, _includeChildren, _includeSelf);
    if (has(LayoutComponentMask::ContentSizeFitter))
        SetBehavioursEnabled<ContentSizeFitter>(root, false, _includeChildren, _includeSelf);
    if (has(LayoutComponentMask::LayoutElement))
        SetBehavioursEnabled<LayoutElement>(root, false, _includeChildren, _includeSelf);
    if (has(LayoutComponentMask::LayoutGroup))
        SetBehavioursEnabled<LayoutGroup>(root, false, _includeChildren, _includeSelf);
}

}
