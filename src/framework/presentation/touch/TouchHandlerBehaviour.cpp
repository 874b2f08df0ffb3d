/*
 * Registers the handler while the component is enabled and turns the phases it is given into the
 * scene file's calls and the events. The manager decides which fingers arrive here; this code only
 * filters their start.
 */
#include "framework/presentation/touch/TouchHandlerBehaviour.h"

#include "framework/presentation/touch/TouchManager.h"

namespace Kelto {

REGISTER_TYPE(TouchHandlerBehaviour, Component);

void TouchHandlerBehaviour::Describe(Fields<TouchHandlerBehaviour>& fields) {
    fields.Optional("handler", &TouchHandlerBehaviour::_handler);
    fields.Optional("touchCancelled", &TouchHandlerBehaviour::_touchCancelled);
    fields.Optional("touchEnded", &TouchHandlerBehaviour::_touchEnded);
    fields.Optional("touchMoved", &TouchHandlerBehaviour::_touchMoved);
    fields.Optional("touchStarted", &TouchHandlerBehaviour::_touchStarted);
}

void TouchHandlerBehaviour::WhenEnabled() { TouchManager::Instance()->AddTouchHandler(_handler); }

void TouchHandlerBehaviour::WhenDisabled() {
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->RemoveTouchHandler(_handler);
}

// The filter runs before anything is raised, so a refused finger triggers neither calls nor
// listeners.
bool TouchHandlerBehaviour::FingerBegin(const TouchEvent& evt) {
    if (Filter && !Filter(evt)) return false;
    Raise(_touchStarted, TouchStarted, evt);
    return true;
}

void TouchHandlerBehaviour::Raise(const std::vector<MethodCall>& calls, const TouchNotice& notice,
                                  const TouchEvent& evt) {
    // A call whose target is unset or gone is skipped, and the remaining ones still run.
    for (const MethodCall& call : calls)
        if (call.Target) call.Target->CallMethod(call.Method, call.Argument);
    notice(*this, evt);
}

}
