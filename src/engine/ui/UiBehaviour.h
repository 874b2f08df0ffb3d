#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class UiCanvas;
class RectTransform;

/// The base of the toolkit's components: they live on an object with a `RectTransform` and hear of its changes.
class UiBehaviour : public Component {
public:
    /// Added when the object has none.
    Ref<RectTransform> GetRectTransform() const;
    /// The nearest canvas on or above the object.
    Ref<UiCanvas> GetCanvas() const;

protected:
    friend class RectTransform;
    friend class CanvasGroup;

    void WhenCreated() override;

    /// The object's rectangle has another size.
    virtual void WhenRectSizeChanged() {}
    /// A canvas group on or above the object has changed its flags.
    virtual void WhenCanvasGroupChanged() {}
};

}
