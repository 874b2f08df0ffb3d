/*
 * Gives names to the event and handler templates for the two kinds of animator arguments. The
 * classes add no members; a distinct named type is what registration needs.
 */
#pragma once

#include "framework/foundation/events/ScriptableEventHandler.h"
#include "framework/presentation/animation/events/AnimatorEventArgs.h"

namespace Kelto::Animations {

class ScriptableAnimatorStateEvent : public ScriptableEvent<AnimatorStateEventArgs> {};
class ScriptableAnimatorStateMachineEvent : public ScriptableEvent<AnimatorStateMachineEventArgs> {};

class ScriptableAnimatorStateEventHandler : public ScriptableEventHandler<AnimatorStateEventArgs> {};
class ScriptableAnimatorStateMachineEventHandler : public ScriptableEventHandler<AnimatorStateMachineEventArgs> {};

}
