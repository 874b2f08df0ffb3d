#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Curves {

/// A keyboard shortcut for editing a path: while its key is held, it produces a point or maps the pointer's.
class BezierHelperFunction {
public:
    using EventFunction = Callback<Vector3()>;
    using PositionFunction = Callback<Vector3(Vector3)>;

    explicit BezierHelperFunction(int shortcutKeyCode, std::string functionName = {}, EventFunction onEvent = {},
                                  PositionFunction onPosition = {});

    int ShortcutKeyCode;
    std::string FunctionName;
    bool IsBeingUsed = false;
    Vector3 OutputPosition{0};

    void ProcessHelperFunction(int currentlyHeldKey);
    void ProcessHelperFunction(Vector3 position);
    void CheckFunctionRelease(int currentlyHeldKey);

private:
    bool IsOutputValid() const { return !glm::any(glm::isnan(OutputPosition)); }

    EventFunction _onEvent;
    PositionFunction _onPosition;
};

}
