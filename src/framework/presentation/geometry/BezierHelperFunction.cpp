/*
 * Turns a held key into a point through two optional callbacks. The key call starts the use,
 * position calls update the point during it, and the release check ends it.
 */
#include "framework/presentation/geometry/BezierHelperFunction.h"

namespace Kelto::Curves {

BezierHelperFunction::BezierHelperFunction(int shortcutKeyCode, std::string functionName, EventFunction onEvent,
                                           PositionFunction onPosition)
    : ShortcutKeyCode(shortcutKeyCode), FunctionName(std::move(functionName)), _onEvent(std::move(onEvent)),
      _onPosition(std::move(onPosition)) {}

void BezierHelperFunction::ProcessHelperFunction(int currentlyHeldKey) {
    if (currentlyHeldKey != ShortcutKeyCode) return;
    if (_onEvent) OutputPosition = _onEvent();
    // A NaN from the event callback means no point, so the use does not start; without that
    // callback the key alone suffices.
    IsBeingUsed = !_onEvent || IsOutputValid();
}

void BezierHelperFunction::ProcessHelperFunction(Vector3 position) {
    if (!IsBeingUsed) return;
    if (_onPosition)
        OutputPosition = _onPosition(position);
    else
        IsBeingUsed = IsOutputValid();
}

void BezierHelperFunction::CheckFunctionRelease(int currentlyHeldKey) {
    if (currentlyHeldKey != ShortcutKeyCode) IsBeingUsed = false;
}

}
