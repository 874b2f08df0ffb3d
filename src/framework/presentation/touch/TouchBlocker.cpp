/*
 * Builds the blocking behaviour when the component starts and registers it at the priority that
 * the scene file may set.
 */
#include "framework/presentation/touch/TouchBlocker.h"

namespace Kelto {

REGISTER_TYPE(TouchBlocker, Component);

void TouchBlocker::Describe(Fields<TouchBlocker>& fields) { fields.Optional("priority", &TouchBlocker::Priority); }

void TouchBlocker::WhenStarted() {
    Blocking = std::make_unique<BlockingComponent>(*this);
    Blocking->RegisterTouchComponent(Priority);
}

}
