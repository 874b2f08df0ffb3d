/*
 * Registers the animator event assets and their handler components, each with its base type.
 */
#include "framework/presentation/animation/events/ScriptableAnimatorEvents.h"

namespace Kelto::Animations {

REGISTER_TYPE(ScriptableAnimatorStateEvent, Asset);
REGISTER_TYPE(ScriptableAnimatorStateMachineEvent, Asset);
REGISTER_TYPE(ScriptableAnimatorStateEventHandler, Component);
REGISTER_TYPE(ScriptableAnimatorStateMachineEventHandler, Component);

}
