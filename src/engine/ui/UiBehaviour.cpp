/*
 * Gives each UI component its rectangle as soon as it is created, and finds the canvas it belongs
 * to by searching upwards.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace Engine {

REGISTER_TYPE(UiBehaviour, Component);

Ref<RectTransform> UiBehaviour::GetRectTransform() const { return GetObject().GetOrAddComponent<RectTransform>(); }

Ref<UiCanvas> UiBehaviour::GetCanvas() const { return GetComponentInParent<UiCanvas>(); }

void UiBehaviour::WhenCreated() { GetRectTransform(); }

}
