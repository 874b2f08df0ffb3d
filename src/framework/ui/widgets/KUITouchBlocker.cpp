/*
 * Fits a component's box collider to its rectangle when it starts, then lets the base class start.
 */
#include "framework/ui/widgets/KUITouchBlocker.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace Kelto::UI {

REGISTER_TYPE(KUITouchBlocker, TouchBlocker);

void KUITouchBlocker::Describe(Fields<KUITouchBlocker>&) {}

void KUITouchBlocker::MatchSize(const Ref<BoxCollider>& box, const Ref<RectTransform>& rect) {
    if (!box || !rect) return;
    const Vector2 size = rect->GetSize();
    // The box is flat: a 400 by 300 rectangle gives a collider of 400 by 300 by 0.
    box->SetSize({size.x, size.y, 0});
}

void KUITouchBlocker::WhenStarted() {
    // The rectangle has its size once its canvas has been laid out.
    UiCanvas::RefreshAll();
    MatchSize(GetComponent<BoxCollider>(), GetComponent<RectTransform>());
    TouchBlocker::WhenStarted();
}

}
